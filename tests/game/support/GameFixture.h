#pragma once
// A fresh game for each test: the headless harness, the built asset root,
// an empty writable directory with its own settings database, the
// deployment settings of the asset root, a recording audio backend and
// the shared state at its start values.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "harness/Harness.h"

namespace eng {
class RecordingAudioBackend;
class KeyValueStore;
}  // namespace eng

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Resizes the pretend screen (must come before a scene is run).
  void useFrameSize(int width, int height);

  harness::Harness& game() { return *_harness; }
  eng::RecordingAudioBackend& audio() { return *_audio; }
  eng::KeyValueStore& settings();
  const std::filesystem::path& dataDir() const { return _dataDir; }

 private:
  std::unique_ptr<harness::Harness> _harness;
  eng::RecordingAudioBackend* _audio = nullptr;  // owned by the audio engine
  std::filesystem::path _dataDir;
};
