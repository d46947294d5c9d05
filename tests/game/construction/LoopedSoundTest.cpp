#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "game/games/construction/ConstructionScenery.h"
#include "game/support/GameFixture.h"

namespace {

using LoopedSoundTest = GameFixture;

int loopsPlaying(eng::RecordingAudioBackend& audio, const std::string& file) {
  int playing = 0;
  for (const auto& call : audio.plays()) playing += call.file == file && call.loop && audio.isPlaying(call.audioId);
  return playing;
}

// A drive started before the last one ended (its stop never came) leaves
// one engine playing, and the last stop silences it.
TEST_F(LoopedSoundTest, AStartStopsTheLoopStartedBefore) {
  const std::string engine = "Music/DumpTruck/DumpTruckLoop.mp3";
  construction::LoopedSound sound;
  sound.start(engine, 1.f);
  sound.start(engine, 1.f);
  sound.start(engine, 0.5f);
  EXPECT_EQ(loopsPlaying(audio(), engine), 1);
  EXPECT_TRUE(sound.isStarted());
  sound.stop();
  sound.stop();
  EXPECT_EQ(loopsPlaying(audio(), engine), 0);
  EXPECT_FALSE(sound.isStarted());
  EXPECT_EQ(audio().plays().size(), 3u);
}

}  // namespace
