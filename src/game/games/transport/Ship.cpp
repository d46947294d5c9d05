/*
 * Builds one round of the fishing game and ties it to the running scene. init resets the values
 * shared with the rope through AudioManager, then shipGame loads the document, sets up table and
 * fisher, draws the number of fish and places them. Each fish loops its own swim and carries its
 * own copy of one touch listener. Contacts are hooked up in onEnter, because the physics world is
 * found through the parents and these exist only once the layer is in a scene.
 */
#include "game/games/transport/Ship.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/ActionTimeline.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/ui/TextBMFont.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/FishKinds.h"

namespace {

constexpr const char* kMusic = "Music/BgMusic/music_ship.mp3";
constexpr const char* kShipRunSound = "Music/Ship/ShipRun.mp3";
constexpr const char* kShipParts = "Vehicles/Ship.plist";
constexpr const char* kBubbles = "Par/bongbong.plist";
constexpr const char* kBubbleTexture = "Par/bongbong.png";
constexpr int kTableZOrder = 110;
constexpr int kFisherZOrder = 5;
constexpr eng::Vec2 kFisherPosition{-72, 100};
constexpr int kFishZOrder = 100;
constexpr int kBubbleZOrder = 20;

// Which fish a round of n fish brings, by n (5..10); the first n are used.
const std::map<int, std::string>& fishLetters() {
  // Every row has ten letters, enough for the largest round, and begins with y, b, g, p, so all
  // four kinds swim in each round. A round of 5 uses "ybgpg": yellow, blue, green, pink, green.
  static const std::map<int, std::string> table = {
      {5, "ybgpgyybgp"}, {6, "ybgppybgpp"}, {7, "ybgpyybgpb"},
      {8, "ybgpgyggpb"}, {9, "ybgpyybggb"}, {10, "ybgpbbbgpb"},
  };
  return table;
}

std::string kindOfLetter(char letter) {
  switch (letter) {
    case 'y': return "fish_yellow";
    case 'b': return "fish_blue";
    case 'g': return "fish_green";
    // In the table only 'p' gets here.
    default: return "fish_pink";
  }
}

}  // namespace

eng::RefPtr<eng::Scene> Ship::createScene() {
  eng::RefPtr<eng::Scene> scene = eng::PhysicsWorld::createScene();
  scene->getPhysicsWorld()->setGravity({0, 0});
  return SceneFactory::createScene<Ship>(scene);
}

// Returns the whole row of ten names, not just `count` of them; the caller uses the first ones. A
// count outside 5 to 10 gives an empty list.
std::vector<std::string> Ship::fishNamesFor(int count) {
  std::vector<std::string> names;
  auto row = fishLetters().find(count);
  if (row == fishLetters().end()) return names;
  for (char letter : row->second) names.push_back(kindOfLetter(letter));
  return names;
}

bool Ship::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();
  // The fishing values are shared with the rope; each round starts them afresh.
  AudioManager::heighRope = 140;
  AudioManager::heighOverRope = false;
  AudioManager::pullDone = false;

  AudioManager::getInstance()->createHomeBtn(this);
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->stopAll();
  audio->play2d(kMusic, true, AudioManager::volumeBgMusic);
  eng::log("AudioManager::strVehicleChoose %s", AudioManager::strVehicleChoose.c_str());
  checkIpad();
  if (!shipGame()) return false;
  // Reached only when shipGame has succeeded, so the per-frame step is not scheduled for a
  // half-built layer.
  scheduleUpdate();
  return true;
}

// Squarer screens get the higher jump: 1024 x 768 has the ratio 0.75 and gets 200, while 1136 x
// 640 has about 0.56 and gets 100.
void Ship::checkIpad() { _jumpHeight = _visibleSize.height / _visibleSize.width > 0.65f ? 200.f : 100.f; }

// Gives up with false when the document, its "ship" or "table" node or the fisher is missing. The
// sky, the timeline and the labels are optional and are skipped when absent.
bool Ship::shipGame() {
  // Set before the path is built, since the name goes into it: "res/GameSmallScene/Ship.csb".
  AudioManager::strVehicleChoose = "Ship";
  eng::AudioEngine::getInstance()->play2d(kShipRunSound, false, AudioManager::volume / 2);
  // The ship itself comes from the vehicle library's parts.
  eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kShipParts);
  char path[128];
  std::snprintf(path, sizeof path, kDocumentFormat, AudioManager::strVehicleChoose.c_str());
  _root = eng::SceneDocument::load(path);
  if (!_root) {
    eng::log("Ship: %s could not be loaded", path);
    return false;
  }
  const float w = _visibleSize.width;
  const float h = _visibleSize.height;
  // The picture is laid out from the bottom of the screen up: the root is
  // as big as the visible area, so its space is the screen's on every shape.
  _root->setContentSize(_visibleSize);
  _root->setAnchorPoint({0.5f, 0.5f});
  _root->setPosition({w / 2, h / 2});
  _root->setTag(kRootTag);
  addChild(_root);

  _ship = _root->getChildByName("ship");
  _table = _root->getChildByName("table");
  eng::Node* sky = _root->getChildByName("bg_sky");
  if (!_ship || !_table) {
    eng::log("Ship: %s lacks %s", path, _ship ? "table" : "ship");
    return false;
  }
  const std::pair<const char*, int> zOrders[] = {{"sand_14", 0}, {"bg_sea", -1}, {"ship_4_5", -2}, {"ship_6_7", -2}};
  for (const auto& [name, z] : zOrders)
    if (eng::Node* part = _ship->getChildByName(name)) part->setLocalZOrder(z);

  // The sea plants and the waves loop the document's timeline.
  eng::RefPtr<eng::ActionTimeline> timeline = eng::SceneDocument::loadTimeline(path);
  for (const char* moving : {"bg_sea/sd1_27", "bg_sea/sd2_28", "song", "song_0"}) {
    eng::Node* node = eng::findNodeByPath(_ship, moving);
    if (!node || !timeline) continue;
    // An action drives one node at a time, so every moving part needs its own clone.
    eng::RefPtr<eng::ActionTimeline> own = timeline->clone();
    node->runAction(own);
    own->gotoFrameAndPlay(0, true);
  }

  if (sky && sky->getContentSize().width > 0 && sky->getContentSize().height > 0) {
    sky->setScale(w / sky->getContentSize().width, h / sky->getContentSize().height);
    sky->setPosition({w / 2, h / 2});
  }
  const float tableHeight = _table->getContentSize().height;
  // On squarer screens the table sits a little lower. With h = 768 and a table 150 high, its y is
  // 768 - 100 = 668 instead of 768 - 75 = 693.
  _table->setPositionY(h / w > 0.7f ? h - tableHeight / 1.5f : h - tableHeight / 2);
  _table->setLocalZOrder(kTableZOrder);

  _fisher = Fisher::create();
  if (!_fisher) return false;
  _ship->addChild(_fisher, kFisherZOrder);
  _fisher->setPosition(kFisherPosition);

  for (const FishKind& kind : fishKinds()) {
    const std::string colour = std::string(kind.name).substr(5);  // "fish_yellow" -> "yellow"
    auto* label = dynamic_cast<eng::ui::TextBMFont*>(_table->getChildByName("BMF_" + colour));
    // A label the table lacks is stored as null, and its scale is left out of _labelScales.
    _labels[kind.name] = label;
    _counts[kind.name] = 0;
    if (label) _labelScales[kind.name] = label->getScaleX();
  }
  _lblTotal = dynamic_cast<eng::ui::TextBMFont*>(_table->getChildByName("BMF_TotalCount"));
  // The range must match the rows of fishLetters: for any other count the name list would be empty
  // and placeFish would read past its end.
  _remaining = eng::randomInt(5, 10);
  if (_lblTotal) _lblTotal->setString(std::to_string(_remaining));
  _listFishName = fishNamesFor(_remaining);

  // The claw starts swinging once the scene runs, unless a tap in the
  // very first frame has thrown it already.
  eng::RefPtr<eng::Sprite> starter = eng::Sprite::create("Home/Home.png");
  // The sprite is never seen; it is only there to carry the action below.
  starter->setVisible(false);
  addChild(starter);
  starter->runAction(eng::CallFunc::create([this]() {
    if (!_fisher->isRopeChanging()) _fisher->runShakeClaw();
  }));

  // A pattern that is never registered itself: placeFish gives each fish a clone, as a listener
  // can belong to only one node. Swallowing keeps a touch claimed by one fish from reaching
  // another beneath it.
  _fishListener = eng::EventListenerTouchOneByOne::create();
  _fishListener->setSwallowTouches(true);
  _fishListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onFishTouchBegan(touch, event); };
  for (int i = 0; i < _remaining; ++i) placeFish(i);
  startBubbles();
  return true;
}

// The fish starts r1 units left of the screen and turns half of r1 beyond the right edge. On a
// screen 1000 wide with r1 = 200 it goes from -200 by 1300 to 1100, then the same way back, so the
// loop does not drift. Its height lies between 120 + 0.8 * 50 = 160 and 120 + 0.8 * 300 = 360.
void Ship::placeFish(int index) {
  // Raised before use, so the first fish has the tag kFirstFishTag + 1.
  ++_fishTag;
  const int r1 = eng::randomInt(50, 400);
  const int r2 = eng::randomInt(50, 300);
  const std::string& name = _listFishName[static_cast<size_t>(index)];
  eng::RefPtr<FishSpBody> fish = FishSpBody::create(name);
  fish->setTag(_fishTag);
  fish->setPosition({static_cast<float>(-r1), kFishBandBottom + kFishBandScale * static_cast<float>(r2)});
  // A speed of zero or less counts as 1, which keeps the division below valid.
  const int speed = fish->getVanToc() > 0 ? fish->getVanToc() : 1;
  const float distance = _visibleSize.width + 1.5f * static_cast<float>(r1);
  // Integer division drops the fraction: a speed of 200 gives 6 s, not 6.5. The time is the same
  // for every distance, so a fish with a longer way swims faster.
  const auto seconds = static_cast<float>(1300 / speed);  // whole seconds
  // The pictures face left except the green fish's, which faces right.
  const bool facesRight = name == "fish_green";
  // The first leg goes right, so pictures facing left are mirrored for it and shown as drawn on
  // the way back; for the green fish it is the other way round.
  fish->runAction(eng::RepeatForever::create(eng::Sequence::create({
      eng::FlipX::create(!facesRight),
      eng::MoveBy::create(seconds, {distance, 0}),
      eng::FlipX::create(facesRight),
      eng::MoveBy::create(seconds, {-distance, 0}),
  })));
  _root->addChild(fish, kFishZOrder, name);
  _listFish.push_back(fish);
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_fishListener->clone(),
                                                                                           fish.get());
}

void Ship::startBubbles() {
  const float w = _visibleSize.width;
  for (float x : {2 * w / 5, 4 * w / 5}) {
    eng::RefPtr<eng::ParticleSystem> bubbles = eng::ParticleSystem::create(kBubbles);
    if (!bubbles) continue;
    // Without the image the bubbles keep the texture they were created with.
    if (eng::Texture* texture = eng::TextureCache::getInstance()->addImage(kBubbleTexture)) bubbles->setTexture(texture);
    bubbles->setStartSize(15);
    bubbles->setEndSize(15);
    bubbles->setPosition({x, 0});
    _root->addChild(bubbles, kBubbleZOrder);
    _particles.push_back(bubbles);
  }
}

// May run more than once for the same layer. The flag keeps a second entry from adding another
// contact listener, which would report every contact twice. The event listener is removed in
// onExit, so it is tested separately and added again here.
void Ship::onEnter() {
  eng::Layer::onEnter();
  // The layer need not be a direct child of the scene, so the search climbs to the topmost node.
  eng::Node* top = this;
  while (top->getParent()) top = top->getParent();
  auto* scene = dynamic_cast<eng::Scene*>(top);
  eng::PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
  if (!world) {
    eng::log("Ship: the scene has no physics world; the claw catches nothing");
  } else if (!_contactListening) {
    // Owned by this layer: the world drops it when the layer is cleaned up.
    world->addContactBeginListener(this, [this](eng::PhysicsContact& contact) { return onContactBegin(contact); });
    _contactListening = true;
  }
  if (!_pullListener)
    _pullListener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        Fisher::kPullCompleteEvent, [](eng::EventCustom*) {});
}

void Ship::onExit() {
  // The listener belongs to no node; it goes with the scene.
  if (_pullListener) {
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_pullListener.get());
    // Cleared so that the next onEnter registers a new one.
    _pullListener = nullptr;
  }
  eng::Layer::onExit();
}
