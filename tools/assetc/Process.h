#pragma once
// Runs the external encoders (sox, lame, espeak-ng) without a shell, so that
// no file name or text can change what the command does.

#include <string>
#include <vector>

namespace assetc {

// Runs argv[0] found on PATH with the given arguments and waits. Throws
// BuildError naming sourceForErrors, with the program's error output, when
// it cannot start or exits non-zero.
void runProgram(const std::vector<std::string>& argv, const std::string& sourceForErrors);

}  // namespace assetc
