#pragma once
// The bus game: the school bus drives in to its stop, the child drags the
// three passengers onto the crossing by its door, the bus drives to school
// while the street scrolls, the passengers step out and the child drags
// them onto the school; then the bus leaves, bursts fall and the end layer
// follows. Arrival and boarding are in Bus.cpp; the drive, the school and
// the end in BusSchool.cpp.

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/app/SceneFactory.h"
#include "game/puzzle/ChildScript.h"
#include "game/games/EndBursts.h"

namespace eng {
class Event;
class Sprite;
class Touch;
}  // namespace eng

class Bus : public eng::Layer, public ScriptedGame {
 public:
  static eng::RefPtr<eng::Scene> createScene() { return SceneFactory::createScene<Bus>(); }
  static eng::RefPtr<Bus> create() { return SceneFactory::create<Bus>(); }

  static constexpr int kRootTag = 360;
  static constexpr int kGuestZ = 361;
  static constexpr int kHeldGuestZ = 362;
  static constexpr const char* kSceneFile = "res/GameSmallScene/%s.csb";
  // Where a passenger waits after the drive: this far left of its home.
  static constexpr float kSchoolSideShift = 300.f;
  // How far the door slides open (and back).
  static constexpr float kDoorSlide = 143.f;

  void truckGame();
  void setRotate() { _startWheels = true; }
  void wheelControl();
  void addListener();
  void gotoSchool();
  void newTouchEvent();
  bool nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const;
  void isWin();
  void update(float dt) override;
  // The scripted child's play (TransportScripts.h).
  std::unique_ptr<ChildScript> createChildScript() override;

  // --- what the tests and the scripted child look at
  int getRightCount() const { return _rightCount; }
  bool isTouchOn() const { return _touchOn; }
  bool isGameWon() const { return _gameWon; }
  bool isSchoolOpen() const { return _schoolOpen; }
  const std::vector<eng::Sprite*>& getGuests() const { return _listGuest; }
  const std::vector<eng::Vec2>& getGuestHomes() const { return _listGuestPos; }
  eng::Node* getRoot() const { return _root; }
  // Where passenger `tag` stands after the drive.
  eng::Vec2 schoolSideOf(int tag) const;
  eng::ParticleSystem* getParticle() const { return _particle; }
  const EndBursts& getEndBursts() const { return _endBursts; }

 private:
  friend class SceneFactory;
  Bus() = default;
  bool init();
  eng::Node* rootChild(const char* path) const;

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  // A touch taken away by the system: the passenger goes back to its place.
  void onTouchCancelled(eng::Touch* touch, eng::Event* event);
  void board(eng::Sprite* guest);
  bool onSchoolTouchBegan(eng::Touch* touch, eng::Event* event);
  void onSchoolTouchMoved(eng::Touch* touch, eng::Event* event);
  void onSchoolTouchEnded(eng::Touch* touch, eng::Event* event);
  void onSchoolTouchCancelled(eng::Touch* touch, eng::Event* event);
  bool claims(eng::Touch* touch, eng::Node* guest) const;
  void stepOut();
  void leaveSchool();
  void slideDoor(float by, const char* soundAfter);

  eng::RefPtr<eng::EventListenerTouchOneByOne> _touchListener;
  eng::Size _visibleSize;
  int _rightCount = 0;
  bool _startWheels = false;
  bool _touchOn = false;
  bool _gameWon = false;
  bool _schoolOpen = false;
  std::vector<eng::Sprite*> _listWeel;
  std::vector<eng::Sprite*> _listGuest;
  std::vector<eng::Vec2> _listGuestPos;
  eng::RefPtr<eng::ParticleSystem> _particle;
  EndBursts _endBursts;  // the end bursts (the first and second burst of the celebration)
  eng::RefPtr<eng::Node> _root;  // the scene document, tag kRootTag
  eng::RefPtr<eng::EventListenerTouchOneByOne> _schoolListener;
};
