#pragma once
// The truck game: the child loads three goods onto the truck's bed, sends
// the truck to the market with its button, and unloads the goods onto the
// stall, where a monkey cheers at each one; then the truck drives away and
// the end layer follows.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/app/SceneFactory.h"
#include "game/games/construction/ConstructionScenery.h"
#include "game/puzzle/ChildScript.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class Truck : public eng::Layer, public ScriptedGame {
 public:
  static constexpr int kRootTag = 330;
  static constexpr int kGoodsCount = 3;
  static constexpr const char* kSceneFile = "res/GameSmallScene/Truck.csb";
  // The goods, as the truck, the ground and the stall name them.
  static constexpr std::array<const char*, kGoodsCount> kGoodNames = {"Layer_110_18", "Layer_108_copy_17",
                                                                      "Layer_106_16"};

  enum class Phase { Arriving, Loading, Hint, Driving, Unloading, Won };

  static eng::RefPtr<eng::Scene> createScene() { return SceneFactory::createScene<Truck>(); }
  static eng::RefPtr<Truck> create() { return SceneFactory::create<Truck>(); }

  // What the scripted child and the tests look at.
  Phase phase() const { return _phase; }
  int rightCount() const { return _rightCount; }
  eng::Node* truckNode() const { return _truck; }
  eng::Node* stallNode() const { return _stall; }
  const std::vector<eng::Sprite*>& dragCopies() const { return _listDrag; }
  const std::vector<eng::Sprite*>& bedOutlines() const { return _listSlot; }
  const std::vector<eng::Sprite*>& dropTargets() const { return _listTarget; }
  // The stall's place of a good, by name.
  eng::Node* stallPlace(const std::string& name) const;

  void update(float dt) override;
  std::unique_ptr<ChildScript> createChildScript() override;

 private:
  friend class SceneFactory;
  Truck() = default;
  bool init();

  bool truckGame();
  void setRotate();
  void wheelControl();
  void addListener();
  void addClickTruck();
  void addEvent();
  void btnTouchEvent(eng::Ref* sender, eng::ui::TouchEventType type);
  void gotoMarket();
  void openUnloading();
  void isWin();
  void ranEndParticle();
  void controlEndGame();

  // Loading: the copies on the ground onto the bed.
  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void placeOnBed(eng::Sprite* good, size_t index);
  // Unloading: the goods on the bed onto the stall.
  bool onUnloadBegan(eng::Touch* touch, eng::Event* event);
  void onUnloadMoved(eng::Touch* touch, eng::Event* event);
  void onUnloadEnded(eng::Touch* touch, eng::Event* event);
  void placeOnStall(eng::Sprite* good, eng::Sprite* place);

  eng::Node* child(eng::Node* parent, const std::string& name) const;
  // A layer-space point (the visible screen) in the scene root's space.
  eng::Vec2 inRootSpace(eng::Vec2 layerPoint) const;

  eng::RefPtr<eng::EventListenerTouchOneByOne> _touchListener;
  eng::RefPtr<eng::EventListenerTouchOneByOne> _unloadListener;
  eng::Size _visibleSize;
  int _rightCount = 0;
  bool _startWheels = false;
  bool _touchOn = false;
  bool _gameWon = false;
  Phase _phase = Phase::Arriving;
  std::vector<eng::Node*> _listWeel;
  eng::RefPtr<eng::ParticleSystem> _particle;
  eng::RefPtr<eng::ParticleSystem> _particle2;
  construction::ScrollingStrip _strip;
  std::vector<eng::Sprite*> _listGoods;   // loading: on the ground; unloading: the stall's places
  std::vector<eng::Sprite*> _listSlot;    // the outlines on the bed (later the loaded goods)
  std::vector<eng::Sprite*> _listDrag;    // the draggable copies; copy i has tag i
  std::vector<eng::Sprite*> _listBase;    // hidden markers at the copies' home places
  std::vector<eng::Sprite*> _listTarget;  // hidden markers over the bed outlines
  // Where each good sits on the bed, as the document places its outline.
  std::vector<eng::Vec2> _bedPositions;

  eng::Node* _root = nullptr;
  eng::Node* _truck = nullptr;   // "Node_1"
  eng::Node* _ground = nullptr;  // "Node_2"
  eng::Node* _stall = nullptr;   // "Node_3"
};
