#pragma once
// The first scene: a loading picture whose bar fills in about a second.
// Halfway through it loads the shared sprite atlases, then it fades
// through white to the home scene. The child cannot skip it.

#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"
#include "game/app/SceneFactory.h"

namespace eng::ui {
class LoadingBar;
}

class LoadScene : public eng::Scene {
 public:
  // nullptr when the loading document cannot be built (no content).
  static eng::RefPtr<eng::Scene> createScene() { return SceneFactory::createScene<LoadScene>(); }
  static eng::RefPtr<LoadScene> create() { return SceneFactory::create<LoadScene>(); }

  // The percent after the last tick (tests).
  float getPercent() const;

 private:
  friend class SceneFactory;
  LoadScene() = default;
  bool init();
  void tick();
  static void giveTextureKeyToEngine();
  static void loadSharedAtlases();

  eng::Size _visibleSize;
  eng::Node* _root = nullptr;
  eng::ui::LoadingBar* _loadingBar = nullptr;
  eng::Node* _marker = nullptr;
};
