// The same sources give the same bytes: no time stamps, no unseeded noise.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "assetc/AtlasPlist.h"
#include "assetc/BmFontBuilder.h"
#include "assetc/Mp3Encoder.h"
#include "assetc/OutputFile.h"
#include "assetc/PngFile.h"
#include "assetc/Process.h"
#include "assetc/Song.h"
#include "assetc/SoxRecipe.h"
#include "assetc/SvgRasteriser.h"
#include "assetc/TempFolder.h"
#include "assetc/Utf8.h"
#include "assetc/WavFile.h"

namespace assetc {
namespace {

std::string fixture(const std::string& name) { return std::string(TG_SOURCE_DIR) + "/tests/tools/fixtures/" + name; }

using Build = std::function<std::vector<unsigned char>(const TempFolder&)>;

struct DeterminismCase {
  const char* name;
  Build build;
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages,
// where it would otherwise dump the struct's raw bytes.
void PrintTo(const DeterminismCase& c, std::ostream* os) { *os << c.name; }

class DeterminismTest : public testing::TestWithParam<DeterminismCase> {};

TEST_P(DeterminismTest, TwoBuildsGiveTheSameBytes) {
  // Each build gets a folder of its own, so the second cannot pick up files the first left behind,
  // and a folder path that leaked into the output would show as a difference.
  TempFolder first;
  TempFolder second;
  const auto a = GetParam().build(first);
  const auto b = GetParam().build(second);
  // Two builds that both yield nothing would compare equal, so emptiness is ruled out first.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

// Works in memory and ignores the folder, which it takes only to fit Build. One drawing goes in at
// full and at half size, so the packer has two different pictures to place.
std::vector<unsigned char> atlasBytes(const TempFolder&) {
  const Image picture = rasteriseSvgFile(fixture("good.svg"));
  const Atlas atlas = packAtlas({{"a.png", picture}, {"b.png", rasteriseSvgFile(fixture("good.svg"), 0.5)}}, "t");
  auto bytes = encodePng(atlas.texture);
  const std::string plist = atlasPlistText(atlas, "t.png");
  // Picture and text are joined into one run of bytes, so a change in either breaks the
  // comparison.
  bytes.insert(bytes.end(), plist.begin(), plist.end());
  return bytes;
}

std::vector<unsigned char> fontBytes(const TempFolder&) {
  BmFontDef def;
  def.faceFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  def.pixelSize = 32;
  def.pageFileName = "f.png";
  const BmFont font = buildBmFont(def, codePointsOf("Tiny Garage 123", "t"));
  auto bytes = encodePng(font.page);
  bytes.insert(bytes.end(), font.fntText.begin(), font.fntText.end());
  return bytes;
}

std::vector<unsigned char> recipeMp3(const TempFolder& scratch) {
  // Noise is where an unseeded generator would show.
  const SoxRecipe recipe = parseSoxRecipe(
      "layer: synth 0.3 pinknoise fade q 0.01 0.3 0.1\nlayer: synth 0.3 sine 440\nmaster: gain -n -3\n", "t.sox");
  // The steps hand over through files: the recipe is rendered to t.wav, the encoder reads that and
  // writes t.mp3, and the bytes of t.mp3 are the result.
  renderSoxRecipe(recipe, scratch.file("t.wav"), "t.sox");
  encodeMp3(scratch.file("t.wav"), scratch.file("t.mp3"), "t.sox");
  return readFileBytes(scratch.file("t.mp3"));
}

std::vector<unsigned char> songMp3(const TempFolder& scratch) {
  // The lengths after the colons fill the 16 beats in both tracks: 4 x 4 for the bell, 0.5 + 0.5 +
  // 1 + 2 + 4 + 8 for the hat.
  const Song song = parseSong(
      R"({"tempo": 120, "beats": 16, "tracks": [
          {"instrument": "bell", "notes": "C5:4 E5:4 G5:4 C6:4"},
          {"instrument": "hat", "notes": "x:0.5 r:0.5 x:1 x:2 x:4 x:8"}]})",
      "t.song");
  writeWavMono16(scratch.file("s.wav"), renderSong(song), kSongSampleRate);
  encodeMp3(scratch.file("s.wav"), scratch.file("s.mp3"), "t.song");
  return readFileBytes(scratch.file("s.mp3"));
}

std::vector<unsigned char> voiceMp3(const TempFolder& scratch) {
  // Speech comes from the external espeak-ng program, which must be installed for this case to
  // run.
  runProgram({"espeak-ng", "-v", "en-us+f3", "-s", "120", "-w", scratch.file("v.wav"), "Fire Truck"}, "t");
  encodeMp3(scratch.file("v.wav"), scratch.file("v.mp3"), "t");
  return readFileBytes(scratch.file("v.mp3"));
}

// The last argument names each run after its case, as in
// Outputs/DeterminismTest.TwoBuildsGiveTheSameBytes/Atlas, instead of by a bare index.
INSTANTIATE_TEST_SUITE_P(Outputs, DeterminismTest,
                         testing::Values(DeterminismCase{"Atlas", atlasBytes}, DeterminismCase{"Font", fontBytes},
                                         DeterminismCase{"SoundRecipe", recipeMp3}, DeterminismCase{"Song", songMp3},
                                         DeterminismCase{"Voice", voiceMp3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SongTest, LoopEndsWhereItBeginsSoItHasNoSeam) {
  // A pad chord held across the loop's end rings on into the start.
  const Song song = parseSong(
      R"({"tempo": 96, "beats": 16, "tracks": [{"instrument": "pad", "notes": "r:8 C4+E4+G4:8"}]})", "t.song");
  const std::vector<float> samples = renderSong(song);
  // The sound is exactly as long as the song, so a release tail cannot simply be appended after
  // the last beat. The assertion also guards the indexing below.
  ASSERT_EQ(samples.size(), static_cast<size_t>(std::lround(song.seconds() * kSongSampleRate)));
  // The release tail of the last chord sounds at the very start of the loop.
  float startLevel = 0;
  // The track opens with r:8, so no note of its own starts here: a peak in the first 200 samples
  // can only come from the chord at the end.
  for (size_t i = 0; i < 200; ++i) startLevel = std::max(startLevel, std::abs(samples[i]));
  EXPECT_GT(startLevel, 0.05f);
  // Neighbouring samples across the seam are as close as inside the loop.
  EXPECT_LT(std::abs(samples.back() - samples.front()), 0.05f);
}

}  // namespace
}  // namespace assetc
