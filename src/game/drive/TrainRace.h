#pragma once
// The train ride: the locomotive and two cars on ten sprung, geared wheels
// run on an endless track while the child holds the drive button. Three
// stations: four passengers board at the first (dragged onto their cars),
// the ducks leave at the second and the monkeys at the third (their seats
// dragged onto the blinking silhouettes). Between stations a gift
// character walks to the locomotive while the button is held and leaves a
// prize on it; later candy rains from two clouds. The ride ends with the
// end layer half a second after the 31st landscape strip.
//
// Creation, the bodies and the suspension are in TrainRace.cpp; the track,
// the strips and their events in TrainTrack.cpp; the stations in
// TrainStations.cpp; driving, the gifts, the rain and the end in
// TrainRide.cpp.

#include <cstdint>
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

class TrainRace : public eng::Layer, public ScriptedGame {
 public:
  // A scene with a physics world (gravity (0, -3000)) stepped only by the
  // layer, and one train layer. nullptr (logged) when its documents are
  // missing or lack a node the ride needs.
  static eng::RefPtr<eng::Scene> createScene();
  static eng::RefPtr<TrainRace> create() { return SceneFactory::create<TrainRace>(); }

  void onEnter() override;
  void update(float dt) override;

  // The drive button, before and after the second station's passengers
  // have left (they arm the first and the second gift).
  void btnTouchEvent(eng::Ref* sender, eng::ui::TouchEventType type);
  void btnTouchEvent2(eng::Ref* sender, eng::ui::TouchEventType type);
  void changeRPM(float dt);
  void crollBg(float dt);
  void updateRoad(float dt);
  void myUpdatePhysic(float dt);
  bool nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const;

  std::unique_ptr<ChildScript> createChildScript() override;

  static constexpr float kGravityY = -3000.f;
  static constexpr float kSegmentWidth = 4002.f;
  static constexpr float kTrackY = -300.f;
  static constexpr int kTopWheelSpeed = -25;
  // The strips that set off the events of the ride.
  static constexpr int kStation2Strip = 17;
  static constexpr int kStation3Strip = 22;
  static constexpr int kRainStartStrip = 25;
  static constexpr int kRainStopStrip = 29;
  static constexpr int kLastStationStrip = 30;
  static constexpr int kEndStrip = 31;
  static constexpr int kPassengerCount = 4;
  // The track's collision category: the wheels run on it, the cars' boxes
  // pass over it (a dip would catch their overhanging ends).
  static constexpr uint32_t kTrackCategory = 1u << 1;

  // Where the ride stands, for the tests and the scripted child.
  enum class Stop { None, Station1, Station2, Station3 };

  eng::Node* getWorldLayer() const { return _worldLayer; }
  eng::Node* getTrain() const { return _train; }
  eng::Sprite* getLocomotive() const { return _locomotive; }
  eng::Sprite* getCarMonkey() const { return _carMonkey; }
  eng::Sprite* getCarDuck() const { return _carDuck; }
  const std::vector<eng::Sprite*>& getWheels() const { return _listWheel; }
  eng::ui::Button* getGoButton() const { return _btnGo; }
  eng::ui::Button* getHornButton() const { return _btnHorn; }
  eng::Sprite* getStation() const { return _station; }
  const std::vector<eng::Sprite*>& getPassengers() const { return _listPassenger; }
  // A passenger's place on the platform, in the station's own space.
  eng::Vec2 getPassengerPlace(int index) const { return _listPassengerPos[static_cast<size_t>(index)]; }
  eng::Sprite* getBgFirst() const { return _bgFirst; }
  eng::Sprite* getBgSecond() const { return _bgSecond; }
  Stop getStop() const { return _stop; }
  bool isGoHeld() const { return _goHeld; }
  // The train stands braked at a station (the drive button does nothing).
  bool isStanding() const { return _standing; }
  bool isEnded() const { return _trainEnded; }
  bool isRaining() const { return _raining; }
  bool hasBoarded() const { return _passengersBoarded; }
  bool isStationReached(int station) const { return _stationReached[static_cast<size_t>(station)]; }
  int getBoardedCount() const { return _boardedCount; }
  int getLeftCount() const { return _leftCount; }
  int getStripCount() const { return _stripCount; }
  int getCurveChance() const { return _curveChance; }
  int getWheelSpeed() const { return _wheelSpeed; }
  int getPrizeIndex() const { return _prizeIndex; }
  int getEngineSoundId() const { return _engineSoundId; }
  bool isGiftGiven(int gift) const { return _giftGiven[static_cast<size_t>(gift)]; }
  // The seats of a car ("duck", "duck_0" on the duck car; "monkey",
  // "monkey_0" on the monkey car); nullptr for another name.
  eng::Sprite* seat(const std::string& name) const;
  // The seat's place and scale on its car when no one drags it.
  eng::Vec2 seatPlace(const std::string& name) const;
  // Whether a station's silhouette has got its passenger back.
  bool isSilhouetteFilled(int passenger) const { return _silhouetteFilled[static_cast<size_t>(passenger)]; }
  // The locomotive's front, in the world layer.
  float locomotiveFrontX() const;
  // The x a station's marker stands at, in the world layer.
  float markerX(int station) const;

  // The next prize after `first`: always another one (1 to 4).
  static int nextPrize(int first) { return first == 4 ? 3 : first + 1; }

 private:
  friend class SceneFactory;
  TrainRace() = default;
  bool init();

  // --- creation (TrainRace.cpp)
  bool loadDocuments();
  void createBodyDad();
  void createWheels();
  void addWallBehind();
  void joinSuspension();

  // --- the track and the strips (TrainTrack.cpp)
  void createRoad();
  eng::RefPtr<eng::Node> makeSegment(bool curved, float x);
  void addTrackPiece(eng::Node* segment, const std::string& picture, const std::string& body, eng::Vec2 at,
                     int zOrder, int groundKind);
  eng::RefPtr<eng::Sprite> makeStrip(int index, float x);
  void onStripPassed();
  void showStation(int index);
  void hidePassengers(int first, int second);
  void placeMarkers();

  // --- the stations (TrainStations.cpp)
  void createCustomer();
  void giveCusTurn1();
  void giveCusTurn2();
  void stopAtStation();
  void leaveStation();
  void addPassengerListener(eng::Sprite* passenger);
  bool onPassengerBegan(eng::Sprite* passenger, eng::Touch* touch);
  void onPassengerMoved(eng::Sprite* passenger, eng::Touch* touch);
  void onPassengerEnded(eng::Sprite* passenger);
  void board(eng::Sprite* passenger, eng::Sprite* car);
  void addSeatListeners();
  bool onSeatBegan(eng::Sprite* seat, eng::Touch* touch);
  void onSeatMoved(eng::Sprite* seat, eng::Touch* touch);
  void onSeatEnded(eng::Sprite* seat);
  void seatBack(eng::Sprite* seat);
  void blinkSilhouettes(int first, int second);
  void fillSilhouette(int passenger);
  void allGotOff();
  void createParticle(eng::Vec2 worldPosition);

  // --- the ride (TrainRide.cpp)
  void onGoButton(eng::ui::TouchEventType type, int gift);
  void startEngineSound();
  void stopEngineSound();
  void checkStations();
  void checkGifts();
  // Plays a gift character's frames: type 2 walks (frames 1, 2, for ever,
  // and the character walks to the locomotive), type 3 gives (4, 5, 6).
  void hitCandy(eng::Sprite* sprite, const std::string& name, float delay, int type);
  void giveGift(int gift);
  void armGift(int gift);
  void rainCandy();
  void stopRain();
  void createAutoCandy(float dt);
  void endRide();

  eng::Size _visibleSize;
  eng::PhysicsWorld* _world = nullptr;  // the scene's; set when the layer enters it
  bool _suspensionJoined = false;
  bool _standing = false;
  SmoothedPhysicsStep _smoothedStep;
  float _physicsStep = 0.f;
  int _engineSoundId = -1;
  bool _goHeld = false;
  int _wheelSpeed = 0;
  int _stripIndex = 2;
  int _stripCount = 2;
  int _curveChance = 0;
  bool _newestStraight = true;
  int _boardedCount = 0;
  int _leftCount = 0;
  int _prizeIndex = 1;
  bool _trainEnded = false;
  bool _raining = false;
  Stop _stop = Stop::None;
  int _stationShown = -1;  // the house the station shows: 0 to 3
  bool _stationReached[3] = {false, false, false};
  bool _leaving = false;
  bool _passengersBoarded = false;
  bool _giftArmed[2] = {false, false};
  bool _giftGiven[2] = {false, false};
  bool _silhouetteFilled[kPassengerCount] = {false, false, false, false};

  eng::Node* _worldLayer = nullptr;
  eng::Node* _controlLayer = nullptr;
  eng::Node* _train = nullptr;
  eng::Node* _theBody = nullptr;
  eng::Sprite* _carMonkey = nullptr;
  eng::Sprite* _carDuck = nullptr;
  eng::Sprite* _locomotive = nullptr;
  std::vector<eng::Sprite*> _listWheel;  // wheel 1 to wheel 10
  eng::ui::Button* _btnHorn = nullptr;
  eng::ui::Button* _btnGo = nullptr;
  eng::Node* _cloudLeft = nullptr;   // "cloud_1_0"
  eng::Node* _cloudRight = nullptr;  // "cloud_1", the candies fall from it
  eng::Sprite* _gifts[2] = {nullptr, nullptr};  // "spCandy", "spCandy_0"
  eng::Sprite* _giftAnimation = nullptr;
  std::vector<eng::Sprite*> _prizes;  // pig, fox, monkey, dinosaurs
  eng::Sprite* _bgFirst = nullptr;
  eng::Sprite* _bgSecond = nullptr;
  eng::Node* _mapFirst = nullptr;
  eng::Node* _mapSecond = nullptr;
  eng::Sprite* _station = nullptr;
  eng::Node* _markers[3] = {nullptr, nullptr, nullptr};
  std::vector<eng::Sprite*> _listPassenger;  // duck, monkey, duck_0, monkey_0
  std::vector<eng::Vec2> _listPassengerPos;
  std::vector<eng::Sprite*> _seats;  // duck, duck_0, monkey, monkey_0
  std::vector<eng::Vec2> _seatPlaces;
  std::vector<float> _seatScales;
  eng::RefPtr<eng::EventListenerTouchOneByOne> _touchListener;
  eng::RefPtr<eng::EventListenerTouchOneByOne> _seatListener;
  eng::RefPtr<eng::ParticleSystem> _particle;
  eng::RefPtr<eng::ParticleSystem> _smoke;
};
