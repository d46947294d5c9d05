/*
 * Turns file names into absolute paths inside the permitted directories and reads or writes whole
 * files there. Reads pass through resolveForReading and writes through resolveForWriting, so the
 * path rules live in those two methods and a new entry point must use them too. The configured
 * directories are shared state under _mutex; the resolvers copy them out, and file contents are
 * then read and written without the lock. Failures are logged and come back as an empty path,
 * nullopt, an empty value or false.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Plist.h"
#include "engine/platform/detail/SafePath.h"

namespace eng {

namespace {

constexpr const char* kTag = "FileUtils";
constexpr const char* kAppFolder = "tinygarage/";

// An empty name means the current directory. The result ends in a slash because callers append
// names to it directly.
std::string absoluteDirectory(const std::string& directory) {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(directory.empty() ? "." : directory, ec);
  // Without a resolvable current directory the name is used as it was given.
  if (ec) path = directory;
  return withTrailingSlash(normalizeAbsolutePath(path.string()));
}

// /proc/self/exe is a link to the running binary, so the result does not depend on the directory
// the game was started from. The current directory is only the fallback when the link cannot be
// read.
std::string executableDirectory() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return absoluteDirectory(".");
  return withTrailingSlash(exe.parent_path().string());
}

// For a binary /opt/g/run this gives /opt/g/assets/ when that directory exists, and /opt/g/
// otherwise.
std::string defaultAssetRoot() {
  std::string besideExecutable = executableDirectory();
  std::error_code ec;
  if (std::filesystem::is_directory(besideExecutable + "assets", ec)) return besideExecutable + "assets/";
  return besideExecutable;
}

// Only absolute values of the variables count; a relative or empty one falls through to the next
// choice. XDG_DATA_HOME=/data gives /data/tinygarage/, while HOME=/home/u alone gives
// /home/u/.local/share/tinygarage/. The temporary directory is the last resort.
std::string defaultWritablePath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return withTrailingSlash(xdg) + kAppFolder;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return withTrailingSlash(home) + ".local/share/" + kAppFolder;
  std::error_code ec;
  return withTrailingSlash(std::filesystem::temp_directory_path(ec).string()) + kAppFolder;
}

// stat follows symbolic links, so a link to a regular file counts. Directories, devices and paths
// that cannot be examined do not.
bool isRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Why an absolute path may not be used, or empty: it must have no ".."
// component and lie inside one of `allowed`.
std::string absolutePathProblem(const std::string& path, const std::vector<std::string>& allowed) {
  // The leading slash is dropped so that the rules for relative names can check the components.
  // The path must therefore start with "/"; an empty string would make substr throw.
  std::string problem = relativeNameProblem(path.substr(1));
  if (!problem.empty()) return problem;
  for (const std::string& directory : allowed) {
    if (isPathInside(path, directory)) return {};
  }
  return "outside the asset root and the writable path";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

FileUtils::FileUtils() { reset(); }

// Also serves as the constructor's body. The defaults query the file system and the environment,
// so they are worked out before the lock is taken. Clearing _writablePathCreated makes the next
// getWritablePath create the default directory.
void FileUtils::reset() {
  std::string assetRoot = defaultAssetRoot();
  std::string writablePath = defaultWritablePath();
  std::lock_guard lock(_mutex);
  _assetRoot = std::move(assetRoot);
  _searchPaths.clear();
  _writablePath = std::move(writablePath);
  _writablePathCreated = false;
}

void FileUtils::setAssetRoot(const std::string& directory) {
  std::string root = absoluteDirectory(directory);
  std::lock_guard lock(_mutex);
  _assetRoot = std::move(root);
}

std::string FileUtils::getAssetRoot() const {
  std::lock_guard lock(_mutex);
  return _assetRoot;
}

// The asset root is read here, once: a relative directory added under /g/assets/ as "hd" stays
// /g/assets/hd/ even if setAssetRoot is called later. The lock covers both the read of the root
// and the append. Duplicates are kept.
void FileUtils::addSearchPath(const std::string& directory) {
  std::lock_guard lock(_mutex);
  std::string path = directory.empty() || directory.front() != '/' ? _assetRoot + directory : directory;
  _searchPaths.push_back(absoluteDirectory(path));
}

std::vector<std::string> FileUtils::getSearchPaths() const {
  std::lock_guard lock(_mutex);
  return _searchPaths;
}

std::string FileUtils::resolveForReading(const std::string& filename, bool logMissing) const {
  std::string assetRoot;
  std::vector<std::string> searchPaths;
  std::string writablePath;
  {
    // Copies the configuration so that the file checks below run without the lock and see one
    // consistent set of directories.
    std::lock_guard lock(_mutex);
    assetRoot = _assetRoot;
    searchPaths = _searchPaths;
    writablePath = _writablePath;
  }
  // An absolute name is only checked against the permitted directories, never searched for. This
  // is also the one way to read from the writable path, because the relative search further down
  // leaves it out.
  if (!filename.empty() && filename.front() == '/') {
    std::vector<std::string> allowed = searchPaths;
    allowed.push_back(assetRoot);
    allowed.push_back(writablePath);
    std::string problem = absolutePathProblem(filename, allowed);
    if (!problem.empty()) {
      logWithLevel(LogLevel::Warning, kTag, "refused path \"%s\": %s", filename.c_str(), problem.c_str());
      return {};
    }
    if (isRegularFile(filename)) return normalizeAbsolutePath(filename);
    if (logMissing) logWithLevel(LogLevel::Warning, kTag, "file \"%s\" does not exist", filename.c_str());
    return {};
  }
  std::string problem = relativeNameProblem(filename);
  if (!problem.empty()) {
    logWithLevel(LogLevel::Warning, kTag, "refused path \"%s\": %s", filename.c_str(), problem.c_str());
    return {};
  }
  // This is the local copy, so the configuration is unchanged. The root goes last, which lets a
  // file in a search path replace the asset of the same name: with "hd" added, "car.png" is tried
  // in hd/ first.
  searchPaths.push_back(assetRoot);
  for (const std::string& dir : searchPaths) {
    std::string candidate = normalizeAbsolutePath(dir + filename);
    if (isRegularFile(candidate)) return candidate;
  }
  if (logMissing) {
    logWithLevel(LogLevel::Warning, kTag, "file \"%s\" not found under %s", filename.c_str(), assetRoot.c_str());
  }
  return {};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  return resolveForReading(filename, false);
}

std::string FileUtils::locateFile(const std::string& filename) const { return resolveForReading(filename, true); }

// A refused name is still logged here; the false flag silences only missing files.
bool FileUtils::isFileExist(const std::string& filename) const { return !resolveForReading(filename, false).empty(); }

std::optional<std::string> FileUtils::getDataFromFile(const std::string& filename, size_t maxBytes) const {
  std::string path = resolveForReading(filename, true);
  if (path.empty()) return std::nullopt;
  // O_CLOEXEC keeps the descriptor from leaking into programs started by exec.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    logWithLevel(LogLevel::Warning, kTag, "cannot open \"%s\": %s", path.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  struct stat info {};
  // The path was checked before it was opened and may name something else by now, so the type and
  // size are taken from the open descriptor.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    logWithLevel(LogLevel::Warning, kTag, "\"%s\" is not a regular file", path.c_str());
    ::close(fd);
    return std::nullopt;
  }
  // Rejects a large file before a buffer of its size is allocated.
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    logWithLevel(LogLevel::Warning, kTag, "\"%s\" has %lld bytes, more than the limit of %zu", path.c_str(),
                 static_cast<long long>(info.st_size), maxBytes);
    ::close(fd);
    return std::nullopt;
  }
  // The file may grow while it is read: read at most one byte past the
  // limit, which tells a file that is too large.
  std::string data;
  // A 40-byte file with a limit of 100 gets a 41-byte buffer: the first read may fill 40 bytes and
  // the next one returns 0, the end of the file. At exactly 100 bytes the buffer has 101, and
  // filling it means the limit was passed.
  data.resize(std::min(maxBytes, static_cast<size_t>(info.st_size)) + 1);
  size_t done = 0;
  // read may return fewer bytes than asked for, so it is repeated from where it stopped. An
  // interrupted call is retried and is not a failure.
  while (done < data.size()) {
    ssize_t got = ::read(fd, data.data() + done, data.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      logWithLevel(LogLevel::Warning, kTag, "cannot read \"%s\": %s", path.c_str(), std::strerror(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  if (done > maxBytes) {
    logWithLevel(LogLevel::Warning, kTag, "\"%s\" grew past the limit of %zu bytes while it was read", path.c_str(),
                 maxBytes);
    ::close(fd);
    return std::nullopt;
  }
  ::close(fd);
  // Cuts the spare bytes off. An empty file gives an empty string, which is distinct from the
  // nullopt of a failure.
  data.resize(done);
  return data;
}

// An empty file and a failed read look the same here; a caller that must tell them apart uses
// getDataFromFile.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
  return getDataFromFile(filename).value_or(std::string());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
  std::optional<std::string> data = getDataFromFile(filename, kMaxPlistBytes);
  // getDataFromFile has already logged the reason, so a second line is not written.
  if (!data) return {};
  std::string error;
  std::optional<ValueMap> map = parsePlistDictionary(*data, &error);
  if (!map) {
    logWithLevel(LogLevel::Warning, kTag, "\"%s\" is not a plist dictionary: %s", filename.c_str(), error.c_str());
    return {};
  }
  return std::move(*map);
}

// The lock is held while the directory is created, so concurrent first callers wait until the
// attempt is over before they get the path.
std::string FileUtils::getWritablePath() const {
  std::lock_guard lock(_mutex);
  if (!_writablePathCreated) {
    std::error_code ec;
    std::filesystem::create_directories(_writablePath, ec);
    if (ec) {
      logWithLevel(LogLevel::Warning, kTag, "cannot create the writable path %s: %s", _writablePath.c_str(),
                   ec.message().c_str());
    }
    // Set after a failure too, so the attempt and its log line are not repeated on each call.
    // setWritablePath and reset clear it.
    _writablePathCreated = true;
  }
  return _writablePath;
}

void FileUtils::setWritablePath(const std::string& directory) {
  std::string path = absoluteDirectory(directory);
  std::lock_guard lock(_mutex);
  _writablePath = std::move(path);
  _writablePathCreated = false;
}

// Brings an absolute path down to a name relative to the writable directory, so that both forms
// end in the same check and the same join.
std::string FileUtils::resolveForWriting(const std::string& path) const {
  std::string writablePath = getWritablePath();
  std::string relative = path;
  if (!path.empty() && path.front() == '/') {
    std::string problem = absolutePathProblem(path, {writablePath});
    std::string normal = normalizeAbsolutePath(path);
    // A path no longer than the directory leaves no file name, and the substr below would start
    // past its end and throw.
    if (problem.empty() && normal.size() <= normalizeAbsolutePath(writablePath).size()) {
      problem = "names the writable directory itself";
    }
    if (!problem.empty()) {
      logWithLevel(LogLevel::Warning, kTag, "refused to write \"%s\": %s", path.c_str(), problem.c_str());
      return {};
    }
    // The extra 1 skips the slash between directory and name: with /w/ as the writable path,
    // "/w/save/a.db" becomes "save/a.db".
    relative = normal.substr(normalizeAbsolutePath(writablePath).size() + 1);
  }
  std::string problem = relativeNameProblem(relative);
  if (!problem.empty()) {
    logWithLevel(LogLevel::Warning, kTag, "refused to write \"%s\": %s", path.c_str(), problem.c_str());
    return {};
  }
  return writablePath + relative;
}

bool FileUtils::writeStringToFile(std::string_view content, const std::string& path) const {
  std::string target = resolveForWriting(path);
  if (target.empty()) return false;
  std::error_code ec;
  // The error code is not examined: if the folder is still absent, mkstemp fails and that is what
  // gets logged.
  std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
  // The temporary file sits beside the target because rename is atomic only within one file
  // system. mkstemp replaces the six X characters in place, so the string afterwards holds the
  // real name.
  std::string temporary = target + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    logWithLevel(LogLevel::Warning, kTag, "cannot write \"%s\": %s", target.c_str(), std::strerror(errno));
    return false;
  }
  // Written in full and synced before the rename, so that a crash leaves
  // the old file or the new one.
  const char* failure = nullptr;
  size_t done = 0;
  // write may accept only part of the data, so it continues from the first unwritten byte. Empty
  // content skips the loop and produces an empty file.
  while (done < content.size()) {
    ssize_t put = ::write(fd, content.data() + done, content.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      failure = "write";
      break;
    }
    done += static_cast<size_t>(put);
  }
  if (!failure && ::fsync(fd) != 0) failure = "fsync";
  // The descriptor is closed on every path, but an earlier failure keeps its name in the log. The
  // rename follows only when all steps before it succeeded.
  if (::close(fd) != 0 && !failure) failure = "close";
  if (!failure && ::rename(temporary.c_str(), target.c_str()) != 0) failure = "rename";
  if (failure) {
    logWithLevel(LogLevel::Warning, kTag, "cannot write \"%s\": %s failed: %s", target.c_str(), failure,
                 std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const {
  return writeStringToFile(writePlist(Value(map)), path);
}

}  // namespace eng
