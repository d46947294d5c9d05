#pragma once
// A running scene for widget tests: a clean director, pictures made in
// memory under file-like keys, touches by design coordinates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace eng::test {

class WidgetScene : public testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance()->reset();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
  }
  void TearDown() override {
    Director::getInstance()->reset();
    scene = nullptr;
  }

  // Registers a flat picture; documents and widgets then find it by `key`.
  static void addPicture(const std::string& key, int width, int height, Color4B color = {255, 255, 255, 255}) {
    TextureCache::getInstance()->addImage(Image(width, height, color), key);
  }

  static EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }
  void touchDown(Vec2 p) { dispatcher().handleTouchesBegan({1}, {p}); }
  void touchMove(Vec2 p) { dispatcher().handleTouchesMoved({1}, {p}); }
  void touchUp(Vec2 p) { dispatcher().handleTouchesEnded({1}, {p}); }
  // Down at `from`, `steps` moves to `to` with a frame between each, up at `to`.
  void drag(Vec2 from, Vec2 to, int steps = 5, float dt = 1.f / 60.f) {
    touchDown(from);
    for (int i = 1; i <= steps; ++i) {
      frames(1, dt);
      touchMove(Vec2::lerp(from, to, float(i) / float(steps)));
    }
    touchUp(to);
  }
  void frames(int count, float dt = 1.f / 60.f) {
    for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(dt);
  }

  // Records the touch events a widget reports.
  struct EventLog {
    std::vector<ui::TouchEventType> types;
    void attach(ui::Widget* widget) {
      widget->addTouchEventListener([this](Ref*, ui::TouchEventType type) { types.push_back(type); });
    }
  };

  RefPtr<Scene> scene;
};

}  // namespace eng::test
