#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/audio/AudioManager.h"
#include "game/support/GameFixture.h"

namespace {

using EffectTest = GameFixture;

// Voice off still plays, at volume 0, so the id can be stopped as usual.
TEST_F(EffectTest, PlaysOnceAtTheEffectsVolumeWithAValidId) {
  for (float volume : {1.0f, 0.0f}) {
    AudioManager::volume = volume;
    const int id = AudioManager::playEffect("Music/click.mp3");
    ASSERT_FALSE(audio().plays().empty());
    const eng::RecordingAudioBackend::Call last = audio().plays().back();
    EXPECT_EQ(last.file, "Music/click.mp3");
    EXPECT_FALSE(last.loop);
    EXPECT_EQ(last.volume, volume);
    EXPECT_NE(id, -1);
    EXPECT_EQ(last.audioId, id);
  }
}

}  // namespace
