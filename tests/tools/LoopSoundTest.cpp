// Sounds that games loop (engines, winches, water) must meet their own start
// without a click or a dip; one-shots keep their fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assetc/BuildError.h"
#include "assetc/Process.h"
#include "assetc/SoxRecipe.h"
#include "assetc/TempFolder.h"
#include "assetc/WavFile.h"

namespace assetc {
namespace {

constexpr int kRate = 44100;

float rms(const std::vector<float>& s, size_t from, size_t count) {
  double sum = 0.0;
  for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
  return float(std::sqrt(sum / double(count)));
}

float largestStep(const std::vector<float>& s) {
  float step = 0.f;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

// The step a looping player makes from the last sample back to the first.
float seamStep(const std::vector<float>& s) { return std::abs(s.front() - s.back()); }

// A hum whose period does not hold whole cycles: cut plainly, it clicks.
std::vector<float> hum(double seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * float(std::sin(2.0 * M_PI * 97.3 * double(i) / kRate));
  return s;
}

TEST(LoopSoundTest, FoldedHumMeetsItsStartWithoutAClick) {
  const std::vector<float> mix = hum(0.7);
  const size_t period = kRate / 2;
  const std::vector<float> plainCut(mix.begin(), mix.begin() + period);
  ASSERT_GT(seamStep(plainCut), 4 * largestStep(mix)) << "the fixture must click when cut plainly";

  const std::vector<float> loop = foldIntoLoop(mix, kRate, 0.5, 0.1, "hum");
  ASSERT_EQ(loop.size(), period);
  EXPECT_LE(seamStep(loop), 1.5f * largestStep(mix));
  // No dip where the two parts cross: loudness stays within the hum's own.
  for (size_t at = 0; at + 441 <= loop.size(); at += 441) EXPECT_GT(rms(loop, at, 441), 0.2f) << "at sample " << at;
}

TEST(LoopSoundTest, MixShorterThanPeriodAndCrossfadeIsRefused) {
  EXPECT_THROW(foldIntoLoop(hum(0.55), kRate, 0.5, 0.1, "short"), BuildError);
}

TEST(LoopSoundTest, LoopLineIsParsedAndBadOnesRefused) {
  const SoxRecipe recipe = parseSoxRecipe("layer: synth 1.2 sine 80\nloop: 1.0 0.2\n", "good.sox");
  EXPECT_DOUBLE_EQ(recipe.loopSeconds, 1.0);
  EXPECT_DOUBLE_EQ(recipe.crossfadeSeconds, 0.2);
  EXPECT_DOUBLE_EQ(parseSoxRecipe("layer: synth 1 sine 80\n", "one-shot.sox").loopSeconds, 0.0);

  for (const char* line : {"loop: 1.0", "loop: 0 0.1", "loop: 1.0 0.6", "loop: 1.0 0.2 0.3", "loop: -1 0.2", "loop: x y",
                           "loop: nan 0.1"}) {
    EXPECT_THROW(parseSoxRecipe(std::string("layer: synth 1.2 sine 80\n") + line + "\n", "bad.sox"), BuildError) << line;
  }
}

// Every recipe of the content that says it loops, built into the asset root
// and decoded again the way a player would (the MP3's own gapless length):
// the decoded sound is exactly one period and meets its start.
TEST(LoopSoundTest, EveryLoopOfTheContentIsSeamlessAfterEncoding) {
  namespace fs = std::filesystem;
  const fs::path sources = fs::path(TG_SOURCE_DIR) / "assets" / "sounds";
  int loops = 0;
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    if (entry.path().extension() != ".sox") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const SoxRecipe recipe = parseSoxRecipe(text.str(), entry.path().string());
    if (recipe.loopSeconds == 0.0) continue;
    ++loops;
    fs::path mp3 = fs::path(TG_ASSET_ROOT) / fs::relative(entry.path(), sources);
    mp3.replace_extension(".mp3");
    SCOPED_TRACE(mp3.string());
    ASSERT_TRUE(fs::exists(mp3));
    TempFolder scratch;
    const std::string wavPath = scratch.file("decoded.wav");
    runProgram({"lame", "--quiet", "--decode", mp3.string(), wavPath}, mp3.string());
    const WavMono16 wav = readWavMono16(wavPath);
    EXPECT_NEAR(double(wav.samples.size()), recipe.loopSeconds * wav.sampleRate, 2.0);
    const size_t window = static_cast<size_t>(wav.sampleRate / 20);
    ASSERT_GT(wav.samples.size(), 4 * window);
    const float start = rms(wav.samples, 0, window);
    const float end = rms(wav.samples, wav.samples.size() - window, window);
    const float middle = rms(wav.samples, wav.samples.size() / 2 - window / 2, window);
    EXPECT_GT(std::min(start, end), 0.5f * middle) << "a fade at the seam pulses when looped";
    EXPECT_LE(seamStep(wav.samples), 1.2f * largestStep(wav.samples));
  }
  EXPECT_GT(loops, 0) << "the content has looping sounds; none was found";
}

}  // namespace
}  // namespace assetc
