#pragma once
// The loader game: a wheel loader drives in and stops on a bank above a
// dump truck; each tap on it scoops a bucket of sand into the truck while a
// board counts up to a target drawn at random (3 to 9). When the truck is
// full it pulses, its button sends it away, bursts fall and the end layer
// follows.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/app/SceneFactory.h"
#include "game/games/construction/ConstructionScenery.h"
#include "game/games/construction/LoaderScoop.h"
#include "game/puzzle/ChildScript.h"

class Loader : public eng::Layer, public ScriptedGame {
 public:
  static constexpr int kRootTag = 320;
  static constexpr int kMinTarget = 3;
  static constexpr int kMaxTarget = 9;
  static constexpr const char* kSceneFile = "res/GameSmallScene/Loader.csb";
  static constexpr const char* kButtonName = "Button_1";

  enum class Phase { Arriving, Scooping, Full, Leaving, Ended };

  // A scene with a physics world (the game adds no bodies to it) holding one layer.
  static eng::RefPtr<eng::Scene> createScene();
  static eng::RefPtr<Loader> create() { return SceneFactory::create<Loader>(); }

  // What the scripted child and the tests look at. Full lasts from the
  // last scoop until the truck's button is pressed; the button answers
  // from 0.2 s after the win.
  Phase phase() const { return _phase == Phase::Arriving && _scoop.arrived() ? Phase::Scooping : _phase; }
  const construction::LoaderScoop& scoop() const { return _scoop; }
  eng::Node* truckNode() const { return _truck; }
  eng::Node* truckButton() const;
  bool buttonPressed() const { return _buttonPressed; }
  bool gameWon() const { return _gameWon; }

  void update(float dt) override;
  std::unique_ptr<ChildScript> createChildScript() override;

 private:
  friend class SceneFactory;
  Loader() = default;
  bool init();

  bool loaderGame();
  void setRotate();
  void isWin();
  void addEvent();
  void btnTouchEvent(eng::Ref* sender, eng::ui::TouchEventType type);
  void ranEndParticle();
  void controlEndGame();

  eng::Size _visibleSize;
  bool _startWheels = false;
  bool _buttonPressed = false;
  bool _gameWon = false;
  Phase _phase = Phase::Arriving;
  std::vector<eng::Node*> _listWeel;
  // The drawing's third wheel, which turns with the two the game names.
  std::vector<eng::Node*> _otherWheels;
  eng::RefPtr<eng::ParticleSystem> _particle;
  eng::RefPtr<eng::ParticleSystem> _particle2;
  construction::ScrollingStrip _strip;
  construction::LoaderScoop _scoop;

  eng::Node* _root = nullptr;
  eng::Node* _truck = nullptr;  // "SandTruck1_5"
};
