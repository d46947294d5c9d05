#pragma once
// The auger-excavator game: an orchard in five stages on one screen. The
// excavator drills three holes, the child plants a sapling in each, waters
// and fertilises the trees until their fruits show, chases the worms and
// butterflies off the fruits for 42 seconds, and picks the ripe fruits
// into the basket; then the end layer follows.
//
// A small stage machine runs it: a finished step sets `_nextStep`, and the
// next frame runs the next step (drive and drill three times, plant, water,
// fertilise, guard, pick).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/app/SceneFactory.h"
#include "game/puzzle/ChildScript.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class AugerExcavator : public eng::Layer, public ScriptedGame {
 public:
  static constexpr int kRootTag = 390;
  static constexpr int kGuardSeconds = 42;
  static constexpr int kPestEverySeconds = 5;
  static constexpr int kHoleCount = 3;
  static constexpr float kParkedX = -1000.f;  // where a filled hole's mark goes
  static constexpr const char* kDoneName = "DONE";
  static constexpr const char* kWormName = "SAU";
  static constexpr const char* kButterflyName = "BUOM";

  // What the stage machine is doing, for the scripted child and the tests.
  enum class Stage { Driving, Drilling, Planting, Watering, Fertilising, Guarding, Picking, Won };

  static eng::RefPtr<eng::Scene> createScene() { return SceneFactory::createScene<AugerExcavator>(); }
  static eng::RefPtr<AugerExcavator> create() { return SceneFactory::create<AugerExcavator>(); }

  Stage stage() const;
  int step() const { return _step; }
  int fruitCount() const { return _fruitCount; }
  int timeLeft() const { return _timeLeft; }
  int pestIndex() const { return _pestIndex; }
  bool drillReady() const { return _drillReady; }
  eng::ui::Button* drillButton() const { return _btnPlay; }
  eng::Node* tableChoose() const { return _tableChoose; }
  eng::Node* basket() const { return _basket; }
  eng::Sprite* tool() const { return _tool.get(); }
  eng::ui::TextBMFont* labelTime() const { return _labelTime; }
  const std::vector<eng::ui::Button*>& treeButtons() const { return _listTreeButton; }
  const std::vector<eng::Node*>& dots() const { return _listDot; }
  const std::vector<eng::Sprite*>& trees() const { return _listTree; }
  const std::vector<eng::Sprite*>& spouts() const { return _listSpout; }
  const std::vector<eng::Sprite*>& fruits() const { return _listFruit; }
  // The can or the bag in the table while it answers; nullptr otherwise.
  eng::ui::Button* activeToolButton() const;
  // The crown ("leaf") of tree i once it has one.
  eng::Sprite* crownOf(size_t tree) const;
  // A fruit that is neither spoiled nor in the basket.
  static bool isGoodFruit(const eng::Sprite* fruit);
  // The worm or butterfly sitting on a fruit, if any.
  static eng::Sprite* pestOn(const eng::Sprite* fruit);

  void update(float dt) override;
  std::unique_ptr<ChildScript> createChildScript() override;

  // For tests that need fewer fruits than the document hangs: keeps the
  // first `count` fruits of every tree and drops the others from the crowns.
  void keepFruitsPerTree(size_t count);

 private:
  friend class SceneFactory;
  AugerExcavator() = default;
  bool init();

  // Set-up (AugerExcavator.cpp).
  bool augerExcavatorGame();
  bool lookUpNodes(eng::Node* root);
  void chooseTreeKinds();
  eng::Node* child(eng::Node* parent, const std::string& name) const;
  void runStep(int step);
  void activeGuide(eng::Node* node);
  void parkTool();
  int playSound(const char* file, bool loop = false);

  // Drilling (AugerExcavatorDrill.cpp).
  void driveTo(eng::Vec2 to, float seconds, eng::Node* hole, bool drillThere);
  void rotatewheel();
  void stopWheel();
  void createBtnPlay();
  void onDrillButton(eng::Ref* sender, eng::ui::TouchEventType type);
  void makeHole(eng::Node* hole);
  void makeHoleDone();
  void playDrill(const char* animation);
  void planTree();

  // Planting, watering, fertilising (AugerExcavatorGrow.cpp).
  void slideTableIn();
  void buttonListener(eng::Ref* sender, eng::ui::TouchEventType type);
  void plantInto(size_t hole, eng::ui::Button* button);
  void wateringTree();
  void growCrowns();
  void buttonListener2(eng::Ref* sender, eng::ui::TouchEventType type);
  void manureTree();
  void buttonListener3(eng::Ref* sender, eng::ui::TouchEventType type);
  void showTool(eng::ui::Button* button, float scale);
  void putToolBack(eng::ui::Button* button);
  bool spoutOver(size_t tree) const;
  int doneTreeTags() const;
  void finishToolStage(eng::ui::Button* button);
  void shineOn(eng::Node* crown);

  // Guarding and picking (AugerExcavatorFruit.cpp).
  void activeTime();
  void timeDownCount(float dt);
  void activeBugs();
  void landWorm(eng::Sprite* fruit);
  void landButterfly(eng::Sprite* fruit);
  void spoil(eng::Sprite* fruit);
  void dropFruit(eng::Sprite* fruit, float delay);
  void chasePest(eng::Sprite* fruit);
  void callOffPests();
  void pickFruit();
  bool onFruitBegan(eng::Touch* touch, eng::Event* event);
  void onFruitMoved(eng::Touch* touch, eng::Event* event);
  void onFruitEnded(eng::Touch* touch, eng::Event* event);
  void putInBasket(eng::Sprite* fruit);
  void fruitGone();
  void winGame();

  eng::Size _visibleSize;
  eng::RefPtr<eng::EventListenerTouchOneByOne> _touchListener;
  eng::RefPtr<eng::ActionTimeline> _timeline;       // the document's, as loaded
  eng::RefPtr<eng::ActionTimeline> _drillTimeline;  // the copy the drill plays
  eng::RefPtr<eng::Sprite> _tool;
  eng::RefPtr<eng::ParticleSystem> _emitter;
  eng::ParticleSystem* _waterParticle = nullptr;  // on _tool
  eng::ui::TextBMFont* _labelTime = nullptr;
  eng::ui::Button* _btnPlay = nullptr;
  eng::Node* _root = nullptr;
  eng::Node* _auger = nullptr;
  eng::Node* _drillShaft = nullptr;
  eng::Node* _drillArm = nullptr;
  eng::Sprite* _drillBit = nullptr;
  eng::Node* _clock = nullptr;
  std::vector<eng::Node*> _listHole;
  std::vector<eng::Node*> _listWheel;
  eng::Node* _currentHole = nullptr;
  std::vector<eng::ui::Button*> _listTreeButton;
  std::vector<eng::Node*> _listDot;
  std::vector<eng::Sprite*> _listTree;
  std::vector<eng::Sprite*> _listSpout;
  std::vector<eng::Sprite*> _listFruit;
  eng::Node* _tableChoose = nullptr;
  eng::Node* _basket = nullptr;
  std::string _treeName1, _treeName2, _treeName3;
  int _step = 0;
  int _pestIndex = -1;
  int _fruitCount = 0;
  int _timeLeft = kGuardSeconds;
  bool _nextStep = false;
  bool _pickGuideShown = false;
  bool _drillReady = false;
  bool _tableCalled = false;  // the saplings' table has been sent for
  bool _won = false;
  bool _picking = false;        // the fruits have ripened
  bool _basketLeaving = false;  // nothing is left to pick
  int _sound = -1;
  std::unordered_map<const eng::Sprite*, eng::Vec2> _homePos;  // the fruits being held
};
