#pragma once
// The first mini-crane game, three levels in a row: a car crashes into a
// ditch, an SOS button brings the crane, and the child holds the joystick
// to lower the hook onto the car and again to winch it up. Each level is a
// new scene; after the third the end layer follows.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/app/SceneFactory.h"
#include "game/puzzle/ChildScript.h"

class MiniCrane : public eng::Layer, public ScriptedGame {
 public:
  enum Stage { Crash = 0, Lowering = 1, Lifting = 2, Done = 4 };
  static constexpr float kLowerStep = 5.f;   // rope per frame while the hook goes down
  static constexpr float kRaiseStep = 5.f;   // rope per frame while it winds up
  static constexpr float kSinkStep = 15.f;   // rope per frame while a let-go car sinks
  static constexpr float kLiftedLength = 140.f;
  // The hook goes no lower than this, car or not.
  static constexpr float kRopeLimit = 520.f;

  static eng::RefPtr<eng::Scene> createScene() { return SceneFactory::createScene<MiniCrane>(); }
  static eng::RefPtr<MiniCrane> create() { return SceneFactory::create<MiniCrane>(); }
  // The scene from the puzzle: the levels start again from the first.
  static eng::RefPtr<eng::Scene> createSceneFromPuzzle();

  struct Level {
    const char* name;
    int nextMode;
    float rabbitScale;
    float rabbitX;
  };
  // The level of a mode on entry (0, 1 or 2).
  static const Level& levelOfMode(int mode);

  // What the scripted child and the tests look at.
  int stage() const { return _stage; }
  float ropeLength() const { return _ropeLength; }
  const std::string& level() const { return _level; }
  eng::ui::Joystick* joystick() const { return _joystick.get(); }
  eng::ui::Button* sosButton() const { return _btnSOS; }
  eng::Node* hangingCar() const { return _hangingCar; }

  void update(float dt) override;
  std::unique_ptr<ChildScript> createChildScript() override;

 private:
  friend class SceneFactory;
  MiniCrane() = default;
  bool init();

  bool miniCraneGame();
  void animBegin();
  void addRabbits();
  void onSOS(eng::ui::TouchEventType type);
  void onJoystick(eng::ui::TouchEventType type);
  void addRopeHeight(float dt);
  void reduceRopeHeight(float dt);
  void hookTheCar();
  void winGame();
  void nextLevel();

  eng::Size _visibleSize;
  std::string _level;
  float _ropeLength = 89.f;
  // The length at which the hook took the car: a let-go car sinks back to
  // it and rests there, still on the hook.
  float _hookedLength = 0.f;
  bool _accidentSeen = false;
  int _stage = Crash;
  float _rabbitScale = 1.f, _rabbitX = 0.f;
  int _sound = -1;
  std::vector<std::string> _liftedParts;
  eng::RefPtr<eng::ActionTimeline> _timeline;
  eng::RefPtr<eng::Node> _world, _ui;
  eng::RefPtr<eng::ui::Joystick> _joystick;
  eng::Node* _root = nullptr;
  eng::Node* _crane = nullptr;
  eng::Node* _car = nullptr;
  eng::Node* _carDone = nullptr;
  eng::Node* _hangingCar = nullptr;
  eng::Node* _stone = nullptr;
  eng::Node* _rope = nullptr;
  eng::Node* _hook = nullptr;
  eng::Node* _carRing = nullptr;
  eng::ui::Button* _btnSOS = nullptr;
};
