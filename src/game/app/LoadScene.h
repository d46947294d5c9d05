#pragma once
// The first scene: a loading picture whose bar fills in about a second.
// Halfway through it loads the shared sprite atlases, then it fades
// through white to the home scene. The child cannot skip it.

#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"

namespace eng::ui {
class LoadingBar;
}

class LoadScene : public eng::Scene {
 public:
  static eng::RefPtr<eng::Scene> createScene();
  static eng::RefPtr<LoadScene> create();

  // The percent after the last tick (tests).
  float getPercent() const;

 private:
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
