// The rabbits, the celebration of the finished vehicle, leaving for its
// game after the interstitial, and the home button.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/action/Actions.h"
#include "engine/app/LaunchOptions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventCustom.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/app/GameManager.h"
#include "game/app/SceneFactory.h"
#include "game/app/SoakRun.h"
#include "game/audio/AudioManager.h"
#include "game/home/ChooseScene.h"
#include "game/puzzle/PuzzelMode.h"
#include "game/puzzle/PuzzleDispatch.h"

using eng::Vec2;

namespace {

constexpr const char* kSmallRabbitJson = "res/Spine/RabitPuzzel/rabbit_small_json.json";
constexpr const char* kSmallRabbitAtlas = "res/Spine/RabitPuzzel/rabbit_small_json.atlas";
constexpr const char* kBigRabbitJson = "res/Spine/RabitPuzzel/rabbit_json.json";
constexpr const char* kBigRabbitAtlas = "res/Spine/RabitPuzzel/rabbit_json.atlas";

// Wraps an animation change as an action step. The rabbit is held by plain pointer, which works
// because the rabbit itself runs the action. The name is also kept as a pointer, so pass a string
// literal or something else that outlives the action.
eng::RefPtr<eng::CallFunc> loop(eng::SkeletonAnimation* rabbit, const char* animation) {
  return eng::CallFunc::create([rabbit, animation]() {
    rabbit->clearTracks();
    rabbit->setAnimation(0, animation, true);
  });
}

// Walks in from `from` to `to`, then plays `settled`; meanwhile, for ever,
// every 10 s it switches to `first` and 4 s later to `second`.
void startRabbit(eng::SkeletonAnimation* rabbit, Vec2 from, Vec2 to, const char* settled, const char* first,
                 const char* second) {
  // Two actions run side by side. The walk ends at 3 s and `settled` starts at 3.1 s; the endless
  // one plays `first` at 10 s and `second` at 14 s, then `first` again at 24 s, since a full round
  // takes 14 s.
  rabbit->setPosition(from);
  rabbit->setAnimation(0, "walk", true);
  rabbit->runAction(
      eng::Sequence::create({eng::MoveTo::create(3.0f, to), eng::DelayTime::create(0.1f), loop(rabbit, settled)}));
  rabbit->runAction(eng::RepeatForever::create(eng::Sequence::create(
      {eng::DelayTime::create(10.0f), loop(rabbit, first), eng::DelayTime::create(4.0f), loop(rabbit, second)})));
}

}  // namespace

void PuzzelMode::createSpineRabit() {
  eng::Node* holder = lightChild("Sprite_10");
  // Without the holder both rabbit pointers stay null, and the celebration tests for that.
  if (!holder) return;
  const float w = _visibleSize.width;
  eng::RefPtr<eng::SkeletonAnimation> orange =
      eng::SkeletonAnimation::createWithJsonFile(kSmallRabbitJson, kSmallRabbitAtlas, 1.0f);
  orange->setSkin("rabbit_o");
  holder->addChild(orange);
  _rabbitO = orange;
  // Positions are in the holder's coordinates: this rabbit comes in from beyond the left side, the
  // blue one from beyond the right.
  startRabbit(_rabbitO, {-w / 3, 550}, {350, 550}, "idle", "bend", "idle");

  eng::RefPtr<eng::SkeletonAnimation> blue =
      eng::SkeletonAnimation::createWithJsonFile(kSmallRabbitJson, kSmallRabbitAtlas, 1.0f);
  blue->setSkin("rabbit_b");
  // Mirrored, because it walks in the opposite direction to the orange one.
  blue->setScaleX(-1);
  holder->addChild(blue);
  _rabbitB = blue;
  startRabbit(_rabbitB, {w + 200, 550}, {w - 150, 550}, "bend", "idle", "bend");
}

void PuzzelMode::isWin() {
  AudioManager::playEffect("Music/yeah3.mp3");

  // An earlier particle system is taken off first, so a second call does not leave two on the
  // layer.
  if (_particle) _particle->removeFromParent();
  _particle = eng::ParticleSystem::create("Par/endGame.plist");
  _particle->setLife(2.5f);
  _particle->setPosVar({1000, 500});
  if (eng::Node* shadow = puzzleChild("Vehicle_Shadow")) _particle->setPosition(shadow->getPosition());
  addChild(_particle, 500);

  // Half a screen left and up in the document's coordinates, whose nodes move here, not in the
  // layer's.
  const Vec2 away{-_visibleSize.width / 2, _visibleSize.height / 2};
  for (const char* tray : {"CHOOSE_TABLE", "BG_CHOOSE"})
    if (eng::Node* node = puzzleChild(tray)) node->runAction(eng::MoveTo::create(0.5f, away));

  // Name, bounce, smoke and sound, then the ad: 0.5 + 1.5 + 0.6 + 3 s.
  eng::RefPtr<eng::Action> celebration = eng::Sequence::create(
      {eng::DelayTime::create(0.5f), eng::CallFunc::create([this]() { sayName(); }), eng::DelayTime::create(1.5f),
       eng::ScaleTo::create(0.2f, 1.05f), eng::ScaleTo::create(0.2f, 0.95f), eng::ScaleTo::create(0.2f, 1.0f),
       eng::CallFunc::create([this]() {
         addKhoi();
         _vehicleSoundId = eng::AudioEngine::getInstance()->play2d("Music/" + _vehicle + "/" + _vehicle + ".mp3",
                                                                   false, AudioManager::volume);
       }),
       eng::DelayTime::create(3.0f), eng::CallFunc::create([this]() { gotoSmallGame(); })});
  // The tag lets the home button stop the sequence on _puzzleRoot before its last step asks for
  // the ad.
  celebration->setTag(kCompletionActionTag);
  _puzzleRoot->runAction(celebration);

  for (eng::SkeletonAnimation* rabbit : {_rabbitO, _rabbitB}) {
    if (!rabbit) continue;
    rabbit->clearTracks();
    rabbit->setAnimation(0, "yeah", true);
  }
  // The big rabbit goes first, because its x decides how far the small ones must keep away.
  bringRabbitsForward(addBigRabbit());
}

eng::Rect PuzzelMode::vehicleWorldBox() const {
  // Stays empty when there is no outline to measure; bringRabbitsForward takes a width of 0 as its
  // sign to do nothing.
  eng::Rect box;
  bool first = true;
  for (const eng::Sprite* outline : _listSpritesSD) {
    if (!outline || !outline->getParent()) continue;
    const eng::Rect local = outline->getBoundingBox();
    const Vec2 a = outline->getParent()->convertToWorldSpace(local.origin);
    const Vec2 b = outline->getParent()->convertToWorldSpace({local.getMaxX(), local.getMaxY()});
    // The two converted corners may come out swapped if a parent is mirrored, so the smaller
    // values become the origin and the sizes are made positive.
    const eng::Rect piece(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    // The first box is taken as it is: joining it with the empty starting box would stretch the
    // result to the world's origin.
    box = first ? piece : box.unionWith(piece);
    first = false;
  }
  return box;
}

// Behind the vehicle the small rabbits would cheer unseen; beside its two
// ends (in front of them where the screen is too narrow), feet on its
// ground line, a child sees them.
void PuzzelMode::bringRabbitsForward(float bigRabbitX) {
  const eng::Rect box = vehicleWorldBox();
  if (box.size.width <= 0) return;
  constexpr float kBeside = 70.f;
  constexpr float kMargin = 90.f;     // keeps a whole rabbit on screen
  constexpr float kBigRabbitRoom = 170.f;
  const float ground = box.getMinY() + 10.f;
  const std::pair<eng::SkeletonAnimation*, float> places[] = {{_rabbitO, box.getMinX() - kBeside},
                                                             {_rabbitB, box.getMaxX() + kBeside}};
  for (auto [rabbit, x] : places) {
    if (!rabbit || !rabbit->getParent()) continue;
    // Needs a screen at least 180 wide, twice the margin, since std::clamp requires its lower
    // bound not to exceed the upper.
    x = std::clamp(x, kMargin, _visibleSize.width - kMargin);
    // A small rabbit too near the big one moves towards the vehicle's middle. With a vehicle from
    // 300 to 1000 and the big rabbit at 1100, the blue one would stand at 1070, only 30 away;
    // being right of the middle at 650, it goes to 1100 - 170 = 930.
    if (std::abs(x - bigRabbitX) < kBigRabbitRoom)
      x = bigRabbitX + (x < box.getMidX() ? kBigRabbitRoom : -kBigRabbitRoom);
    // Holds the rabbit through the change of parent, as removal gives up the old parent's
    // reference.
    eng::RefPtr<eng::SkeletonAnimation> keep = rabbit;
    // Read before the removal, because the conversion needs the old parent. Setting the same world
    // position under the new parent lets the rabbit set off from where it stood, without a jump.
    const Vec2 world = rabbit->getParent()->convertToWorldSpace(rabbit->getPosition());
    rabbit->removeFromParent(false);
    addChild(keep, kRabbitsInFrontZOrder);
    rabbit->setPosition(convertToNodeSpace(world));
    const Vec2 target = convertToNodeSpace({x, ground});
    rabbit->runAction(eng::EaseElasticOut::create(eng::MoveTo::create(0.6f, target), 0.6f));
  }
}

float PuzzelMode::addBigRabbit() {
  // Where the background's rabbit holder puts it on the left.
  eng::Node* holder = lightChild("Sprite_10");
  // Without a holder a fixed place near the lower left is used.
  Vec2 world = holder ? holder->convertToWorldSpace({180, 450}) : Vec2{110, 200};
  eng::RefPtr<eng::SkeletonAnimation> big =
      eng::SkeletonAnimation::createWithJsonFile(kBigRabbitJson, kBigRabbitAtlas, 1.0f);
  big->setSkin("rabbit_b");
  if (!smokeDriftsRight()) {
    // Mirrored, it faces the vehicle from the right.
    world.x = _visibleSize.width - world.x;
    big->setScaleX(-1);
  }
  big->setPosition(convertToNodeSpace(world));
  addChild(big, kRabbitsInFrontZOrder);
  big->setAnimation(0, "yeah", true);
  return world.x;
}

// The values set first are a base that the branches override: the speed of 280 becomes 450 for the
// right-hand drift and 50 for the four named vehicles. Any other vehicle keeps the base values and
// takes its gravity from the particle file.
void PuzzelMode::addKhoi() {
  if (_khoiParticle) _khoiParticle->removeFromParent();
  _khoiParticle = eng::ParticleSystem::create("Par/khoiEndPar.plist");
  _khoiParticle->setStartSize(50);
  _khoiParticle->setStartSizeVar(50);
  _khoiParticle->setSpeed(280);
  if (smokeDriftsRight()) {
    // Starts upwards, and the sideways gravity then bends the smoke to the right.
    _khoiParticle->setAngle(90);
    _khoiParticle->setSpeed(450);
    _khoiParticle->setGravity({800, 0});
    _khoiParticle->setStartSizeVar(60);
    _khoiParticle->setPosVar({20, 70});
  } else if (_vehicle == "DumpTruck" || _vehicle == "RoadRoller" || _vehicle == "MiniCrane" ||
             _vehicle == "AugerExcavator") {
    _khoiParticle->setGravity({-400, 0});
    _khoiParticle->setSpeed(50);
    _khoiParticle->setStartSizeVar(60);
  }
  // If the document has no holder, the system is kept in _khoiParticle but never joins the scene,
  // so no smoke is seen.
  if (eng::Node* holder = puzzleChild("SpritePar")) {
    const eng::Size& size = holder->getContentSize();
    _khoiParticle->setPosition(size.width / 2, size.height / 2);
    holder->addChild(_khoiParticle);
  }
}

// Does not open the game itself: that happens when onAdmobInterstitialEvent receives code 0.
void PuzzelMode::gotoSmallGame() {
  if (_lblName) _lblName->setVisible(false);
  if (_homeButton) _homeButton->setVisible(false);
  _gameManager->hideBanners();
  _gameManager->showInterstial();
}

void PuzzelMode::onAdmobInterstitialEvent(eng::EventCustom* event) {
  int code = 0;
  // An event without a readable code, or with a code other than 0, changes nothing and the puzzle
  // goes on waiting.
  if (!parseCode(event, code) || code != 0) return;
  _lastAdEvent = code;
  const std::string end = "end " + _vehicle;
  _gameManager->setLogEvent("endPuzzle", end, end);
  const std::string screen = "mini " + _vehicle;
  _gameManager->setCurrentScreen(screen, screen);
  eng::RefPtr<eng::Action> leave =
      eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create([this]() { goToScene(); })});
  leave->setTag(kDispatchActionTag);
  // Comes before runAction, as afterwards it would stop the new action too. A repeat within the
  // 0.5 s therefore starts the wait again.
  stopActionByTag(kDispatchActionTag);  // a repeated event leaves once
  runAction(leave);
}

void PuzzelMode::goToScene() {
  const std::string start = "start mini " + _vehicle;
  _gameManager->setLogEvent("startMiniGame", start, start);
  const PuzzleDispatchRow* row = findPuzzleDispatchRow(_vehicle);
  if (!row) {
    eng::log("PuzzelMode: no game for %s; the puzzle stays", _vehicle.c_str());
    return;
  }
  // With three games the draw is 0 to 2; a single game needs no draw. The row must list at least
  // one game, because index 0 is read without a test.
  const size_t pick = row->games.size() > 1 ? static_cast<size_t>(eng::randomInt(0, static_cast<int>(row->games.size()) - 1)) : 0;
  const PuzzleGame& game = row->games[pick];
  if (!game.createScene && eng::launchOptions().soakGames > 0) {
    // A soak goes on past a game that is not built, through its end layer.
    SceneFactory::replaceScene(SoakRun::createStandInScene(game.name), 1.0f, eng::Color3B::white(),
                               std::string("PuzzelMode: the stand-in for ") + game.name);
    return;
  }
  if (!game.createScene) {
    eng::log("PuzzelMode: %s for %s is not built yet; the puzzle stays", game.name, _vehicle.c_str());
    // The child can still go home from the finished puzzle.
    if (_homeButton) _homeButton->setVisible(true);
    // Undoes what gotoSmallGame hid, since the child remains on this screen.
    if (_lblName) _lblName->setVisible(true);
    return;
  }
  eng::log("PuzzelMode: opening %s for %s", game.name, _vehicle.c_str());
  if (SceneFactory::replaceScene(game.createScene(), 1.0f, eng::Color3B::white(), std::string("PuzzelMode: ") + game.name))
    return;
  // The game's content is broken: the child can still go home.
  if (_homeButton) _homeButton->setVisible(true);
  if (_lblName) _lblName->setVisible(true);
}

void PuzzelMode::btnTouchEvent(eng::Ref* sender, eng::ui::TouchEventType type) {
  auto* button = dynamic_cast<eng::Node*>(sender);
  // Reacts on touch down, and only while the button still has its first tag. The next line changes
  // 222 to 500, so further presses during the fade do not replace the scene again.
  if (type != eng::ui::TouchEventType::Began || !button || button->getTag() != kHomeButtonTag) return;
  button->setTag(kHomeButtonUsedTag);
  button->runAction(eng::Sequence::create(
      {eng::ScaleTo::create(0.1f, 0.95f), eng::ScaleTo::create(0.1f, 1.05f), eng::ScaleTo::create(0.1f, 1.0f)}));
  _gameManager->hideBanners();
  // Both waiting sequences must stop, or one could ask for an ad or open the game while the 0.8 s
  // fade to the home scene is running.
  stopActionByTag(kDispatchActionTag);
  _puzzleRoot->stopActionByTag(kCompletionActionTag);
  SceneFactory::replaceSceneFinal(ChooseScene::createScene(), 0.8f, eng::Color3B::black(),
                                  "PuzzelMode: the home scene");
  eng::TextureCache::getInstance()->removeUnusedTextures();
}
