#pragma once
// The airplane game, on one layer in three phases. Boarding: the airliner
// rolls in to the gate and the child drags the three passengers onto its
// door. Flight: the airliner takes off and a small plane flies over a
// scrolling sky; it sinks all the time and every tap on the sky lifts it;
// candies refill its fuel, birds cost fuel and the fuel also drains by
// itself. Landing: when the fuel is out or the child taps the end-of-flight
// button, the airliner glides down, bursts fall and the end layer follows.
// Boarding and take-off are in AriPlane.cpp, the flight in
// AriPlaneFlight.cpp, the hits in AriPlaneHits.cpp, the landing and the end
// in AriPlaneLanding.cpp.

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
class SkeletonAnimation;
class Sprite;
class Touch;
namespace ui {
class LoadingBar;
}
}  // namespace eng

class AriPlane : public eng::Layer, public ScriptedGame {
 public:
  static eng::RefPtr<eng::Scene> createScene() { return SceneFactory::createScene<AriPlane>(); }
  static eng::RefPtr<AriPlane> create() { return SceneFactory::create<AriPlane>(); }

  static constexpr int kRootTag = 370;
  static constexpr int kGuestZ = 371;
  static constexpr int kHeldGuestZ = 372;
  static constexpr int kCandyCount = 10;
  static constexpr int kBirdCount = 5;
  static constexpr int kCountedTagOffset = 50;  // a hit candy or bird carries tag i + 50
  static constexpr float kFullFuel = 100.f;
  // The fuel drains by 0.05 a frame of the 50 fps clock: 2.5 a second.
  static constexpr float kFuelDrainPerSecond = 0.05f * 50.f;
  static constexpr float kCandyFuel = 8.5f;
  static constexpr float kBirdFuel = 5.f;

  void ariPlaneGame();
  void addListener();
  bool nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const;
  void goFight();
  void activeFlappyAP();
  void createCandy();
  void createBird();
  void createFuel();
  void createBtnEndFight();
  void createEffect(eng::Sprite* candy, eng::Vec2 point);
  void createEffectBird(eng::Sprite* bird, eng::Vec2 point);
  void goEndFight();
  void isWin();
  void update(float dt) override;
  // The scripted child's play (TransportScripts.h).
  std::unique_ptr<ChildScript> createChildScript() override;

  // --- what the tests and the scripted child look at
  int getRightCount() const { return _rightCount; }
  bool isTouchOn() const { return _touchOn; }
  bool isGameWon() const { return _gameWon; }
  bool isFlying() const { return _isFlying; }
  bool hasLanded() const { return _landingStarted; }
  float getFuel() const { return _fuel; }
  int getCandyOutCount() const { return _candyOutCount; }
  const std::vector<eng::Sprite*>& getGuests() const { return _listGuest; }
  const std::vector<eng::Vec2>& getGuestHomes() const { return _listGuestPos; }
  const std::vector<eng::Sprite*>& getCandies() const { return _listCandy; }
  const std::vector<eng::Sprite*>& getBirds() const { return _listBird; }
  eng::Node* getRoot() const { return _root; }
  // "NodePlay"/"AirPlane_0" while the flight stage is there, else nullptr.
  eng::Node* getSmallPlane() const;
  eng::ui::LoadingBar* getFuelBar() const { return _fuelBar; }
  const EndBursts& getEndBursts() const { return _endBursts; }

 private:
  friend class SceneFactory;
  AriPlane() = default;
  bool init();
  eng::Node* rootChild(const char* path) const;

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  // A touch taken away by the system: the passenger goes home.
  void onTouchCancelled(eng::Touch* touch, eng::Event* event);
  void board(eng::Sprite* guest);
  bool onFlyTouchBegan(eng::Touch* touch, eng::Event* event);
  void flap();
  void sinkForever(eng::Node* plane) const;
  void scrollStrips(float dt);
  void drainFuel(float dt);
  void setFuel(float fuel);
  eng::Node* hitBox() const;
  void checkCandies();
  void checkBirds();
  void hitBird(eng::Sprite* bird, int i);
  eng::Vec2 candyStart(int i, float contentWidth) const;
  eng::Vec2 birdStart(int i, float contentWidth) const;
  // A strip added to the layer at `z`; the layer owns it.
  eng::Sprite* makeStrip(const char* file, eng::Vec2 at, int z, const char* name);

  eng::RefPtr<eng::EventListenerTouchOneByOne> _touchListener;
  eng::RefPtr<eng::EventListenerTouchOneByOne> _flyListener;
  eng::Size _visibleSize;
  float _fuel = kFullFuel;
  int _rightCount = 0;
  int _candyEffectCount = 0;
  int _birdEffectCount = 0;
  int _candyOutCount = 0;
  bool _touchOn = false;
  bool _gameWon = false;
  bool _landingStarted = false;
  int _soundId = -1;
  std::vector<eng::Sprite*> _listCandy;  // children of NodePlay, cleared when it goes
  std::vector<eng::Sprite*> _listBird;
  std::vector<eng::Sprite*> _listGuest;
  std::vector<eng::Vec2> _listGuestPos;
  eng::RefPtr<eng::ParticleSystem> _particle;
  eng::RefPtr<eng::ParticleSystem> _skyParticle;
  eng::RefPtr<eng::ParticleSystem> _exhaust;  // behind the small plane
  EndBursts _endBursts;  // the two end bursts
  eng::ui::LoadingBar* _fuelBar = nullptr;
  eng::Sprite* _cloudFirst = nullptr;
  eng::Sprite* _cloudSecond = nullptr;
  eng::Sprite* _starFirst = nullptr;
  eng::Sprite* _starSecond = nullptr;
  std::vector<eng::SkeletonAnimation*> _listBirdSkeleton;
  bool _isFlying = false;
  eng::RefPtr<eng::Node> _root;  // the scene document, tag kRootTag
};
