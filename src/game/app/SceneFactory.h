#pragma once
// How every scene of the game is made: a layer is constructed, builds
// itself in init(), and is wrapped in a scene. A layer whose init() fails
// (its document is missing, its content is broken) gives nullptr, and so
// does the scene around it, so callers can stay where they are or, for
// the first scene, stop with a clear message.
//
//   class Truck : public eng::Layer {
//    public:
//     static eng::RefPtr<eng::Scene> createScene() { return SceneFactory::createScene<Truck>(); }
//     static eng::RefPtr<Truck> create() { return SceneFactory::create<Truck>(); }
//    private:
//     friend class SceneFactory;
//     Truck() = default;
//     bool init();
//   };

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

class SceneFactory {
 public:
  // A new layer built by its init(); nullptr when init() fails.
  template <class Layer>
  static eng::RefPtr<Layer> create() {
    eng::RefPtr<Layer> layer(new Layer());
    if (!layer->init()) return nullptr;
    return layer;
  }

  // `scene` (a plain scene unless the layer needs another, e.g. one with a
  // physics world) holding one new layer; nullptr when the layer failed.
  template <class Layer>
  static eng::RefPtr<eng::Scene> createScene(eng::RefPtr<eng::Scene> scene = eng::Scene::create()) {
    eng::RefPtr<Layer> layer = Layer::create();
    if (!layer) return nullptr;
    scene->addChild(layer);
    return scene;
  }

  // Replaces the running scene with `next` through a fade; with no scene
  // (it could not be built) the running one stays, with a log line naming
  // `what`. True when the change was asked for.
  static bool replaceScene(const eng::RefPtr<eng::Scene>& next, float fadeSeconds, eng::Color3B fadeColor,
                           const std::string& what) {
    return change(next, fadeSeconds, fadeColor, what, false);
  }
  // The same as the running scene's last change (leaving for home): later
  // requests until it has gone are dropped (Director::replaceSceneFinal).
  static bool replaceSceneFinal(const eng::RefPtr<eng::Scene>& next, float fadeSeconds, eng::Color3B fadeColor,
                                const std::string& what) {
    return change(next, fadeSeconds, fadeColor, what, true);
  }

 private:
  static bool change(const eng::RefPtr<eng::Scene>& next, float fadeSeconds, eng::Color3B fadeColor,
                     const std::string& what, bool final) {
    if (!next) {
      eng::log("%s could not be built; the scene stays", what.c_str());
      return false;
    }
    eng::Director* director = eng::Director::getInstance();
    if (final)
      director->replaceSceneFinal(next, fadeSeconds, fadeColor);
    else
      director->replaceScene(next, fadeSeconds, fadeColor);
    return true;
  }
};
