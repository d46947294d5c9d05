#pragma once
// The fishing game after the ship's puzzle: fish of four kinds swim under
// the ship; a tap on one stops it and throws the rope's claw at it; a
// hooked fish is reeled in (slower the heavier it is), jumps onto the
// score table and is counted. When the last fish is in, bursts fall and
// the end layer follows. Creation is in Ship.cpp; taps, contacts, the
// per-frame step and the scoring in ShipPlay.cpp.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/app/SceneFactory.h"
#include "game/games/transport/FishSpBody.h"
#include "game/games/transport/Fisher.h"
#include "game/puzzle/ChildScript.h"

namespace eng {
class Event;
class PhysicsContact;
class Touch;
namespace ui {
class TextBMFont;
}
}  // namespace eng

class Ship : public eng::Layer, public ScriptedGame {
 public:
  static constexpr const char* kDocumentFormat = "res/GameSmallScene/%s.csb";
  static constexpr int kRootTag = 350;
  static constexpr int kFishBodyTag = 353;
  static constexpr int kFirstFishTag = 2000;
  // A fish's height r (50 to 300) is fitted into the sea between the
  // wrists' band at the bottom and the water line: it swims at
  // kFishBandBottom + kFishBandScale * r, so even the biggest fish is
  // wholly above the bottom 40 units on the flattest screen.
  static constexpr float kFishBandBottom = 120.f;
  static constexpr float kFishBandScale = 0.8f;
  static constexpr float kEndLayerDelay = 7.f;

  // A scene with a physics world without gravity and one ship layer;
  // nullptr when the scene document cannot be loaded.
  static eng::RefPtr<eng::Scene> createScene();
  static eng::RefPtr<Ship> create() { return SceneFactory::create<Ship>(); }

  // The names of the fish of a round of `count` fish (5 to 10), in order.
  static std::vector<std::string> fishNamesFor(int count);

  void update(float dt) override;
  void onEnter() override;
  // The scripted child's way of playing (ShipScript).
  std::unique_ptr<ChildScript> createChildScript() override;
  void onExit() override;

  bool onContactBegin(eng::PhysicsContact& contact);
  // Counts one caught fish of `kind` on the table.
  void changeRight(const std::string& kind);
  void isWin();

  // --- what the scripted child and the tests read
  Fisher* getFisher() const { return _fisher.get(); }
  const std::vector<eng::RefPtr<FishSpBody>>& getFishes() const { return _listFish; }
  int getRemaining() const { return _remaining; }
  int getCount(const std::string& kind) const;
  // Fish on their way to the table.
  int getJumpsInFlight() const { return _jumpsInFlight; }
  bool isWon() const { return _won; }
  float getJumpHeight() const { return _jumpHeight; }
  eng::Node* getSceneRoot() const { return _root.get(); }
  eng::Node* getShipNode() const { return _ship; }

 private:
  friend class SceneFactory;
  Ship() = default;
  bool init();
  void checkIpad();
  bool shipGame();
  void placeFish(int index);
  void startBubbles();
  bool onFishTouchBegan(eng::Touch* touch, eng::Event* event);
  void jumpToTable(const std::string& kind);
  void dropEndBursts();
  eng::ui::TextBMFont* labelOf(const std::string& kind) const;

  eng::Size _visibleSize;
  std::string _caughtName;
  std::string _flyImage;
  float _jumpHeight = 100.f;
  int _fishTag = kFirstFishTag;
  eng::RefPtr<eng::EventListenerTouchOneByOne> _fishListener;
  std::map<std::string, int> _counts;  // fish caught per kind
  int _remaining = 0;
  std::map<std::string, eng::ui::TextBMFont*> _labels;  // per kind
  eng::ui::TextBMFont* _lblTotal = nullptr;
  std::map<std::string, float> _labelScales;
  eng::RefPtr<Fisher> _fisher;
  std::vector<eng::RefPtr<FishSpBody>> _listFish;
  std::vector<std::string> _listFishName;

  eng::RefPtr<eng::Node> _root;
  eng::Node* _ship = nullptr;
  eng::Node* _table = nullptr;
  // Kept while registered: the dispatcher may drop it first (a reset).
  eng::RefPtr<eng::EventListenerCustom> _pullListener;
  std::vector<eng::RefPtr<eng::ParticleSystem>> _particles;  // bubbles and end bursts
  int _jumpsInFlight = 0;
  bool _contactListening = false;
  bool _won = false;
};
