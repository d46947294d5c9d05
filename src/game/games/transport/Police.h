#pragma once
// The police chase, in three turns. One: the child taps the fox; the police
// car races in, the fox runs off and the view follows the car until the fox
// stops, scared. Two: the child rubs the car's rear door open, drags the fox
// into the car and taps the car, which drives to the police station. Three:
// the child rubs both doors open, the rabbit officer steps out with the fox
// and the child drags the pair into the station; the layer celebrates and
// the end layer follows. There is no losing end.
//
// The street, the car and the fox live on a world node under the layer, so
// the camera moves the world and the home button and the end layer stay put.
// Set-up and turn one are in Police.cpp, the doors and the drive in
// PoliceTurns.cpp, the station and the end in PoliceEnd.cpp.

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/SceneFactory.h"
#include "game/puzzle/ChildScript.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class Police : public eng::Layer, public ScriptedGame {
 public:
  static eng::RefPtr<eng::Scene> createScene();
  static eng::RefPtr<Police> create() { return SceneFactory::create<Police>(); }

  static constexpr const char* kSceneFile = "res/GameSmallScene/%s.csb";
  static constexpr int kRootTag = 340;
  static constexpr int kAreaZ = 10;
  static constexpr int kEscortZ = 100;
  static constexpr int kBurstZ = 500;
  // Both the car and the fox carry this tag: a fox dropped on the car with
  // the same tag is in.
  static constexpr int kCarryTag = 1;
  // Indexes into the touch areas.
  static constexpr int kFrontDoor = 0;
  static constexpr int kRearDoor = 1;
  static constexpr int kFoxArea = 2;

  // Builds the picture; false without the scene document.
  bool policeGame();
  void addListener() { _touchOn = true; }
  void isTurn() { _carArrived = true; }
  void skinScare();
  void afterTurn2();
  void isTurn3On();
  void sendThefToPoliceHose();
  bool nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const;
  void isWin();
  void ranEndParticle();
  void controlEndGame();
  void update(float dt) override;
  std::unique_ptr<ChildScript> createChildScript() override;

  // --- what the tests and the scripted child look at
  bool isTouchOn() const { return _touchOn; }
  bool isGameWon() const { return _gameWon; }
  bool isCarArrived() const { return _carArrived; }
  bool isTurn3() const { return _turn3On; }
  bool isRearDoorOpen() const { return _rearDoorOpen; }
  bool isFrontDoorOpen() const { return _frontDoorOpen; }
  int getCarTapped() const { return _carTapped; }
  eng::Node* getRoot() const { return _root; }
  eng::Node* getWorld() const { return _world; }
  eng::Sprite* getArea(int index) const { return _listHit[static_cast<size_t>(index)].get(); }
  eng::SkeletonAnimation* getPoliceCar() const { return _policeCar; }
  eng::SkeletonAnimation* getFox() const { return _fox; }
  eng::SkeletonAnimation* getRabbitFox() const { return _rabbitFox; }
  eng::Sprite* getEscort() const { return _escort; }
  eng::Node* getCarButton() const;
  eng::Vec2 getStagePos() const { return _stagePos; }

 private:
  friend class SceneFactory;
  Police() = default;
  // False when the scene document cannot be read: there is no game to play.
  bool init();
  eng::Node* rootChild(const char* name) const;
  void buildSkeletons();
  void buildAreas();
  eng::RefPtr<eng::Sprite> makeArea() const;
  eng::Vec2 carStart() const;

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void startChase(eng::Node* foxArea);
  void openRearDoorTurnTwo();
  void openDoorTurnThree(eng::Touch* touch);
  void dropFox(eng::Node* foxArea);
  // The invisible button over the car; `onTap` runs once per arming.
  void makeCarButton(void (Police::*onTap)());
  void driveToStation();
  void driveOff();
  void openArrow(const char* name, eng::Node* area);
  void stepOut();
  void finalDrop();

  eng::RefPtr<eng::EventListenerTouchOneByOne> _touchListener;
  eng::Size _visibleSize;
  int _carTapped = 0;
  int _policeSoundId = -1;
  int _thiefSoundId = -1;
  eng::Vec2 _foxReturnPos;
  eng::Vec2 _stagePos;
  bool _touchOn = false;
  bool _gameWon = false;
  bool _carArrived = false;
  bool _turn3On = false;
  bool _rearDoorOpen = false;
  bool _frontDoorOpen = false;
  bool _doorsOpen = false;
  // The touch areas: the front door, the rear door (which carries the car)
  // and the fox's carrier.
  std::vector<eng::RefPtr<eng::Sprite>> _listHit;
  eng::RefPtr<eng::ParticleSystem> _particle;
  eng::RefPtr<eng::ParticleSystem> _particle2;
  eng::RefPtr<eng::Node> _world;  // everything the camera moves
  eng::Node* _root = nullptr;     // the scene document, tag kRootTag, on the world
  eng::SkeletonAnimation* _policeCar = nullptr;
  eng::SkeletonAnimation* _fox = nullptr;
  eng::SkeletonAnimation* _rabbitFox = nullptr;
  eng::Sprite* _stage = nullptr;
  eng::Sprite* _escort = nullptr;
  eng::RefPtr<eng::EventListenerTouchOneByOne> _escortListener;
};
