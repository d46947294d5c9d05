/*
 * Checks AudioEngine on top of a backend that records the calls it gets, so nothing is decoded or
 * heard. The fixture writes two text files in place of sounds and points the shared FileUtils at
 * their folder. The tests play them by relative path and judge the engine by the ids it returns,
 * the recorded calls and the captured log lines.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../platform/TempDirectory.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

using eng::AudioEngine;
using eng::RecordingAudioBackend;
using Kind = RecordingAudioBackend::Call::Kind;

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.write("Music/click.mp3", "mp3");
    assets.write("Music/BgMusic/musicHome.mp3", "mp3");
    eng::FileUtils::getInstance()->setAssetRoot(assets.path());
  }
  // FileUtils is shared by the whole process, while the folder it points at goes away with this
  // fixture.
  void TearDown() override { eng::FileUtils::getInstance()->reset(); }

  eng::test::TempDirectory assets;
  // Must stay above `audio`: members are initialised in the order of declaration, and `audio`
  // takes ownership of this object. The raw pointer is just for looking at it and must not be used
  // once setBackend has replaced the backend.
  RecordingAudioBackend* recording = new RecordingAudioBackend();
  AudioEngine audio{std::unique_ptr<eng::AudioBackend>(recording)};
};

TEST_F(AudioEngineTest, RecordsEveryCallInOrderWithFreshIds) {
  int music = audio.play2d("Music/BgMusic/musicHome.mp3", true, 0.7f);
  int click = audio.play2d("Music/click.mp3", false, 1.0f);
  audio.stop(click);
  audio.pauseAll();
  audio.resumeAll();
  audio.stopAll();
  int again = audio.play2d("Music/click.mp3");
  EXPECT_NE(music, AudioEngine::kInvalidAudioId);
  EXPECT_LT(music, click);
  // stopAll does not start the numbering again.
  EXPECT_LT(click, again);
  const auto& calls = recording->calls();
  // Three plays, one stop and the three calls that address all sounds.
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[0].kind, Kind::Play);
  EXPECT_EQ(calls[0].file, "Music/BgMusic/musicHome.mp3");
  EXPECT_TRUE(calls[0].loop);
  EXPECT_FLOAT_EQ(calls[0].volume, 0.7f);
  EXPECT_EQ(calls[0].audioId, music);
  EXPECT_EQ(calls[1].audioId, click);
  EXPECT_FALSE(calls[1].loop);
  EXPECT_EQ(calls[2].kind, Kind::Stop);
  EXPECT_EQ(calls[2].audioId, click);
  EXPECT_EQ(calls[3].kind, Kind::PauseAll);
  EXPECT_EQ(calls[4].kind, Kind::ResumeAll);
  EXPECT_EQ(calls[5].kind, Kind::StopAll);
  EXPECT_EQ(calls[6].audioId, again);
}

TEST_F(AudioEngineTest, MissingFileGivesTheInvalidIdAndOneLogLine) {
  eng::LogCapture log;
  int id = audio.play2d("Music/Speaker/thai/Car.mp3");
  EXPECT_EQ(id, AudioEngine::kInvalidAudioId);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("Music/Speaker/thai/Car.mp3"), std::string::npos);
  // The engine gives up at the file lookup, so no play is recorded.
  EXPECT_TRUE(recording->plays().empty());
  audio.stop(id);  // harmless
  EXPECT_FALSE(audio.isPlaying(id));
}

TEST_F(AudioEngineTest, UndecodableFileGivesTheInvalidId) {
  // The file does exist, so the failure comes from the backend and not from the lookup.
  recording->failToDecode("Music/click.mp3");
  eng::LogCapture log;
  EXPECT_EQ(audio.play2d("Music/click.mp3"), AudioEngine::kInvalidAudioId);
  EXPECT_EQ(log.count("cannot decode"), 1);
}

TEST_F(AudioEngineTest, VolumeZeroStillPlaysAndOutOfRangeVolumesAreClamped) {
  int silent = audio.play2d("Music/click.mp3", false, 0.f);
  // Silence is not failure: volume 0 gets a real id and counts as playing.
  EXPECT_NE(silent, AudioEngine::kInvalidAudioId);
  EXPECT_TRUE(audio.isPlaying(silent));
  audio.play2d("Music/click.mp3", false, 1.5f);
  audio.play2d("Music/click.mp3", false, -2.f);
  // NaN compares false with every bound, so a plain min/max test can let it through; the engine
  // has to turn it into 0.
  audio.play2d("Music/click.mp3", false, std::nanf(""));
  auto plays = recording->plays();
  // The requested volumes 0, 1.5, -2 and NaN arrive as 0, 1, 0 and 0.
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_EQ(plays[0].volume, 0.f);
  EXPECT_EQ(plays[1].volume, 1.f);
  EXPECT_EQ(plays[2].volume, 0.f);
  EXPECT_EQ(plays[3].volume, 0.f);
}

TEST_F(AudioEngineTest, ContentPathsCannotLeaveTheAssetRoot) {
  eng::LogCapture log;
  EXPECT_EQ(audio.play2d("../../etc/passwd"), AudioEngine::kInvalidAudioId);
  EXPECT_EQ(log.count("refused path"), 1);
  // The refusal is the whole report; no missing-file line follows it.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(recording->plays().empty());
}

TEST_F(AudioEngineTest, IdsKeepCountingAcrossABackendChange) {
  int first = audio.play2d("Music/click.mp3", true);
  audio.setBackend(std::make_unique<RecordingAudioBackend>());
  int second = audio.play2d("Music/click.mp3", true);
  EXPECT_GT(second, first);
  EXPECT_TRUE(audio.isPlaying(second));
  // The ids are counted by the engine, not the backend. If a new backend began again at the first
  // id, `first` could name the new sound and this would be true.
  EXPECT_FALSE(audio.isPlaying(first));
}

}  // namespace
