#pragma once
// The first scene: a loading picture whose bar fills in about a second.
// From halfway it loads the shared sprite atlases, one per tick, then
// prepares the home scene a piece per frame (its pictures and skeletons,
// ChooseScenePreload), so no frame of the bar freezes; at 100 it fades
// through white to the home scene. The child cannot skip it.

#include <cstdint>
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"
#include "game/app/SceneFactory.h"

namespace eng::ui {
class LoadingBar;
}

class ChooseScenePreload;

class LoadScene : public eng::Scene {
 public:
  // nullptr when the loading document cannot be built (no content).
  static eng::RefPtr<eng::Scene> createScene() { return SceneFactory::createScene<LoadScene>(); }
  static eng::RefPtr<LoadScene> create() { return SceneFactory::create<LoadScene>(); }

  // The percent after the last tick (tests).
  float getPercent() const;

 private:
  friend class SceneFactory;
  LoadScene();
  ~LoadScene() override;
  bool init();
  void tick();
  // The loading work of tick `percent`: nothing before halfway, then one
  // shared atlas per tick, then the home scene's pieces, one per frame.
  void loadPiece(int percent);
  static void giveTextureKeyToEngine();

  eng::Size _visibleSize;
  eng::Node* _root = nullptr;
  eng::ui::LoadingBar* _loadingBar = nullptr;
  eng::Node* _marker = nullptr;
  std::unique_ptr<ChooseScenePreload> _homePreload;
  uint64_t _lastPieceFrame = ~uint64_t{0};
};
