#pragma once
// A running scene with one layer to put hints on, a settings store of its
// own in a temporary writable path, and the director's clock.

#include <gtest/gtest.h>

#include <string>

#include "../../engine/platform/TempDirectory.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "harness/Harness.h"

class HintFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::FileUtils::getInstance()->setWritablePath(_dir.path());
    eng::KeyValueStore::destroyInstance();
    scene = eng::Scene::create();
    layer = eng::Layer::create();
    scene->addChild(layer);
    harness.runScene(scene);
    harness.step();
  }
  void TearDown() override {
    eng::KeyValueStore::destroyInstance();
    eng::FileUtils::getInstance()->reset();
  }

  static AudioManager* hints() { return AudioManager::getInstance(); }

  // Actions started between frames count their time from the end of the
  // next frame; this runs that frame, so that later times are the hint's own.
  void startClock() { harness.step(); }

  int handsNamed(const std::string& name) const {
    int count = 0;
    for (const auto& child : layer->getChildren())
      if (child->getName() == name) ++count;
    return count;
  }

  harness::Harness harness;
  eng::RefPtr<eng::Scene> scene;
  eng::RefPtr<eng::Layer> layer;

 private:
  eng::test::TempDirectory _dir;
};
