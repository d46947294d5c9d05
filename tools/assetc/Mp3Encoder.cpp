/*
 * Runs lame into a ".part" file and renames it after runProgram returns, so a failed run leaves an
 * earlier MP3 untouched.
 */
#include "assetc/Mp3Encoder.h"

#include <filesystem>

#include "assetc/OutputFile.h"
#include "assetc/Process.h"

namespace assetc {

void encodeMp3(const std::string& wavPath, const std::string& mp3Path, const std::string& sourceForErrors) {
  makeParentFolders(mp3Path);
  const std::string partial = mp3Path + ".part";
  runProgram({"lame", "--quiet", "--noreplaygain", "-m", "m", "--cbr", "-b", "96", wavPath, partial},
             sourceForErrors);
  std::filesystem::rename(partial, mp3Path);
}

}  // namespace assetc
