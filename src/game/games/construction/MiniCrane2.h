#pragma once
// The second mini-crane game: a truck with six loads drives in and brakes;
// an SOS button brings the crane; each press of the joystick sends the hook
// down onto the next load, which it lifts off and sets down in a row on the
// ground. Once all six are down the crane drives away and the child drags
// the loads back onto the truck; the sixth put back wins.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/app/SceneFactory.h"
#include "game/puzzle/ChildScript.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class MiniCrane2 : public eng::Layer, public ScriptedGame {
 public:
  static constexpr int kLoadCount = 6;
  // Far enough to reach the ground below the truck: a hook that meets no
  // load by then winds back up empty.
  static constexpr float kRopeLimit = 420.f;
  static constexpr float kLowerStep = 10.f;  // rope per frame, down
  static constexpr float kRaiseStep = 5.f;   // rope per frame, up

  static eng::RefPtr<eng::Scene> createScene() { return SceneFactory::createScene<MiniCrane2>(); }
  static eng::RefPtr<MiniCrane2> create() { return SceneFactory::create<MiniCrane2>(); }
  // The level a draw of 0 or 1 gives: "MiniCrane3" or "MiniCrane4".
  static std::string levelName(int draw) { return draw == 1 ? "MiniCrane4" : "MiniCrane3"; }

  // What the scripted child and the tests look at.
  int stage() const { return _stage; }
  int loadCount() const { return _loadCount; }
  bool isBusy() const { return _busy; }
  bool isHookMoving() const { return _hookMoving; }
  bool isDragPhase() const { return _dragPhase; }
  bool isWon() const { return _won; }
  float ropeLength() const { return _ropeLength; }
  const std::string& level() const { return _level; }
  eng::ui::Joystick* joystick() const { return _joystick.get(); }
  eng::ui::Button* sosButton() const { return _btnSOS; }
  eng::Node* hook() const { return _hook; }
  eng::Node* crane() const { return _crane; }
  const std::vector<eng::Node*>& truckLoads() const { return _listLoad; }
  const std::vector<eng::Sprite*>& placedLoads() const { return _listPlaced; }

  void update(float dt) override;
  std::unique_ptr<ChildScript> createChildScript() override;

 private:
  friend class SceneFactory;
  MiniCrane2() = default;
  bool init();

  bool miniCraneGame();
  void animBegin();
  void onCreepFrameEvent(const std::string& name);
  void onSOS(eng::ui::TouchEventType type);
  void onJoystick(eng::ui::TouchEventType type);
  void addRopeHeight(float dt);
  void reduceRopeHeight(float dt);
  void windBackEmpty();
  void putLoadDown();
  void craneLeaves();
  void addListener();
  void activeGuide(eng::Node* node);
  void winGame();

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);

  eng::Size _visibleSize;
  std::string _level;
  std::string _loadPicture;
  float _loadRotation = 0.f;
  float _ropeLength = 89.f;
  bool _accidentSeen = false;
  bool _busy = false;
  // The hook is on its way down or up: a press then changes nothing.
  bool _hookMoving = false;
  // The hook carries a load up (rather than coming back empty).
  bool _carrying = false;
  bool _dragPhase = false;
  bool _won = false;
  int _stage = 0;
  int _loadCount = 0;
  int _sound = -1;
  eng::Vec2 _dragStart;
  eng::RefPtr<eng::ActionTimeline> _timeline;
  eng::RefPtr<eng::Node> _world, _ui;
  eng::RefPtr<eng::ui::Joystick> _joystick;
  eng::RefPtr<eng::EventListenerTouchOneByOne> _touchListener;
  eng::Node* _root = nullptr;
  eng::Node* _crane = nullptr;
  eng::Node* _truck = nullptr;
  eng::Node* _rope = nullptr;
  eng::Node* _hook = nullptr;
  eng::Node* _hanging = nullptr;  // the rope's "ong"
  eng::ui::Button* _btnSOS = nullptr;
  std::vector<eng::Node*> _listLoad;
  std::vector<eng::Sprite*> _listPlaced;
  std::vector<eng::Node*> _listItemsTurnMoveSD;
};
