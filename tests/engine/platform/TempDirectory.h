#pragma once
// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace eng::test {

class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tg-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    _path = pattern + "/";
  }
  ~TempDirectory() {
    std::error_code ec;
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(_path, ec);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  // With a trailing "/".
  const std::string& path() const { return _path; }

  // Writes `content` to `relative` below the directory, making folders.
  std::string write(const std::string& relative, const std::string& content) const {
    std::filesystem::path file = _path + relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
  }

 private:
  std::string _path;
};

}  // namespace eng::test
