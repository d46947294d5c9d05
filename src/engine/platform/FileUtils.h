#pragma once
// Where files come from and go to: one asset root (read-only content) with
// search paths below or beside it, and one writable path for what the game
// stores (settings database, downloaded files).
//
// Names given by content or the network are outside input. A relative name
// with a ".." component, a name with a NUL byte, or an absolute path that
// lies outside the asset root, the search paths and the writable path is
// refused with one log line, as if the file did not exist.
//
// Thread-safe: the configuration is guarded; reads may run on any thread.

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace eng {

class FileUtils {
 public:
  static constexpr size_t kDefaultMaxFileBytes = 64u * 1024u * 1024u;

  static FileUtils* getInstance();

  // Directory of the packaged content. The default is the "assets" folder
  // next to the executable. Stored with a trailing "/".
  void setAssetRoot(const std::string& directory);
  std::string getAssetRoot() const;
  // Extra directories searched before the asset root, in the order added; a
  // relative directory is taken below the asset root.
  void addSearchPath(const std::string& directory);
  std::vector<std::string> getSearchPaths() const;

  // The absolute path of an existing regular file: an allowed absolute
  // path as it is, a relative name in the search paths, then the asset
  // root. Empty when the file is missing (silently) or refused (logged).
  std::string fullPathForFilename(const std::string& filename) const;
  bool isFileExist(const std::string& filename) const;
  // Like fullPathForFilename, for files that must be there: a missing file
  // is logged too, so a failure always gives exactly one log line.
  std::string locateFile(const std::string& filename) const;

  // The whole file. nullopt, with one log line, when it is missing,
  // refused, unreadable or larger than maxBytes.
  std::optional<std::string> getDataFromFile(const std::string& filename,
                                             size_t maxBytes = kDefaultMaxFileBytes) const;
  // The whole file as text; empty (and logged) on failure.
  std::string getStringFromFile(const std::string& filename) const;
  // A plist file's root dictionary; empty, with one log line naming the
  // file and the reason, when the file cannot be read or is not a plist
  // dictionary.
  ValueMap getValueMapFromFile(const std::string& filename) const;

  // The directory for the game's own files, with a trailing "/": the XDG
  // data directory ($XDG_DATA_HOME or ~/.local/share) + "tinygarage/" on
  // desktop unless set. Created on first use.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& directory);

  // Writes a whole file below the writable path (a relative name is taken
  // below it; an absolute path must lie inside it). The file is replaced
  // atomically: readers see the old or the new content, never a part.
  // False, with one log line, on failure.
  bool writeStringToFile(std::string_view content, const std::string& path) const;
  bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;

  // Back to the defaults: the default asset root and writable path, no
  // search paths. For tests.
  void reset();

 private:
  FileUtils();
  // The absolute path to read `filename` from, or empty.
  std::string resolveForReading(const std::string& filename, bool logMissing) const;
  std::string resolveForWriting(const std::string& path) const;

  mutable std::mutex _mutex;
  std::string _assetRoot;
  std::vector<std::string> _searchPaths;
  std::string _writablePath;
  mutable bool _writablePathCreated = false;
};

}  // namespace eng
