#pragma once
// The dump truck game, a journey in stages over a world that scrolls left:
// the wheel loader fills the truck with three scoops; the truck's button
// sends it to a stretch of road with obstacles, which the child drags onto
// the skips beside the road; the truck drives to a hole, a swipe up on its
// button tips the bed and the truck backs up dropping the load while two
// heaps of sand grow in the hole; a second stretch, a second hole, a second
// swipe; then bursts fall and the end layer follows.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/ActionTimeline.h"
#include "engine/ui/Widget.h"
#include "game/app/SceneFactory.h"
#include "game/games/construction/ConstructionScenery.h"
#include "game/games/construction/LoaderScoop.h"
#include "game/puzzle/ChildScript.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class DumpTruck : public eng::Layer, public ScriptedGame {
 public:
  static constexpr int kRootTag = 320;
  static constexpr int kScoops = 3;
  static constexpr int kFreeSpotTag = 777;
  // Obstacles of the first stretch, in the document's child order; the
  // rest lie on the second stretch.
  static constexpr int kFirstStretch = 5;
  static constexpr const char* kSceneFile = "res/GameSmallScene/DumpTruck.csb";
  static constexpr const char* kButtonName = "Button_1";
  static constexpr const char* kSpotName = "vatcan";
  static constexpr const char* kEngineLoop = "Music/DumpTruck/DumpTruckLoop.mp3";
  static constexpr const char* kStoneLoop = "Music/DumpTruck/dropStone.mp3";

  // The stages, in order: scooping, driving and clearing the first
  // stretch, waiting for the first swipe, the second stretch, waiting for
  // the second swipe, done.
  enum Turn { Scooping = 1, FirstStretch = 2, FirstSwipe = 3, SecondStretch = 4, SecondSwipe = 5, Done = 6 };

  // A scene with a physics world (the game adds no bodies to it) holding one layer.
  static eng::RefPtr<eng::Scene> createScene();
  static eng::RefPtr<DumpTruck> create() { return SceneFactory::create<DumpTruck>(); }

  // What the scripted child and the tests look at.
  int turn() const { return _turn; }
  // The obstacles that can be dragged now: those of the open stretch, while
  // the truck stands before it.
  bool isOpen(const eng::Node* obstacle) const;
  int placedCount() const { return _placedCount; }
  bool buttonPressed() const { return _buttonPressed; }
  bool driveButtonAnswers() const { return _driveButtonAnswers; }
  bool gameWon() const { return _gameWon; }
  // The truck stands at a hole and a swipe on its button tips the bed.
  bool swipeAwaited() const { return _turn == FirstSwipe || _turn == SecondSwipe; }
  const construction::LoaderScoop& scoop() const { return _scoop; }
  eng::Node* truckNode() const { return _truck; }
  eng::Node* truckButton() const;
  eng::Node* worldNode() const { return _nodeBg; }
  const std::vector<eng::Node*>& obstacles() const { return _listObstacle; }
  const std::vector<eng::Node*>& places() const { return _listPlace; }
  // The stretch (0 or 1) an obstacle or a spot belongs to.
  int stretchOf(const eng::Node* node) const;

  void update(float dt) override;
  std::unique_ptr<ChildScript> createChildScript() override;

 private:
  friend class SceneFactory;
  DumpTruck() = default;
  bool init();

  bool dumpTruckGame();
  void activeTurn2();
  void addEvent();
  void btnTouchEvent(eng::Ref* sender, eng::ui::TouchEventType type);
  void drive();
  void dump();
  void afterDump();
  void addListenerToVatCan();
  void gotoHole1();
  void gotoHole2();
  void activeTurn3();
  // The truck drives by `dx` while the world scrolls a screen's stretch on.
  void driveOn(float dx, std::function<void()> arrived);
  void setRotate();
  void disableRotate();
  void createGuiMove(eng::Node* node);
  void isWin();
  void ranEndParticle();
  void controlEndGame();

  // Obstacles onto the spots (DumpTruckClearing.cpp).
  bool onObstacleBegan(eng::Touch* touch, eng::Event* event);
  void onObstacleMoved(eng::Touch* touch, eng::Event* event);
  void onObstacleEnded(eng::Touch* touch, eng::Event* event);
  void place(eng::Node* obstacle, eng::Node* spot);
  void openStretch(int stretch);

  eng::Node* need(eng::Node* parent, const std::string& name) const;

  eng::Size _visibleSize;
  int _wheelAngle = 150;
  int _turn = Scooping;
  bool _startWheels = false;
  bool _buttonPressed = false;
  bool _driveButtonAnswers = false;
  bool _gameWon = false;
  construction::LoopedSound _truckSound;
  int _placedCount = 0;
  construction::LoopedSound _stoneSound;
  // The stretch whose obstacles are taken now (-1: none), and how many of
  // its obstacles are placed.
  int _openStretch = -1;
  int _placedInStretch = 0;
  eng::Vec2 _homePos;
  std::vector<eng::Node*> _listWeel;
  std::vector<eng::Node*> _otherWheels;  // the drawing's third wheel
  eng::ParticleSystem* _dust = nullptr;
  eng::RefPtr<eng::ParticleSystem> _particle;
  eng::RefPtr<eng::ParticleSystem> _particle2;
  eng::RefPtr<eng::ParticleSystem> _emitter;
  eng::RefPtr<eng::ActionTimeline> _timeline;
  eng::RefPtr<eng::EventListenerTouchOneByOne> _obstacleListener;
  construction::ScrollingStrip _strip;
  construction::LoaderScoop _scoop;
  eng::Node* _root = nullptr;
  eng::Node* _nodeBg = nullptr;
  eng::Node* _truck = nullptr;
  eng::Node* _bed = nullptr;
  eng::Node* _load = nullptr;
  std::vector<eng::Node*> _listObstacle;
  std::vector<eng::Node*> _listPlace;
};
