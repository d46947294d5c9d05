/*
 * Moves whole files between disk and memory. The text functions wrap the byte functions, which
 * open files in binary mode, so line ends pass unchanged. Writing goes through makeParentFolders,
 * a ".part" file and a rename.
 */
#include "assetc/OutputFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "assetc/BuildError.h"

namespace assetc {

namespace fs = std::filesystem;

std::vector<unsigned char> readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw BuildError(path, "cannot be opened");
  }
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readTextFile(const std::string& path) {
  std::vector<unsigned char> bytes = readFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void makeParentFolders(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  // A bare name such as "a.png" has no parent path, and there is no folder to create.
  if (parent.empty()) {
    return;
  }
  std::error_code error;
  fs::create_directories(parent, error);
  if (error) {
    throw BuildError(path, "cannot create its folder: " + error.message());
  }
}

void writeFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  makeParentFolders(path);
  std::string temporary = path + ".part";
  {
    // The stream lives in its own block so that it is closed, and its buffer flushed, before the
    // rename below.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      throw BuildError(path, "cannot be written");
    }
  }
  std::error_code error;
  // The temporary file lies in the target's folder, so the rename need not cross file systems.
  fs::rename(temporary, path, error);
  if (error) {
    throw BuildError(path, "cannot be renamed into place: " + error.message());
  }
}

void writeTextFile(const std::string& path, const std::string& text) {
  writeFileBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

}  // namespace assetc
