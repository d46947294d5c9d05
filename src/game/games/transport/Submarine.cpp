/*
 * Builds one submarine game: createScene makes the physics scene, and init chooses a map, has it
 * built and adds the controls. Both map builders keep the same order: loadMap fills _world, _ui,
 * _sceneRoot and the quiz panel, the shape file then gives the sprites their bodies, and the
 * borders, camera, answer buttons and fish follow. The order matters because later steps use
 * pointers and bodies that earlier ones set. _world carries what the camera scrolls, while _ui and
 * the quiz panel hang on the layer itself and stay in place.
 */
#include "game/games/transport/Submarine.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/SceneDocument.h"
#include "game/app/TouchRules.h"
#include "game/audio/AudioManager.h"

namespace {

constexpr const char* kMusic = "Music/BgMusic/music_ship.mp3";
constexpr const char* kShapes = "SmallGame/Submarine/sub201.plist";
constexpr const char* kJoystickPicture = "SmallGame/Submarine/Frame/joystick.png";
constexpr const char* kLightOff = "SmallGame/Submarine/Frame/btnLight.png";
constexpr const char* kPropellerFrames[] = {"SmallGame/Submarine/Frame/1.png", "SmallGame/Submarine/Frame/2.png",
                                            "SmallGame/Submarine/Frame/3.png"};
constexpr eng::Rect kPropellerRect{0, 0, 30, 59};
constexpr float kPropellerFrameSeconds = 0.05f;
constexpr int kQuizZOrder = 2;
constexpr int kControlsZOrder = 100;
// The joystick's base is see-through, its knob is not.
constexpr uint8_t kJoystickBaseOpacity = 70;
// The light button stands in the bottom-right corner, above the band
// where wrists rest.
constexpr float kTallScreen = 900.f;
constexpr float kLoweredDecoration = -140.f;
constexpr float kLightTurn = 20.f;

// The fish's swims: end point, seconds, start point of every later swim.
// A negative x stands for the fish's far right point (the map's edge).
struct FishSwim {
  const char* name;
  eng::Vec2 end;
  float seconds;
  eng::Vec2 restart;
};
// A marker, not a coordinate: no swim may really end or restart at x = -1.
constexpr float kEdge = -1.f;
constexpr FishSwim kFishSwims[] = {
    {"fish1", {-300, 540}, 25, {kEdge, 540}}, {"fish2", {kEdge, 250}, 50, {-200, 250}},
    {"fish3", {-200, 180}, 60, {kEdge, 180}}, {"fish4", {-300, 270}, 45, {kEdge, 270}},
    {"fish5", {-200, 230}, 120, {kEdge, 230}}, {"fish6", {kEdge, 570}, 20, {-200, 570}},
};

// Only an x equal to kEdge is replaced; -200 and -300 pass through as real points left of the map.
// With an edge of 2870, {kEdge, 540} becomes {2870, 540}.
eng::Vec2 withEdge(eng::Vec2 p, int edge) { return p.x == kEdge ? eng::Vec2{static_cast<float>(edge), p.y} : p; }

// Gives nullptr alike for a missing parent, a missing child and a child that is no sprite, so
// callers need just one check.
eng::Sprite* spriteIn(eng::Node* parent, const char* name) {
  return parent ? dynamic_cast<eng::Sprite*>(parent->getChildByName(name)) : nullptr;
}

}  // namespace

eng::RefPtr<eng::Scene> Submarine::createScene() {
  eng::RefPtr<eng::Scene> scene = eng::PhysicsWorld::createScene();
  scene->getPhysicsWorld()->setGravity({0, 0});
  // With automatic stepping off, physics time advances only when the game steps the world itself.
  scene->getPhysicsWorld()->setAutoStep(false);
  return SceneFactory::createScene<Submarine>(scene);
}

bool Submarine::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();
  AudioManager::getInstance()->createHomeBtn(this);
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->stopAll();
  audio->play2d(kMusic, true, AudioManager::volumeBgMusic);
  eng::log("AudioManager::strVehicleChoose %s", AudioManager::strVehicleChoose.c_str());

  eng::KeyValueStore* store = eng::KeyValueStore::getInstance();
  int mode = store->getInt(kModeKey, 0);
  if (mode != 0 && mode != 1) {
    // The game only ever stores 0 or 1; anything else plays the first map.
    eng::log("Submarine: stored %s %d is no map; playing map 1", kModeKey, mode);
    mode = 0;
  }
  if (mode == 1) {
    // Set before the builder runs, because createFish, called at its end, turns kEdge into this
    // value.
    _fishEdge = 4200;
    if (!submarineGame2()) return false;
    _scrollLimit = 2655;
    // The next game's map is stored only after this one is built: 1 plays the second map and
    // stores 0, 0 plays the first and stores 1. A builder that fails returns earlier and leaves
    // the stored turn as it was.
    store->setInt(kModeKey, 0);
  } else {
    _fishEdge = 2870;
    if (!submarineGame1()) return false;
    _scrollLimit = 1334;
    store->setInt(kModeKey, 1);
  }
  store->flush();
  eng::log("AudioManager::randomModeSub: %i", store->getInt(kModeKey, 0));

  // Has to follow the map builder, since the controls are added to _ui, which loadMap creates.
  createBtnPlay();
  scheduleUpdate();
  return true;
}

// Stops with false at the first required piece that is missing: the map, the quiz file, its
// tableQuestion, or the submarine and its boxes. The builder and init pass that false on. NodeHoa
// is optional.
bool Submarine::loadMap(const char* path) {
  const float w = _visibleSize.width, h = _visibleSize.height;
  eng::RefPtr<eng::Node> world = eng::Node::create();
  world->setPosition({w / 2, h / 2});
  addChild(world);
  // _world and _ui are plain pointers; the layer's child list keeps the nodes alive once the local
  // references are gone.
  _world = world;
  eng::RefPtr<eng::Node> ui = eng::Node::create();
  ui->setAnchorPoint({0.5f, 0.5f});
  addChild(ui);
  _ui = ui;

  _sceneRoot = eng::SceneDocument::load(path);
  if (!_sceneRoot) {
    eng::log("Submarine: %s could not be loaded", path);
    return false;
  }
  _sceneRoot->setPosition({w / 2, h / 2});
  _sceneRoot->setAnchorPoint({0.5f, 0.5f});
  _sceneRoot->setTag(kRootTag);
  _world->addChild(_sceneRoot);

  _questionPanel = eng::SceneDocument::load(kQuizFile);
  if (!_questionPanel) {
    eng::log("Submarine: %s could not be loaded", kQuizFile);
    return false;
  }
  _questionPanel->setAnchorPoint({0.5f, 0.5f});
  // Parked a full screen width left of the edge. hideQuestion puts the panel back at this x, and
  // activeQuestion starts its slide from it.
  _questionPanel->setPosition({-w, h / 2});
  addChild(_questionPanel, kQuizZOrder);
  _answerTable = _questionPanel->getChildByName("tableQuestion");
  if (!_answerTable) {
    eng::log("Submarine: %s has no tableQuestion", kQuizFile);
    return false;
  }

  _nodeHoa = _sceneRoot->getChildByName("NodeHoa");
  // Only screens taller than 900 units move the decoration; on others it stays where the map file
  // puts it.
  if (_nodeHoa && h > kTallScreen) _nodeHoa->setPositionY(kLoweredDecoration);
  if (!findSubmarineParts()) {
    eng::log("Submarine: %s lacks the submarine or its boxes", path);
    return false;
  }
  return true;
}

// Lays the pictures side by side, one column each, and stretches each to the visible size. With a
// root 1000 wide the centres land at x = 500, 1500 and 2500.
void Submarine::layBackgrounds(const std::vector<const char*>& names) {
  const eng::Size& root = _sceneRoot->getContentSize();
  float column = 0.5f;
  for (const char* name : names) {
    eng::Node* bg = _sceneRoot->getChildByName(name);
    if (bg) {
      bg->setPosition({column * root.width, 0.5f * root.height});
      const eng::Size& size = bg->getContentSize();
      // A picture without a size would mean a division by zero, so it keeps its scale.
      if (size.width > 0 && size.height > 0)
        bg->setScale(_visibleSize.width / size.width, _visibleSize.height / size.height);
    } else {
      eng::log("Submarine: the map has no %s", name);
    }
    // A missing picture still uses up its column, so the ones after it keep their places.
    column += 1.f;
  }
}

// The submarine and all the boxes are required; the light, the propeller and its particles may be
// missing, and their pointers then stay null.
bool Submarine::findSubmarineParts() {
  _spSubmarine = spriteIn(_sceneRoot, "spSubmarine");
  if (!_spSubmarine) return false;
  _light = spriteIn(_spSubmarine, "light");
  if (_light) _light->setRotation(kLightTurn);
  _propellerParticle = dynamic_cast<eng::ParticleSystem*>(_spSubmarine->getChildByName("parCanhQuat"));
  if (_propellerParticle) {
    _propellerParticle->setLife(0.7f);
    _propellerParticle->setStartColor({1, 1, 1, 1});
    _propellerParticle->setEndColor({1, 1, 1, 1});
    _propellerParticle->setSpeed(0);
    _propellerParticle->setGravity({-250, 0});
  }
  _listTreasure.clear();
  for (const char* name : {"box0", "box1", "box2"}) {
    eng::Sprite* box = spriteIn(_sceneRoot, name);
    // A map short of a box is refused because the game ends only when the answers reach kBoxCount.
    if (!box) return false;
    _listTreasure.push_back(box);
  }
  _propeller = _spSubmarine->getChildByName("spFrame");
  if (_propeller) {
    eng::RefPtr<eng::Animation> spin = eng::Animation::create();
    for (const char* file : kPropellerFrames)
      if (eng::Texture* texture = eng::TextureCache::getInstance()->addImage(file))
        spin->addSpriteFrame(eng::SpriteFrame::create(texture, kPropellerRect));
    spin->setDelayPerUnit(kPropellerFrameSeconds);
    // Pictures that failed to load were skipped above, and with none left there is nothing to
    // animate. With all three, one turn takes 3 * 0.05 = 0.15 s.
    if (!spin->getFrames().empty()) _propeller->runAction(eng::RepeatForever::create(eng::Animate::create(spin)));
  }
  return true;
}

// An edge box is hollow, so it walls the sea in instead of filling it. It is centred on its node:
// for 2 screens of 1000 units it is 2000 wide around x = 1000 and so spans 0 to 2000.
void Submarine::addSeaBorders(float widthInScreens) {
  const float w = _visibleSize.width, h = _visibleSize.height;
  eng::RefPtr<eng::Node> borders = eng::Node::create();
  borders->setPhysicsBody(eng::PhysicsBody::createEdgeBox({widthInScreens * w, h}, {100.f, 0.f, 10.f}, 1.f));
  borders->setPosition({widthInScreens * w / 2, h / 2});
  _world->addChild(borders);
}

// Call it after the shape cache has given the submarine its body; without one the damping is not
// set.
void Submarine::startCamera() {
  eng::Director::getInstance()->setProjection(eng::Director::Projection::ThreeD);
  _world->runAction(eng::Follow::createWithOffset(_spSubmarine, 0.f, 0.f));
  if (eng::PhysicsBody* body = _spSubmarine->getPhysicsBody()) {
    body->setGravityEnable(true);
    // Nothing else slows the submarine in water: without it a drift
    // would go on until a wall stopped it.
    body->setLinearDamping(kSubmarineDamping);
  } else {
    eng::log("Submarine: the submarine has no body in %s; it cannot move", kShapes);
  }
}

bool Submarine::submarineGame1() {
  _map = Map::First;
  // Needed before the path is built: with this value kMapFormat yields
  // res/GameSmallScene/Submarine.csb.
  AudioManager::strVehicleChoose = "Submarine";
  char path[128];
  std::snprintf(path, sizeof path, kMapFormat, AudioManager::strVehicleChoose.c_str());
  if (!loadMap(path)) return false;
  layBackgrounds({"Bg", "Bg1"});
  _boatSprite = spriteIn(_sceneRoot, "boat");
  _stoneFirst = spriteIn(_sceneRoot, "stone1");
  _stoneSecond = spriteIn(_sceneRoot, "stone2");
  for (eng::Sprite* stone : {_stoneFirst, _stoneSecond})
    if (stone) stone->setVisible(false);

  eng::PhysicsShapeCache* shapes = eng::PhysicsShapeCache::getInstance();
  // The setBodyOnSprite calls below look shapes up by name, so the file that holds them is loaded
  // first.
  shapes->addShapesWithFile(kShapes);
  if (_boatSprite) shapes->setBodyOnSprite("boat", _boatSprite);
  if (_stoneFirst) shapes->setBodyOnSprite("stone2", _stoneFirst);
  if (_stoneSecond) shapes->setBodyOnSprite("stone2", _stoneSecond);
  shapes->setBodyOnSprite("submarine", _spSubmarine);
  // Two screens wide, to match the two backgrounds; the second map has three of each.
  addSeaBorders(2.f);
  startCamera();
  initButtonQues();
  createFish();
  return true;
}

bool Submarine::submarineGame2() {
  _map = Map::Second;
  AudioManager::strVehicleChoose = "Submarine";
  if (!loadMap(kSecondMap)) return false;
  layBackgrounds({"Bg0", "Bg1", "Bg2"});
  eng::PhysicsShapeCache* shapes = eng::PhysicsShapeCache::getInstance();
  shapes->addShapesWithFile(kShapes);
  for (int i = 0; i < kReefCount; ++i) {
    // One name serves for both the node and its shape, so index 0 is reef1 and index 4 is reef5. A
    // reef the map lacks stays null and gets no body.
    const std::string name = "reef" + std::to_string(i + 1);
    _listReef[static_cast<size_t>(i)] = spriteIn(_sceneRoot, name.c_str());
    if (eng::Sprite* reef = _listReef[static_cast<size_t>(i)]) shapes->setBodyOnSprite(name, reef);
  }
  shapes->setBodyOnSprite("submarine", _spSubmarine);
  addSeaBorders(3.f);
  startCamera();
  initButtonQues();
  createFish();
  return true;
}

void Submarine::createBtnPlay() {
  const float w = _visibleSize.width;
  _joystick = eng::ui::Joystick::create(eng::ui::ImageReference::file(kJoystickPicture),
                                        eng::ui::ImageReference::file(kJoystickPicture));
  const eng::Size stick = _joystick->getContentSize();
  _joystick->setPosition({stick.width, stick.height});
  _joystick->setBaseOpacity(kJoystickBaseOpacity);
  // The knob follows the finger wherever it goes.
  _joystick->setKnobRange(0.f);
  _joystick->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) { onJoystick(type); });
  _ui->addChild(_joystick, kControlsZOrder, "btnJoyStick");

  _lightButton = eng::ui::Button::create(kLightOff, kLightOff, kLightOff);
  const eng::Size light = _lightButton->getContentSize();
  // Keeps the button's lower edge at or above the wrist band. For a button 100 high and a band of
  // 40, the choice is between 60 and 90; 90 wins and the lower edge sits at 40.
  const float lightY = std::max(0.6f * light.height, light.height / 2 + kWristBand);
  _lightButton->setPosition({w - 0.6f * light.width, lightY});
  _lightButton->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) { onLightTouched(type); });
  _ui->addChild(_lightButton, kControlsZOrder, "btnLight");
}

// Collects the buttons named "1" to "5" in that order, which matters because activeQuestion uses
// entry 0 for the picture to be matched. A missing button is skipped, so the list can be shorter
// than kAnswerCount.
void Submarine::initButtonQues() {
  _listAnswer.clear();
  for (int i = 1; i <= kAnswerCount; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%i", i);
    auto* button = dynamic_cast<eng::ui::Button*>(_answerTable->getChildByName(name));
    if (!button) {
      eng::log("Submarine: %s has no answer button %s", kQuizFile, name);
      continue;
    }
    button->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { buttonQuestion(sender, type); });
    _listAnswer.push_back(button);
  }
}

void Submarine::createFish() {
  for (const FishSwim& swim : kFishSwims) {
    eng::Node* fish = _sceneRoot->getChildByName(swim.name);
    if (!fish) continue;
    // The first swim starts where the map file puts the fish, later ones from the restart point.
    // On the first map fish1 swims to x = -300 in 25 s, waits 0.1 s, is set to x = 2870 and swims
    // again. The callback may hold a plain pointer because the fish itself runs the action.
    fish->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::MoveTo::create(swim.seconds, withEdge(swim.end, _fishEdge)),
        eng::DelayTime::create(0.1f),
        eng::CallFunc::create([fish, restart = withEdge(swim.restart, _fishEdge)] { fish->setPosition(restart); }),
    })));
  }
}
