#pragma once
// The fire-truck game: the truck drives in with its lights flashing to a
// street where five fires burn; a tap on its water cannon zooms the street
// in and raises the water jet from the bottom of the screen; dragging the
// jet puts out every fire its water lands on, a little with every move.
// When the finger lifts with all five out, the street zooms back, sparkles
// fill the screen, the truck drives off, bursts fall and the end layer
// follows. There is no losing end.
//
// The picture and the arrival are in FireTruck.cpp; the cannon, the jet,
// the fires and the end in FireTruckSpray.cpp.

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "game/games/EndBursts.h"
#include "game/app/SceneFactory.h"
#include "game/puzzle/ChildScript.h"

namespace eng {
class Event;
class Sprite;
class Touch;
}  // namespace eng

class FireTruck : public eng::Layer, public ScriptedGame {
 public:
  static eng::RefPtr<eng::Scene> createScene();
  static eng::RefPtr<FireTruck> create() { return SceneFactory::create<FireTruck>(); }

  static constexpr const char* kSceneFile = "res/GameSmallScene/%s.csb";
  static constexpr const char* kHintKey = "CLICK_FIRETRUCK";
  static constexpr const char* kCannonName = "fireTruck_6_1";
  static constexpr int kRootTag = 300;
  static constexpr int kJetTag = 301;  // the jet's grip
  static constexpr float kGripFrom = 0.4f;  // of the jet's height, from its foot
  static constexpr int kHitBoxTag = 302;
  static constexpr int kFireCount = 5;
  // A fire at this opacity is out (and hidden); each move under the water
  // takes kOpacityPerMove away, and at kOutBelow or less it goes out.
  static constexpr int kOutOpacity = 70;
  static constexpr int kOutBelow = 79;
  static constexpr int kOpacityPerMove = 3;
  static constexpr float kZoom = 1.6f;

  // Builds the picture; false without the scene document.
  bool fireTruckGame();
  void setRotate();
  void wheelControl();
  void afterWheelCt();
  void addListener() { _touchOn = true; }
  bool nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const;
  void isWin();
  void update(float dt) override;
  std::unique_ptr<ChildScript> createChildScript() override;

  // --- what the tests and the scripted child look at
  bool isTouchOn() const { return _touchOn; }
  bool isGameWon() const { return _gameWon; }
  bool isCannonTapped() const { return _cannonTapped; }
  eng::Node* getRoot() const { return _root; }
  eng::Node* getTruck() const { return _truck; }
  eng::Node* getCannon() const { return _cannon; }
  eng::Sprite* getWaterJet() const { return _waterJet; }
  eng::Node* getJetGrip() const { return _jetGrip; }
  eng::Node* getHitBox() const { return _hitBox; }
  const std::vector<eng::Sprite*>& getFires() const { return _listDamChay; }
  const std::vector<eng::Sprite*>& getWheels() const { return _listWeel; }
  eng::ParticleSystem* getSpray() const { return _particle2; }
  eng::ParticleSystem* getWinParticle() const { return _winParticle; }
  const EndBursts& getEndBursts() const { return _endBursts; }
  // Whether the fire counts as out.
  static bool isOut(const eng::Node* fire);

 private:
  friend class SceneFactory;
  FireTruck() = default;
  // False when the scene document cannot be read: there is no game to play.
  bool init();
  eng::Node* rootChild(const char* path) const;
  void startLights();
  void lightFires();

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void tapCannon();
  void startWater();
  void sprayOver(eng::Sprite* fire);
  void keepJetInField();

  eng::RefPtr<eng::EventListenerTouchOneByOne> _touchListener;
  eng::Size _visibleSize;
  bool _startWheels = false;
  bool _touchOn = false;
  bool _gameWon = false;
  bool _cannonTapped = false;
  int _runSoundId = -1;
  int _waterSoundId = -1;
  std::vector<eng::Sprite*> _listWeel;
  std::vector<eng::Sprite*> _listDamChay;  // tags 3, 4, 5, 1, 2
  std::vector<eng::RefPtr<eng::ParticleSystem>> _flames;
  eng::RefPtr<eng::ParticleSystem> _particle2;  // the spray at the top of the jet
  eng::RefPtr<eng::ParticleSystem> _winParticle;
  EndBursts _endBursts;  // the falling bursts after the win, then the end layer
  eng::RefPtr<eng::Node> _root;  // the scene document, tag kRootTag
  eng::Node* _truck = nullptr;
  eng::Node* _cannon = nullptr;
  eng::RefPtr<eng::Sprite> _waterJet;
  eng::Sprite* _hitBox = nullptr;  // a child of the jet
  // Where a finger takes the jet: its upper part, which is on the screen
  // once the jet is up (the picture runs on below the screen's edge).
  eng::Node* _jetGrip = nullptr;
};
