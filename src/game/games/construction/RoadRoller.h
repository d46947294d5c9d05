#pragma once
// The road-roller game: a road of three lanes is built in three layers,
// earth, stone and asphalt. For each layer the dump truck pours the
// material along lanes 1, 2 and 3 (the lane's first bar fills behind it),
// then the child holds the drive button to roll each lane (its second bar
// fills behind the roller). The earth and stone pours each drop one
// obstacle on every lane; the roller stops at the obstacle of its own lane
// until the child has broken it with nine pickaxe taps. Every finished
// layer brings a star; after the asphalt the stars fly off and the end
// layer follows.
//
// The steps run one after another from the per-frame update (`_turn`, one
// log line "TURN n" each); the end of every pour and every roll asks for
// the next one.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "game/app/SceneFactory.h"
#include "game/puzzle/ChildScript.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class RoadRoller : public eng::Layer, public ScriptedGame {
 public:
  static constexpr int kRootTag = 380;
  static constexpr int kLaneCount = 3;
  static constexpr int kTapsToBreak = 9;
  // The step after the last one (the end layer is on its way).
  static constexpr int kLastTurn = 19;
  static constexpr const char* kSceneFile = "res/GameSmallScene/RoadRoller.csb";
  static constexpr const char* kDriveButtonName = "btnPlay";
  static constexpr const char* kObstacleName = "spItem";
  static constexpr const char* kBrokenObstacleName = "spItem_NULL";
  static constexpr const char* kPourKey = "unload";
  static constexpr const char* kRollKey = "unloadBtn";
  // Every turning wheel makes one turn in this time, however often it is
  // asked to turn.
  static constexpr float kWheelTurnSeconds = 1.5f;

  static eng::RefPtr<eng::Scene> createScene() { return SceneFactory::createScene<RoadRoller>(); }
  static eng::RefPtr<RoadRoller> create() { return SceneFactory::create<RoadRoller>(); }

  // What the scripted child and the tests look at.
  int turn() const { return _turn; }
  bool isPouring() const { return isScheduled(kPourKey); }
  bool isRolling() const { return isScheduled(kRollKey); }
  bool isDriveHeld() const { return _driveHeld; }
  // The roller stands at an obstacle of its lane and waits for the taps.
  bool isRollerPaused() const { return _blockedBy != nullptr; }
  eng::Sprite* blockingObstacle() const { return _blockedBy; }
  // A lane can be rolled now: the drive button is up and answers.
  bool canDrive() const;
  eng::ui::Button* driveButton() const { return _btnGo; }
  eng::Sprite* roller() const { return _roller; }
  eng::Sprite* truck() const { return _truck; }
  eng::Node* rollerFront() const { return _rollerFront; }
  eng::ui::LoadingBar* pouredBar(int lane) const { return _pouredBars[static_cast<size_t>(lane)]; }
  eng::ui::LoadingBar* rolledBar(int lane) const { return _rolledBars[static_cast<size_t>(lane)]; }
  eng::ui::LoadingBar* rollBar() const { return _rollBar; }
  // The lane (0 to 2) the next press rolls.
  int rollLane() const { return _rollLane; }
  // The obstacles of the current layer in the order they dropped.
  const std::vector<eng::Sprite*>& obstacles() const { return _listItem; }
  const std::vector<eng::Sprite*>& stars() const { return _listStar; }
  int tapCount(int tag) const;
  eng::Sprite* pickaxe() const { return _pickaxe; }

  void update(float dt) override;
  std::unique_ptr<ChildScript> createChildScript() override;

 private:
  friend class SceneFactory;
  RoadRoller() = default;
  bool init();

  bool roadRollerGame();
  void dropLand();
  void runStep(int step);
  void openRoll(int lane, bool enableLater);

  // A run along one lane: the pour by the truck, the roll by the roller.
  void setLand(eng::Sprite* vehicle, eng::ui::LoadingBar* bar, float y, float duration, eng::Vec2 offset, bool noItem);
  void setLandBtn(eng::Sprite* vehicle, eng::ui::LoadingBar* bar, float y, float duration, eng::Vec2 offset);
  void pourTick(eng::Sprite* vehicle, eng::ui::LoadingBar* bar, float duration, eng::Vec2 offset);
  void rollTick(eng::Sprite* vehicle, eng::ui::LoadingBar* bar, float duration, eng::Vec2 offset);
  void dropObstacle(eng::ui::LoadingBar* bar, float percent);
  int drawDropPercent() const;
  void leaveLane(eng::Sprite* vehicle, float duration, eng::Vec2 offset);

  void createBtnGo();
  void driveTouched(eng::ui::TouchEventType type);
  void stopDriving();
  void setDriveEnabled(bool enabled);
  void enableDriveLater();
  void pauseLu(eng::Sprite* obstacle);
  void resumeLu(eng::Sprite* obstacle);
  void setRollerWheelsTurning(bool turning);

  void initListener();
  void controlItemZoder();
  bool onObstacleTouched(eng::Touch* touch, eng::Event* event);
  void controlAxe(eng::Vec2 position);
  void activeGuide(eng::Sprite* sprite);

  void setTurnStone();
  void setTurnStone2();
  void setTurnAsphalt();
  void setTurnAsphalt2();
  void changeLayer(const std::array<eng::ui::LoadingBar*, kLaneCount>& bars, const std::string& picture,
                   bool poured, eng::Sprite* vehicle);
  void setDustPicture(const std::string& picture);
  void createStar(eng::Vec2 position);
  void winGame();

  // Sounds of this game play at 1 while the speaker is on, else at 0.
  static int playSound(const std::string& file, bool loop = false);
  eng::Node* child(eng::Node* parent, const std::string& name) const;

  eng::Size _visibleSize;
  eng::Node* _root = nullptr;
  eng::Sprite* _truck = nullptr;   // "XeTai"
  eng::Sprite* _roller = nullptr;  // "XeLu"
  eng::Node* _rollerFront = nullptr;  // "XeLu/Sprite_1"
  std::vector<eng::Node*> _truckWheels;
  std::vector<eng::Node*> _rollerWheels;
  std::array<eng::ui::LoadingBar*, kLaneCount> _pouredBars{};  // "land11" to "land13"
  std::array<eng::ui::LoadingBar*, kLaneCount> _rolledBars{};  // "land21" to "land23"
  eng::ui::LoadingBar* _rollBar = nullptr;
  int _rollLane = 0;
  float _rollerY = 295.f;
  eng::ui::Button* _btnGo = nullptr;
  eng::Sprite* _pickaxe = nullptr;
  eng::ParticleSystem* _dust = nullptr;
  eng::RefPtr<eng::ParticleSystem> _tapParticle;
  eng::RefPtr<eng::EventListenerTouchOneByOne> _itemListener;

  std::vector<eng::Sprite*> _listItem;
  std::vector<eng::Sprite*> _listStar;
  std::array<int, kLaneCount> _listTapCount{};
  int _turn = 0;
  bool _nextTurn = false;
  bool _itemDropped = false;
  int _dropPercent = 0;
  bool _driveHeld = false;
  // A lane is open for rolling from its step until its bar is full.
  bool _rollOpen = false;
  eng::Sprite* _blockedBy = nullptr;  // the obstacle the roller stands at
  int _sound = -1;
  int _driveSound = -1;
};
