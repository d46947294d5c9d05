#pragma once
// The submarine game on its packaged content, with helpers that steer it
// and answer its quiz as a child would, through touches at the nodes'
// places on screen.

#include <string>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Submarine.h"
#include "game/games/transport/SubmarineScript.h"
#include "game/support/GameFixture.h"

class SubmarineFixture : public GameFixture {
 protected:
  // Opens the game with "RANDOM_MODE" as stored (none when `mode` < -99).
  void openSubmarine(int mode = 0) {
    if (mode > -100) {
      settings().setInt(Submarine::kModeKey, mode);
      settings().flush();
    }
    AudioManager::strVehicleChoose = "Submarine";
    eng::RefPtr<eng::Scene> scene = Submarine::createScene();
    ASSERT_TRUE(scene);
    game().runScene(scene);
    game().step();
    ASSERT_NE(sub(), nullptr);
  }

  Submarine* sub() { return SubmarineScript::submarineOf(game().runningScene()); }
  eng::Sprite* box(int i) { return sub()->boxes()[static_cast<size_t>(i)]; }
  static eng::Vec2 centre(const eng::Node* node) { return harness::Harness::centreOf(node); }

  // Puts the submarine over the box; the next frames find them touching.
  void driveOnto(const eng::Node* target) { sub()->submarine()->setPosition(target->getPosition()); }
  // Touches the box and waits for its quiz to have slid in.
  void openQuizAt(int i) {
    driveOnto(box(i));
    game().step();
    game().step();
    ASSERT_TRUE(sub()->isQuizOut());
    game().advance(0.6f);
  }
  void answerRight() { game().tap(SubmarineScript::matchingAnswerAt(*sub())); }
  void answerWrong() {
    const auto& answers = sub()->answers();
    for (size_t i = 1; i < answers.size(); ++i)
      if (answers[i]->getTag() != answers[0]->getTag()) {
        game().tap(centre(answers[i]));
        return;
      }
    FAIL() << "every picture is the right one";
  }

  // The joystick held at its centre plus `pull`.
  void holdStick(eng::Vec2 pull) {
    const eng::Vec2 at = centre(sub()->joystick());
    game().touchDown(at, kStickFinger);
    game().touchMove(at + pull, kStickFinger);
  }
  void releaseStick(eng::Vec2 pull) { game().touchUp(centre(sub()->joystick()) + pull, kStickFinger); }

  bool endLayerShown() {
    for (const auto& child : sub()->getChildren())
      if (child->getChildByName("bgBlack")) return true;
    return false;
  }
  int playsOf(const std::string& file) {
    int count = 0;
    for (const auto& call : audio().plays()) count += call.file == file;
    return count;
  }

  static constexpr int kStickFinger = 3;
};
