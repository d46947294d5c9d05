#pragma once
// A passenger game (the bus or the airplane) running in the headless
// harness with the real content.

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/support/GameFixture.h"
#include "harness/Harness.h"

class TransportFixture : public GameFixture {
 public:
  template <class Game>
  Game* open() {
    eng::RefPtr<eng::Scene> scene = Game::createScene();
    game().runScene(scene);
    for (const auto& child : scene->getChildren())
      if (auto* layer = dynamic_cast<Game*>(child.get())) return layer;
    ADD_FAILURE() << "the scene holds no game layer";
    return nullptr;
  }

  static eng::Vec2 centre(const eng::Node* node) { return harness::Harness::centreOf(node); }

  // Drags `guest` from its centre onto the centre of `target`.
  void dragOnto(const eng::Node* guest, const eng::Node* target) { game().dragNode(guest, centre(target)); }
  // A tap on the guest: down and up where it stands, with no move.
  void tapOn(const eng::Node* guest) { game().tapNode(guest); }
};
