/*
 * Creates a uniquely named folder on construction and deletes it with its contents on destruction,
 * ignoring deletion errors so that cleanup does not throw.
 */
#include "assetc/TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "assetc/BuildError.h"

namespace assetc {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "assetc-XXXXXX").string();
  // mkdtemp fills in the X's in place, so the buffer must be writable and afterwards holds the
  // real path.
  if (!mkdtemp(pattern.data())) {
    throw BuildError(pattern, "cannot create a scratch folder");
  }
  _path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

}  // namespace assetc
