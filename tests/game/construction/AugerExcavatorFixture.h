#pragma once
// The auger-excavator game on its packaged content, with the scripted
// child's own script to bring it to a stage and helpers that touch it as a
// child would.

#include <memory>
#include <string>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Director.h"
#include "game/games/construction/AugerExcavator.h"
#include "game/games/construction/AugerExcavatorChildScript.h"
#include "game/support/GameFixture.h"

class AugerExcavatorFixture : public GameFixture {
 protected:
  using Stage = AugerExcavator::Stage;

  void TearDown() override {
    _script.reset();
    _hands.reset();  // lifts its fingers while the dispatcher is there
    GameFixture::TearDown();
  }

  void openGame() {
    game().runScene(AugerExcavator::createScene());
    game().step();
    ASSERT_NE(auger(), nullptr);
    _hands = std::make_unique<ChildHands>();
    _script = std::make_unique<AugerExcavatorChildScript>(*auger());
  }

  AugerExcavator* auger() {
    for (const auto& child : game().runningScene()->getChildren())
      if (auto* layer = dynamic_cast<AugerExcavator*>(child.get())) return layer;
    return nullptr;
  }

  // Steps without touching until the game is in `stage` (at most `seconds`).
  bool waitFor(Stage stage, float seconds = 30.f) {
    for (float t = 0; t < seconds && auger()->stage() != stage; t += game().frameTime()) game().step();
    return auger()->stage() == stage;
  }

  // Plays as the scripted child until the game is in `stage`, and lifts
  // the child's finger.
  bool playUntil(Stage stage, float seconds = 150.f) {
    for (float t = 0; t < seconds && auger()->stage() != stage; t += game().frameTime()) {
      game().step();
      _script->update(game().frameTime(), *_hands);
    }
    _hands->releaseAll();
    return auger()->stage() == stage;
  }

  // Steps until the fruit listener is up and the first pest has landed.
  void playToGuarding() {
    ASSERT_TRUE(playUntil(Stage::Guarding));
    _script = std::make_unique<AugerExcavatorChildScript>(*auger());
  }

  static eng::Vec2 centre(const eng::Node* node) { return harness::Harness::centreOf(node); }

  int plays(const std::string& file) {
    int count = 0;
    for (const auto& call : audio().plays()) count += call.file == file;
    return count;
  }
  bool endLayerShown() { return game().runningScene()->findChildRecursive("btnNext") != nullptr; }

  std::unique_ptr<ChildHands> _hands;
  std::unique_ptr<AugerExcavatorChildScript> _script;
};
