#pragma once
// The ambulance game, in two stages of one scene each. The ambulance drives
// to a street where a stretcher waits; the child opens the rear door with
// the button on the roof, drags the stretcher into the ambulance, and the
// ambulance drives off while the street fades into the hospital. There the
// button opens the door again, the stretcher comes out and the child drags
// it to the hospital's door. In the first stage the panda, fallen from its
// tree, must first be dragged onto the stretcher. The first win opens the
// second stage as a new scene; the second win opens the end layer.
//
// The stage comes from AudioManager::iAmbulaneMode (1 is the second stage,
// anything else the first), which the game moves on.
//
// Set-up and the arrival are in Ambulance.cpp; the touches and the door
// button in AmbulanceTouch.cpp; the drive and the end of a stage in
// AmbulanceDrive.cpp; the scripted child in AmbulanceScript.cpp.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/ActionTimeline.h"
#include "engine/ui/Widget.h"
#include "game/app/SceneFactory.h"
#include "game/puzzle/ChildScript.h"

namespace eng {
class Event;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace eng

class Ambulance : public eng::Layer, public ScriptedGame {
 public:
  static eng::RefPtr<eng::Scene> createScene() { return SceneFactory::createScene<Ambulance>(); }
  static eng::RefPtr<Ambulance> create() { return SceneFactory::create<Ambulance>(); }

  static constexpr const char* kSceneFile = "res/GameSmallScene/%s.csb";
  static constexpr const char* kBackgroundName = "bG1_AMBULANCE";
  static constexpr int kRootTag = 310;
  static constexpr int kHeldZ = 102;
  static constexpr int kLoadedAmbulanceZ = 103;
  // Where a panda let go beside the stretcher sits down again (the street's
  // space), which is also where its fall from the tree ends.
  static constexpr eng::Vec2 kPandaSeat = {205.f, 303.f};
  // The rear door's x scale while it is shut.
  static constexpr float kDoorShut = 0.00001f;
  // From the win to the next stage or the end layer.
  static constexpr float kStageEndSeconds = 3.f;

  // The two stages, and what each one sets up.
  struct Stage {
    const char* street;
    const char* stretcher;
    const char* doorPicture;
    float startDelay;
    int driveDistance;
  };
  static const Stage& stageOf(int mode);

  void ambulanceGame();
  void actionBegin();
  void rotatewheel(eng::Node* node);
  void stopWheel(eng::Node* node);
  void createListener();
  void buttonListener(eng::Ref* sender, eng::ui::TouchEventType type);
  bool nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const;
  void isWin();
  void controlEndGame();
  void update(float dt) override;
  std::unique_ptr<ChildScript> createChildScript() override;

  // --- what the tests and the scripted child look at
  int getMode() const { return _mode; }
  int getPressCount() const { return _pressCount; }
  int getDriveState() const { return _driveState; }
  bool isDoorOpen() const { return _doorOpen; }
  bool isPandaDone() const { return _pandaDone; }
  bool isGameWon() const { return _gameWon; }
  // The touches are open (the ambulance has arrived at the street).
  bool isTouchOpen() const { return _touchOpen; }
  // The stretcher answers touches now.
  bool isPatientListening() const { return _patientListening; }
  eng::Node* getRoot() const { return _root; }
  eng::Sprite* getAmbulance() const { return _ambulance; }
  eng::Sprite* getPatient() const { return _patient; }
  eng::Node* getPatientIn() const { return _patientIn; }
  eng::Sprite* getRearDoor() const { return _rearDoor; }
  eng::Node* getPanda() const { return _panda; }
  eng::ui::Button* getButton() const { return _btnControl; }
  eng::Node* getStreet() const { return _street; }
  eng::Node* getHospital() const { return _hospital; }
  eng::Node* getHospitalDoor() const { return _hospitalDoor; }
  eng::Vec2 getPatientHome() const { return _patientHome; }

 private:
  friend class SceneFactory;
  Ambulance() = default;
  // False when the scene document or a node the play needs is missing.
  bool init();
  bool findNodes();
  eng::Node* rootChild(const char* path) const;
  void arrive();
  void openTouches();

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void dropPanda();
  void dropPatient();
  void loadPatient();
  void deliverPatient();
  void pausePatient();
  void resumePatient();
  void unload();
  void driveToHospital();
  void nextStage();

  eng::Size _visibleSize;
  eng::RefPtr<eng::Node> _root;  // the scene document, tag kRootTag
  eng::Sprite* _ambulance = nullptr;
  eng::Sprite* _patient = nullptr;
  eng::Node* _patientIn = nullptr;
  eng::Sprite* _rearDoor = nullptr;
  eng::Node* _panda = nullptr;
  eng::ui::Button* _btnControl = nullptr;
  eng::Vec2 _patientHome;
  int _driveDistance = 0;
  eng::Node* _street = nullptr;
  eng::Node* _hospital = nullptr;
  eng::Node* _hospitalHouse = nullptr;  // "Scene2/house3_5"
  eng::Node* _hospitalDoor = nullptr;   // its child "fireTruck_3_12"
  int _mode = 0;
  float _startDelay = 0.f;
  int _pressCount = 0;
  int _driveState = 0;  // 0 at the street, 1 loaded (the next frame drives), 2 on the way and at the hospital
  bool _doorOpen = false;
  bool _pandaDone = false;
  bool _gameWon = false;
  bool _touchOpen = false;
  bool _patientListening = false;
  eng::RefPtr<eng::EventListenerTouchOneByOne> _touchListener;
  eng::RefPtr<eng::ActionTimeline> _beginTimeline;  // the panda's fall, kept while it plays
};
