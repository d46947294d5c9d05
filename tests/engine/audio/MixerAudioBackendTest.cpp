/*
 * Runs real MP3 files through MixerAudioBackend below an AudioEngine, which covers decoding,
 * channel use and the cache of decoded chunks. The suite makes its files once by calling sox and
 * lame, so both programs must be installed, and the tests then share them. A test builds its
 * engine and mixer as locals, so they are gone before the next test opens a mixer. Small values in
 * MixerAudioOptions bring the channel and cache limits within reach of a few sounds.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../platform/TempDirectory.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

using eng::AudioEngine;
using eng::MixerAudioBackend;

// Real MP3 files, made once with sox and lame, played on SDL's dummy
// driver (never a sound card).
class MixerAudioBackendTest : public ::testing::Test {
 protected:
  // The driver variable has to be set before the first mixer opens SDL audio; its last argument,
  // 1, replaces a value already in the environment.
  static void SetUpTestSuite() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    assets = new eng::test::TempDirectory();
    // Length in seconds and pitch are strings because they go straight into the sox command line.
    for (const auto& [name, seconds, frequency] :
         {std::tuple{"Music/click.mp3", "0.3", "880"}, std::tuple{"Music/BgMusic/musicHome.mp3", "2", "440"},
          std::tuple{"Music/Yay.mp3", "1", "660"}}) {
      std::string mp3 = assets->path() + name;
      // Creates the folders first, since sox is only given a file name to write to.
      std::filesystem::create_directories(std::filesystem::path(mp3).parent_path());
      std::string wav = mp3 + ".wav";
      // The quotes keep a path with spaces in one piece. With && lame runs only if sox succeeded,
      // so a failure of either program gives a status other than 0.
      std::string command = "sox -q -n -r 44100 -c 2 -b 16 '" + wav + "' synth " + seconds + " sine " + frequency +
                            " && lame --quiet '" + wav + "' '" + mp3 + "'";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
      std::filesystem::remove(wav);
    }
    // Present and not empty, so it passes the file lookup and fails only at decoding.
    assets->write("Music/broken.mp3", std::string(4096, '\x5a'));
    // The two-second loop cut to 40 % of its bytes.
    const std::string whole = assets->path() + "Music/BgMusic/musicHome.mp3";
    std::filesystem::copy_file(whole, assets->path() + "Music/cut.mp3");
    // Multiplies before dividing, as this is integer arithmetic: 10000 bytes become 4000, whereas
    // 4 / 10 on its own would be 0.
    std::filesystem::resize_file(assets->path() + "Music/cut.mp3", std::filesystem::file_size(whole) * 4 / 10);
  }
  static void TearDownTestSuite() {
    delete assets;
    assets = nullptr;
  }
  void SetUp() override {
    eng::FileUtils::getInstance()->setAssetRoot(assets->path());
    // Only one mixer may be open at a time, and the shared engine keeps the
    // one an earlier test of this process opened: it records instead while
    // these tests open their own.
    AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
  }
  void TearDown() override { eng::FileUtils::getInstance()->reset(); }

  static eng::test::TempDirectory* assets;
};

eng::test::TempDirectory* MixerAudioBackendTest::assets = nullptr;

TEST_F(MixerAudioBackendTest, PlaysDecodedMp3OnTheDummyDriverAndStops) {
  // The engine owns the mixer; the raw pointer stays valid as long as `audio` does and gives
  // access to isOpen and cachedChunkCount.
  auto* mixer = new MixerAudioBackend();
  AudioEngine audio{std::unique_ptr<eng::AudioBackend>(mixer)};
  ASSERT_TRUE(mixer->isOpen());
  int music = audio.play2d("Music/BgMusic/musicHome.mp3", true, 0.7f);
  // Looped, because the click lasts just 0.3 seconds and could otherwise end before the checks.
  int silent = audio.play2d("Music/click.mp3", true, 0.f);
  ASSERT_NE(music, AudioEngine::kInvalidAudioId);
  ASSERT_NE(silent, AudioEngine::kInvalidAudioId);
  EXPECT_TRUE(audio.isPlaying(music));
  EXPECT_TRUE(audio.isPlaying(silent));
  audio.stop(silent);
  EXPECT_FALSE(audio.isPlaying(silent));
  EXPECT_TRUE(audio.isPlaying(music));
  audio.pauseAll();
  EXPECT_TRUE(audio.isPlaying(music));  // paused, not ended
  audio.resumeAll();
  audio.stopAll();
  EXPECT_FALSE(audio.isPlaying(music));
  // Stopping a sound does not drop its decoded chunk: both files are still cached.
  EXPECT_EQ(mixer->cachedChunkCount(), 2u);
}

TEST_F(MixerAudioBackendTest, StoppingAnOldIdNeverStopsANewerSoundOnItsChannel) {
  // With a single channel the second sound has to take over the channel of the first.
  AudioEngine audio{std::make_unique<MixerAudioBackend>(eng::MixerAudioOptions{.initialChannels = 1})};
  int old = audio.play2d("Music/click.mp3", true);
  audio.stop(old);
  int newer = audio.play2d("Music/Yay.mp3", true);  // the only channel again
  ASSERT_NE(newer, AudioEngine::kInvalidAudioId);
  EXPECT_NE(newer, old);
  // The id must be matched with the sound it was given for. If it merely led to a channel, this
  // call would silence `newer`.
  audio.stop(old);
  EXPECT_TRUE(audio.isPlaying(newer));
  audio.stop(AudioEngine::kInvalidAudioId);
  // An id that was not handed out is ignored as well.
  audio.stop(123456);
  EXPECT_TRUE(audio.isPlaying(newer));
}

TEST_F(MixerAudioBackendTest, ChannelsGrowWhenAllAreBusy) {
  AudioEngine audio{std::make_unique<MixerAudioBackend>(eng::MixerAudioOptions{.initialChannels = 2})};
  std::vector<int> ids;
  // Nine loops on two channels: none ends by itself to free a channel, so the later ones play only
  // if the mixer adds more.
  for (int i = 0; i < 9; ++i) ids.push_back(audio.play2d("Music/click.mp3", true, 0.5f));
  for (int id : ids) {
    EXPECT_NE(id, AudioEngine::kInvalidAudioId);
    EXPECT_TRUE(audio.isPlaying(id));
  }
}

TEST_F(MixerAudioBackendTest, UndecodableOrMissingFileGivesTheInvalidIdAndOneLogLine) {
  AudioEngine audio{std::make_unique<MixerAudioBackend>()};
  for (const char* file : {"Music/broken.mp3", "Music/none.mp3"}) {
    // A new capture for each file, so the counts do not mix.
    eng::LogCapture log;
    EXPECT_EQ(audio.play2d(file), AudioEngine::kInvalidAudioId) << file;
    EXPECT_EQ(log.count(file), 1) << file;
  }
}

TEST_F(MixerAudioBackendTest, CacheStaysWithinItsBudgetButKeepsChunksThatPlay) {
  // The music alone decodes to far more than the budget.
  auto* mixer = new MixerAudioBackend(eng::MixerAudioOptions{.cacheBudgetBytes = 64 * 1024});
  AudioEngine audio{std::unique_ptr<eng::AudioBackend>(mixer)};
  int music = audio.play2d("Music/BgMusic/musicHome.mp3", true);
  int yay = audio.play2d("Music/Yay.mp3", false);
  EXPECT_EQ(mixer->cachedChunkCount(), 2u);  // both still play
  audio.stopAll();
  // By the time this play returns, the two stopped chunks must have been evicted, as nothing plays
  // them any longer.
  int click = audio.play2d("Music/click.mp3", true);
  EXPECT_EQ(mixer->cachedChunkCount(), 1u);  // only the playing one is left
  EXPECT_TRUE(audio.isPlaying(click));
  EXPECT_FALSE(audio.isPlaying(music));
  EXPECT_FALSE(audio.isPlaying(yay));
}

// A file cut short still plays, shorter, and says so once; whole files
// say nothing.
TEST_F(MixerAudioBackendTest, FileCutShortPlaysAndIsReportedOnce) {
  AudioEngine audio{std::make_unique<MixerAudioBackend>()};
  eng::LogCapture log;
  EXPECT_NE(audio.play2d("Music/BgMusic/musicHome.mp3", false), AudioEngine::kInvalidAudioId);
  EXPECT_NE(audio.play2d("Music/Yay.mp3", false), AudioEngine::kInvalidAudioId);
  EXPECT_EQ(log.count("cut short"), 0);
  EXPECT_NE(audio.play2d("Music/cut.mp3", false), AudioEngine::kInvalidAudioId);
  // Playing the same file again succeeds but adds no second report.
  EXPECT_NE(audio.play2d("Music/cut.mp3", false), AudioEngine::kInvalidAudioId);
  EXPECT_EQ(log.count("\"Music/cut.mp3\" is cut short"), 1);
}

}  // namespace
