// assetc: builds one group of the asset root per call. The CMake build runs
// one call per output group with the group's sources as dependencies, which
// makes the asset build incremental and parallel. `assetc` alone lists the
// commands and their arguments (the table at the end of this file).

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assetc/AtlasPlist.h"
#include "assetc/AtlasSource.h"
#include "assetc/BuildError.h"
#include "assetc/FontSource.h"
#include "assetc/JpegFile.h"
#include "assetc/LanguageFile.h"
#include "assetc/Mp3Encoder.h"
#include "assetc/OutputFile.h"
#include "assetc/PlistCheck.h"
#include "assetc/PngFile.h"
#include "assetc/PuzzleBuilder.h"
#include "assetc/PuzzlePicture.h"
#include "assetc/PuzzleSource.h"
#include "assetc/SceneDocument.h"
#include "assetc/ShapeCheck.h"
#include "assetc/SkeletonSource.h"
#include "assetc/Song.h"
#include "assetc/SoxRecipe.h"
#include "assetc/SvgRasteriser.h"
#include "assetc/TempFolder.h"
#include "assetc/TextureKeyFile.h"
#include "assetc/VehicleParts.h"
#include "assetc/VehiclePart.h"
#include "assetc/VoiceFolder.h"
#include "assetc/WavFile.h"

namespace {

using namespace assetc;
using Args = std::vector<std::string>;

const std::vector<std::string> kInfoKeys = {"COMPANY", "FANPAGE", "IOS", "ANDROID", "MUSIC",
                                            "COMPANY_CONTENT", "FANPAGE_CONTENT", "IOS_CONTENT",
                                            "ANDROID_CONTENT", "MUSIC_CONTENT"};

// A ".jpg" output is written as a JPEG (opaque backgrounds the game names so).
void buildImage(const Args& a) {
  const Image picture = rasteriseSvgFile(a[0]);
  if (a[1].ends_with(".jpg")) writeJpeg(picture, a[1]);
  else writePng(picture, a[1]);
}

// One named group of a drawing (a vehicle's body or wheel). Uncropped, it
// keeps the drawing's canvas, so parts placed at the same spot line up as
// drawn; cropped to its visible pixels, its centre is the part's own (a
// wheel turns about its hub).
void buildPart(const Args& a) {
  const bool crop = a.size() > 3 && a[3] == "crop";
  // A cropped part may lie off the drawing's canvas (the train's cars).
  Image picture = crop ? rasteriseSvgElementWhole(readTextFile(a[0]), a[1], a[0])
                       : rasteriseSvgElement(readTextFile(a[0]), a[1], a[0]);
  if (crop) {
    const PixelBox box = visibleBox(picture);
    if (box.empty()) throw BuildError(a[0], "group \"" + a[1] + "\" draws nothing");
    picture = cropImage(picture, box);
  }
  writePng(picture, a[2]);
}

void buildShapes(const Args& a) {
  const std::string text = readTextFile(a[0]);
  checkShapeText(text, a[0], readShapeManifest(a[1]));
  writeTextFile(a[2], text);
}

// A texture named "*.pvr.ccz" goes into the encrypted container, with the
// key of the deployment settings.
void buildAtlas(const Args& a) {
  const AtlasSource source = readAtlasSource(a[0], a[1]);
  const Atlas atlas = rasteriseAndPack(source);
  const std::filesystem::path root(a[2]);
  const std::string textureName = std::filesystem::path(source.texturePath).filename().string();
  std::vector<unsigned char> texture = encodePng(atlas.texture);
  if (source.texturePath.ends_with(".pvr.ccz")) {
    texture = eng::writeEncryptedTexture(texture, readTextureKey(a[3]));
  }
  writeFileBytes((root / source.texturePath).string(), texture);
  writeTextFile((root / source.plistPath).string(), atlasPlistText(atlas, textureName, source.decodeOnFirstUse));
}

void buildDeployment(const Args& a) { copyDeploymentSettings(a[0], a[1]); }

void buildFontCommand(const Args& a) { buildFont(readFontSource(a[0], a[1]), a[2]); }

void buildSound(const Args& a) {
  const SoxRecipe recipe = parseSoxRecipe(readTextFile(a[0]), a[0]);
  TempFolder scratch;
  const std::string wav = scratch.file("sound.wav");
  renderSoxRecipe(recipe, wav, a[0]);
  encodeMp3(wav, a[1], a[0]);
}

void buildSong(const Args& a) {
  const Song song = parseSong(readTextFile(a[0]), a[0]);
  TempFolder scratch;
  const std::string wav = scratch.file("song.wav");
  writeWavMono16(wav, renderSong(song), kSongSampleRate);
  encodeMp3(wav, a[1], a[0]);
}

void buildVoices(const Args& a) { buildVoiceFolder(readVoiceFolder(a[0], a[1]), a[2], a[0]); }

void buildLanguage(const Args& a) {
  const bool info = a.size() > 2 && a[2] == "info";
  readLanguageFile(a[0], info ? kInfoKeys : vehicleNames());
  writeFileBytes(a[1], readFileBytes(a[0]));
}

void buildPlist(const Args& a) {
  const std::string text = readTextFile(a[0]);
  checkPlistText(text, a[0], Args(a.begin() + 2, a.end()));
  writeTextFile(a[1], text);
}

void buildScene(const Args& a) {
  const std::string text = readTextFile(a[0]);
  checkSceneDocument(text, a[0], indexAssetRoot(a[2]), readSceneManifest(a[1]));
  writeTextFile(a[3], text);
}

void buildSkeletonCommand(const Args& a) { buildSkeleton(a[0], a[1], a[2], a[3]); }

void buildPuzzleCommand(const Args& a) { buildPuzzle(readPuzzleSource(a[0], a[1]), a[2]); }

void buildVehicleCommand(const Args& a) { buildVehicleParts(a[0], a[1]); }
void buildVehiclePart(const Args& a) { writePng(drawVehiclePart(readVehiclePartSource(a[0]), a[1]), a[2]); }

struct Command {
  size_t minArgs;
  std::function<void(const Args&)> run;
  const char* arguments = "";  // as the usage shows them
};

const std::map<std::string, Command> kCommands = {
    {"image", {2, buildImage, "<picture.svg> <out.png or out.jpg>"}},
    {"part", {3, buildPart, "<drawing.svg> <group id> <out.png> [crop]"}},
    {"shapes", {3, buildShapes, "<shapes.plist> <manifest.json> <out.plist>"}},
    {"atlas", {4, buildAtlas, "<atlas folder> <source root> <asset root> <deployment.json>"}},
    {"font", {3, buildFontCommand, "<font.json> <source root> <asset root>"}},
    {"sound", {2, buildSound, "<recipe.sox> <out.mp3>"}},
    {"song", {2, buildSong, "<song.json> <out.mp3>"}},
    {"voices", {3, buildVoices, "<voice folder.json> <source root> <out folder>"}},
    {"language", {2, buildLanguage, "<texts.json> <out.json> [info]"}},
    {"plist", {2, buildPlist, "<source.plist> <out.plist> [required key ...]"}},
    {"scene", {4, buildScene, "<document.json> <manifest.json> <asset root> <out.csb>"}},
    {"skeleton", {4, buildSkeletonCommand,
                  "<skeleton folder> <source root> <asset root> <output path without extension>"}},
    {"deployment", {2, buildDeployment, "<deployment.json> <out.json>"}},
    {"puzzle", {3, buildPuzzleCommand, "<puzzle.json> <source root> <asset root>"}},
    {"vehicle", {2, buildVehicleCommand, "<library vehicle.svg> <asset root>"}},
    {"vehiclepart", {3, buildVehiclePart, "<part.json> <source root> <out.png>"}},
};

void printUsage(std::FILE* out) {
  std::fprintf(out, "usage: assetc <command> <arguments>\n");
  for (const auto& [name, command] : kCommands) std::fprintf(out, "  assetc %-10s %s\n", name.c_str(), command.arguments);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = argc > 1 ? argv[1] : "";
  if (name == "--help" || name == "-h") {
    printUsage(stdout);
    return 0;
  }
  if (!kCommands.count(name)) {
    if (!name.empty()) std::fprintf(stderr, "assetc: unknown command \"%s\"\n", name.c_str());
    printUsage(stderr);
    return 2;
  }
  const Command& command = kCommands.at(name);
  const Args args(argv + 2, argv + argc);
  if (args.size() < command.minArgs) {
    std::fprintf(stderr, "assetc %s: needs %zu arguments: %s\n", name.c_str(), command.minArgs, command.arguments);
    return 2;
  }
  try {
    command.run(args);
  } catch (const BuildError& error) {
    std::fprintf(stderr, "assetc: error: %s: %s\n", error.file().c_str(), error.reason().c_str());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "assetc: error: %s\n", error.what());
    return 1;
  }
  return 0;
}
