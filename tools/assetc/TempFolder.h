#pragma once
// A private scratch folder (intermediate files, a test's own files),
// removed on scope exit.

#include <string>

namespace assetc {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string file(const std::string& name) const { return _path + "/" + name; }
  const std::string& path() const { return _path; }

 private:
  std::string _path;
};

}  // namespace assetc
