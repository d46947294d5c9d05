#pragma once
// The one way a compiler unit reports bad input: the file it read and why it
// cannot be used. main() prints it and stops the build.

#include <stdexcept>
#include <string>

namespace assetc {

class BuildError : public std::runtime_error {
 public:
  BuildError(std::string file, std::string reason)
      : std::runtime_error(file + ": " + reason), _file(std::move(file)), _reason(std::move(reason)) {}

  const std::string& file() const { return _file; }
  const std::string& reason() const { return _reason; }

 private:
  std::string _file;
  std::string _reason;
};

}  // namespace assetc
