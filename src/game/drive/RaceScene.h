#pragma once
// The street race of the car and the motorcycle: the vehicle just built is a
// physics body on two sprung wheels, driven along a long street with a brake
// and a gas pedal; a tap on it makes it jump. Candies are collected, crates
// fly off, bridges and blocks make the ground uneven. At the crossing the
// vehicle must wait for the green light or the police fox catches it; it is
// also lost when it overturns, and won at the finish flag.
//
// Creation, the vehicle and its suspension are in RaceScene.cpp; the street,
// its items and the parallax in RaceStreet.cpp; the pedals, driving, the
// jump, the per-frame rules and the endings in RaceRules.cpp.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/app/SceneFactory.h"
#include "game/drive/DriveKit.h"
#include "game/puzzle/ChildScript.h"

namespace eng {
class Event;
class PhysicsWorld;
class Sprite;
class Touch;
namespace ui {
class Button;
enum class TouchEventType;
}  // namespace ui
}  // namespace eng

class RaceScene : public eng::Layer, public ScriptedGame {
 public:
  // A scene with a physics world (gravity (0, -3000)) stepped only by the
  // layer, and one race layer for AudioManager::strVehicleChoose.
  // nullptr (logged) when its documents are missing or lack a node it needs.
  static eng::RefPtr<eng::Scene> createScene();
  static eng::RefPtr<RaceScene> create() { return SceneFactory::create<RaceScene>(); }

  void onEnter() override;
  void update(float dt) override;

  void btnTouchEvent(eng::Ref* sender, eng::ui::TouchEventType type);
  void changeRPM(float dt);
  void crollBg(float dt);
  void myUpdatePhysic(float dt);
  // The overlap test: a's bounding box carried into b's parent's space
  // against b's bounding box; touching edges count.
  bool nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const;

  std::unique_ptr<ChildScript> createChildScript() override;

  // Gravity of the race's world.
  static constexpr float kGravityY = -3000.f;
  // The body's own weight: gravity is off for it and this force pulls it
  // down at every step instead.
  static constexpr float kBodyWeight = 5000.f;
  // Where the street starts and items stand; x(i) = kSegmentLength * i + kFirstSegmentX.
  static constexpr int kSegmentCount = 20;
  static constexpr float kSegmentLength = 2000.f;
  static constexpr float kFirstSegmentX = 1334.f;
  static constexpr float kFlagX = 41000.f;
  // Action tags of the endings' moves, the crossing's sequences and blinking.
  static constexpr int kBlinkActionTag = 31;

  enum class Ending { None, Won, Caught, Overturned };

  // --- state the tests and the scripted child read
  eng::Node* getWorldLayer() const { return _worldLayer; }
  eng::Sprite* getTheBody() const { return _theBody; }
  const std::vector<eng::Sprite*>& getWheels() const { return _listWheel; }
  eng::ui::Button* getBrakeButton() const { return _btnBrake; }
  eng::ui::Button* getGasButton() const { return _btnGas; }
  eng::Node* getStopSign() const { return _stopSign; }
  eng::Node* getJumpArea() const { return _jumpArea; }
  bool isGreenLight() const { return _greenLight; }
  bool isLightChecked() const { return _lightChecked; }
  bool isNoticeShown() const { return _noticeShown; }
  bool isEnded() const { return _ended; }
  Ending getEnding() const { return _ending; }
  bool isBrakeHeld() const { return _brakeHeld; }
  bool isGasHeld() const { return _gasHeld; }
  int getWheelSpeed() const { return _wheelSpeed; }
  int getBgSpeed() const { return _bgSpeed; }
  int getZoom() const { return _zoom; }
  int getEngineSoundId() const { return _engineSoundId; }
  const std::vector<eng::Sprite*>& getCandies() const { return _listCandy; }
  const std::vector<eng::Sprite*>& getCrates() const { return _listBox; }
  const std::vector<eng::Sprite*>& getObstacles() const { return _listCnv; }
  const std::vector<eng::Sprite*>& getLights() const { return _listLight; }
  const std::string& getVehicle() const { return _vehicle; }
  // The vehicle's place along the street: its body's x in the world layer.
  float vehicleX() const;

 private:
  friend class SceneFactory;
  RaceScene() = default;
  bool init();

  // --- the vehicle (RaceScene.cpp)
  bool loadDocuments();
  void createVehicle();
  void createRider();
  void createVehicleBodies();
  // The suspension, joined where the wheels rest.
  void joinSuspension();

  // --- the street (RaceStreet.cpp)
  void addWallBehind();
  void createItemGame();
  void createCrossing();
  void createCandies();
  void createLift();
  eng::Sprite* addItem(const std::string& picture, eng::Vec2 position, int zOrder = 0);
  // A sprite with a body from the shape cache; mass 0 keeps the shapes'
  // own, lockRotation false keeps the file's rotation switch.
  eng::Sprite* addBodyItem(const std::string& picture, const std::string& body, eng::Vec2 position, float mass,
                           bool dynamic = true, bool lockRotation = true);
  // "Race/Item/Candy/0<kind>.png"
  static std::string candyPicture(int kind);
  eng::RefPtr<eng::Sprite> makeSkyStrip(float x) const;
  eng::RefPtr<eng::Sprite> makeHouseStrip(const std::string& picture, float x) const;
  // Moves a pair of strips left; one that has left the screen is replaced
  // by a new one made after the other.
  void scrollStrips(eng::Sprite*& first, eng::Sprite*& second, float shift, int zOrder,
                    const std::function<eng::RefPtr<eng::Sprite>(float x)>& makeNext);

  // --- the rules (RaceRules.cpp)
  void onJumpTouched();
  void checkCrossing();
  void startLightCycle();
  void checkCandies();
  void checkSpecialCandy();
  void checkCrates();
  void checkObstacles();
  void checkEndings();
  void catchAtRedLight();
  void endGame(Ending ending);
  void startEngineSound();
  void stopEngineSound();
  void setWheelsSpeed(float speed);
  void sparkleAt(eng::Vec2 worldPoint);

  std::string _vehicle;
  eng::Size _visibleSize;
  eng::PhysicsWorld* _world = nullptr;  // the scene's; set when the layer enters it
  int _zoom = 100;
  int _engineSoundId = -1;
  bool _canPlayBoxSound = true;
  bool _noticeShown = false;
  bool _lightChecked = false;
  bool _greenLight = false;
  bool _ended = false;
  Ending _ending = Ending::None;
  bool _suspensionJoined = false;
  float _riderScale = 1.f;
  int _riderZ = 1;
  int _candyKind = 1;
  int _bgSpeed = 0;
  int _driving = 1;
  float _physicsStep = 0.f;
  SmoothedPhysicsStep _smoothedStep;
  int _wheelSpeed = 0;
  bool _brakeHeld = false;
  bool _gasHeld = false;

  eng::Node* _worldLayer = nullptr;
  eng::Node* _controlLayer = nullptr;
  eng::Node* _vehicleNode = nullptr;
  eng::Sprite* _theBody = nullptr;
  eng::Node* _jumpArea = nullptr;
  eng::Node* _flagSensor = nullptr;
  eng::Node* _overturnSensor = nullptr;
  eng::Node* _stopSign = nullptr;
  eng::ui::Button* _btnBrake = nullptr;
  eng::ui::Button* _btnGas = nullptr;
  std::vector<eng::Sprite*> _listWheel;  // front, rear
  eng::Sprite* _bgFirst = nullptr;
  eng::Sprite* _bgSecond = nullptr;
  eng::Sprite* _houseFirst = nullptr;
  eng::Sprite* _houseSecond = nullptr;
  eng::Node* _street = nullptr;
  eng::Node* _noticeTrigger = nullptr;
  eng::Node* _lightTrigger = nullptr;
  eng::Sprite* _police = nullptr;
  eng::Sprite* _specialCandy = nullptr;
  eng::Node* _flag = nullptr;
  std::vector<eng::Sprite*> _listCandy;
  std::vector<eng::Sprite*> _listBox;
  std::vector<eng::Sprite*> _listBridge;
  std::vector<eng::Sprite*> _listLight;  // red, yellow, green
  std::vector<eng::Sprite*> _listCnv;
  // Crates and obstacles react once: the ones hit already.
  std::vector<const eng::Node*> _hitItems;
  eng::RefPtr<eng::ParticleSystem> _particle;
  eng::RefPtr<eng::EventListenerTouchOneByOne> _jumpListener;
};
