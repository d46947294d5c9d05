// Guarding and picking: for 42 seconds a pest lands on a fruit every five
// seconds and spoils it unless the child taps it away; then the good fruits
// ripen and the child drags them into the basket. When no fruit is left to
// pick, the end layer follows.

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/AugerExcavator.h"
#include "game/games/construction/ConstructionScenery.h"
#include "game/games/construction/AugerExcavatorContent.h"

using namespace auger;
using construction::kClickSound;
using construction::kRightSound;
using construction::touchInside;

using construction::call;

namespace {

constexpr const char* kClockKey = "timeDownCount";
// Renaming a pest hides it from pestOn at once, although it stays a child of the fruit until its
// exit animation ends.
constexpr const char* kChasedName = "CHASED";
// Marks the whole spoiling sequence on a fruit, so that chasePest can cancel it and pickFruit can
// tell that it is still running.
constexpr int kSpoilActionTag = 4501;
constexpr int kBasketBounceTag = 4502;
// The touch handlers compare _step with this: equal means taps chase pests, greater means fruits
// can be dropped into the basket.
constexpr int kGuardingStep = 7;
constexpr int kHeldZOrder = 102;
// Shorter than the five seconds between pests, so one pest has spoiled its fruit or been chased
// before the next lands.
constexpr float kSpoilSeconds = 4.5f;
constexpr eng::Vec2 kBasketIn{540, 100};
constexpr eng::Vec2 kBasketOut{-540, 100};

eng::Sprite* fruitOf(eng::Event* event) { return dynamic_cast<eng::Sprite*>(event->getCurrentTarget()); }

}  // namespace

// A fruit leaves play by getting tag 0 and the done name, so a fruit still in play must carry a
// nonzero tag.
bool AugerExcavator::isGoodFruit(const eng::Sprite* fruit) {
  return fruit && fruit->isVisible() && fruit->getTag() != 0 && fruit->getName() != kDoneName;
}

// Only the first child is examined, which is enough because activeBugs gives each fruit in the
// list at most one pest.
eng::Sprite* AugerExcavator::pestOn(const eng::Sprite* fruit) {
  if (!fruit || fruit->getChildren().empty()) return nullptr;
  auto* first = dynamic_cast<eng::Sprite*>(fruit->getChildren().front().get());
  if (!first || (first->getName() != kWormName && first->getName() != kButterflyName)) return nullptr;
  return first;
}

void AugerExcavator::keepFruitsPerTree(size_t count) {
  for (size_t i = 0; i < _listTree.size(); ++i) {
    eng::Sprite* crown = crownOf(i);
    if (!crown) continue;
    // This is a copy, because removing a fruit changes the crown's own child list during the loop.
    // Call this before activeTime, whose fruit list holds plain pointers that do not keep removed
    // fruits alive.
    std::vector<eng::RefPtr<eng::Node>> fruits = crown->getChildren();
    for (size_t j = count; j < fruits.size(); ++j) fruits[j]->removeFromParent();
  }
}

void AugerExcavator::activeTime() {
  _listFruit.clear();
  for (size_t i = 0; i < _listTree.size(); ++i) {
    eng::Sprite* crown = crownOf(i);
    if (!crown) continue;
    for (const auto& hung : crown->getChildren()) {
      auto* fruit = dynamic_cast<eng::Sprite*>(hung.get());
      if (!fruit) continue;
      // Fruits draw at global order 1 and pests at 2, so a pest shows in front of its fruit.
      fruit->setGlobalZOrder(1);
      _listFruit.push_back(fruit);
    }
  }
  _fruitCount = static_cast<int>(_listFruit.size());
  eng::log("countFruit ALL: %i", _fruitCount);
  // The game's own seeded generator, so that a pinned seed repeats the pests.
  for (size_t i = _listFruit.size(); i > 1; --i)
    std::swap(_listFruit[i - 1], _listFruit[static_cast<size_t>(eng::randomInt(0, static_cast<int>(i) - 1))]);

  // This listener serves as a template: each fruit gets its own clone below, and the handlers
  // learn which fruit was touched from the event's current target.
  _touchListener = eng::EventListenerTouchOneByOne::create();
  _touchListener->setSwallowTouches(true);
  _touchListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onFruitBegan(touch, event); };
  _touchListener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) { onFruitMoved(touch, event); };
  _touchListener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) { onFruitEnded(touch, event); };
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (eng::Sprite* fruit : _listFruit) dispatcher->addEventListenerWithSceneGraphPriority(_touchListener->clone(), fruit);

  _timeLeft = kGuardSeconds;
  schedule([this](float dt) { timeDownCount(dt); }, 1.f, kClockKey);
  _clock->runAction(eng::FadeIn::create(0.4f));
}

// Runs once a second and lowers the count before using it, so the first tick shows 00:41 and the
// 42nd shows 00:00.
void AugerExcavator::timeDownCount(float) {
  if (_timeLeft <= 0) return;
  const int t = --_timeLeft;
  _labelTime->setString(clockText(t));
  // For the last five seconds the label alternates between red and white, 0.2 s each.
  if (t == 5) {
    _labelTime->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::TintTo::create(0.f, 255, 0, 0), eng::DelayTime::create(0.2f),
                               eng::TintTo::create(0.f, 255, 255, 255), eng::DelayTime::create(0.2f)})));
  }
  if (t == 0) {
    eng::log("OVER TIME");
    unschedule(kClockKey);
    _labelTime->stopAllActions();
    // The blinking may have been stopped on red, so white is restored by hand.
    _labelTime->setColor(eng::Color3B::white());
    // The clock fades while the wait goes on: picking starts 4 s after the
    // last tick, before the last pest has spoiled its fruit.
    _labelTime->runAction(eng::Sequence::create({eng::DelayTime::create(2.f), call([this] { _clock->runAction(eng::FadeOut::create(1.f)); }),
                                                 eng::DelayTime::create(2.f), call([this] { pickFruit(); })}));
  }
  // Zero is a multiple of five too, so this calls for a pest at 40, 35 and so on down to 0, nine
  // times in all. The one at 0 is still sitting when picking starts.
  if (t % kPestEverySeconds == 0) activeBugs();
}

// Walks through the shuffled fruit list, one entry per pest, which makes the choice of fruit
// random without ever repeating one.
void AugerExcavator::activeBugs() {
  eng::log("BUG COMMING: >>>");
  // Fewer fruits than pests: the late pests stay away.
  if (_pestIndex + 1 >= static_cast<int>(_listFruit.size())) {
    // The index counts from zero and has not moved yet, so with three fruits the refused fourth
    // pest is logged as 4 of 3.
    eng::log("AugerExcavator: no fruit left for pest %i of %i fruits", _pestIndex + 2, static_cast<int>(_listFruit.size()));
    return;
  }
  ++_pestIndex;
  eng::Sprite* fruit = _listFruit[static_cast<size_t>(_pestIndex)];
  // The index has already advanced, so a fruit that is out of play uses up this pest's turn.
  if (!isGoodFruit(fruit)) return;
  if (eng::randomInt(0, 1) == 1)
    landWorm(fruit);
  else
    landButterfly(fruit);
  // The fruit itself runs the countdown: 4.5 s until it spoils, one more second hanging, then the
  // fall and the fade. Chasing the pest in time cancels everything that follows, including the
  // fall.
  eng::RefPtr<eng::Action> spoiling = eng::Sequence::create(
      {eng::DelayTime::create(kSpoilSeconds), call([this, fruit] { spoil(fruit); }), eng::DelayTime::create(1.f),
       eng::MoveBy::create(0.5f, {0, -_visibleSize.height / 3}), eng::FadeOut::create(0.4f)});
  spoiling->setTag(kSpoilActionTag);
  fruit->runAction(spoiling);
}

// The worm pops up from almost nothing at the fruit's upper right, overshoots to 0.55 and settles
// at 0.5.
void AugerExcavator::landWorm(eng::Sprite* fruit) {
  eng::RefPtr<eng::Sprite> worm = eng::Sprite::create(kWorm);
  worm->setName(kWormName);
  worm->setTag(_pestIndex);
  worm->setScale(0.01f);
  worm->setGlobalZOrder(2);
  const eng::Size size = fruit->getContentSize();
  worm->setPosition(0.7f * size.width, 0.7f * size.height);
  fruit->addChild(worm);
  // The guide points at the second pest only, since the index starts at 0 for the first.
  if (_pestIndex == 1) activeGuide(worm.get());
  eng::Sprite* pest = worm.get();
  // The pulse never ends, so it is started from a callback as an action of its own once the
  // entrance has finished.
  worm->runAction(eng::Sequence::create(
      {eng::ScaleTo::create(0.1f, 0.55f), eng::ScaleTo::create(0.1f, 0.5f), eng::DelayTime::create(0.5f), call([pest] {
         pest->runAction(eng::RepeatForever::create(eng::Sequence::create(
             {eng::ScaleTo::create(0.2f, 0.48f), eng::ScaleTo::create(0.2f, 0.52f), eng::ScaleTo::create(0.2f, 0.5f)})));
       })}));
}

// The butterfly starts unseen 200 units above the fruit's middle and up to 300 to either side,
// fades in for 0.4 s, then hops to the middle in one second.
void AugerExcavator::landButterfly(eng::Sprite* fruit) {
  eng::RefPtr<eng::Sprite> butterfly = eng::Sprite::create(kButterfly1);
  butterfly->setName(kButterflyName);
  butterfly->setOpacity(0);
  butterfly->setTag(_pestIndex);
  butterfly->setScale(0.5f);
  butterfly->setGlobalZOrder(2);
  const eng::Size size = fruit->getContentSize();
  butterfly->setPosition(size.width / 2 + static_cast<float>(eng::randomInt(-300, 300)), size.height / 2 + 200);
  fruit->addChild(butterfly);
  eng::Sprite* pest = butterfly.get();
  std::vector<eng::RefPtr<eng::FiniteTimeAction>> landing = {
      eng::FadeIn::create(0.4f), eng::JumpTo::create(1.f, {size.width / 2, size.height / 2}, 100.f, 1)};
  // If this pest gets the guide, it appears one second after the landing, so that it points at the
  // resting place.
  if (_pestIndex == 1) {
    landing.push_back(eng::DelayTime::create(1.f));
    landing.push_back(call([this, pest] { activeGuide(pest); }));
  }
  butterfly->runAction(eng::Sequence::create(landing));
  // The wings flap in a separate endless action alongside the landing, until chasePest stops all
  // of the pest's actions.
  butterfly->runAction(eng::RepeatForever::create(
      eng::Sequence::create({call([pest] { pest->setTexture(kButterfly2); }), eng::DelayTime::create(0.1f),
                             call([pest] { pest->setTexture(kButterfly1); }), eng::DelayTime::create(0.1f)})));
}

// Takes a fruit out of play. The check at the top keeps one fruit from being counted off twice.
void AugerExcavator::spoil(eng::Sprite* fruit) {
  if (!isGoodFruit(fruit)) return;
  --_fruitCount;
  // The picture's file name is built from the fruit's name, so this has to come before the name is
  // overwritten.
  fruit->setTexture(spoiledPicture(fruit->getName()));
  fruit->setTag(0);
  fruit->setName(kDoneName);
  if (eng::Sprite* pest = pestOn(fruit)) {
    pest->setName(kChasedName);
    pest->runAction(eng::Sequence::create({eng::FadeOut::create(0.4f), eng::RemoveSelf::create()}));
  }
  eng::log("SPOILED, countFruit: %i", _fruitCount);
  // During guarding this has no effect, because picking has not begun; pickFruit asks again later.
  fruitGone();
}

// The fall ends at opacity 0, which onFruitBegan takes as a sign that the fruit can no longer be
// touched.
void AugerExcavator::dropFruit(eng::Sprite* fruit, float delay) {
  fruit->runAction(eng::Sequence::create({eng::DelayTime::create(delay),
                                          eng::MoveBy::create(0.5f, {0, -_visibleSize.height / 3}),
                                          eng::DelayTime::create(0.1f), eng::FadeOut::create(0.4f)}));
}

// Saves the fruit and sends its pest tumbling. A second call for the same pest does nothing,
// because pestOn no longer finds it.
void AugerExcavator::chasePest(eng::Sprite* fruit) {
  eng::Sprite* pest = pestOn(fruit);
  if (!pest) return;
  fruit->stopActionByTag(kSpoilActionTag);
  // A butterfly's flapping would otherwise put its normal picture back over the chased one.
  pest->stopAllActions();
  // The kind of pest is read from its name, so the picture is chosen before the rename.
  pest->setTexture(pest->getName() == kWormName ? kWormChased : kButterflyChased);
  pest->setName(kChasedName);
  pest->setRotation(-180);
  pest->runAction(eng::Sequence::create({eng::MoveBy::create(2.f, {0, -200}), eng::DelayTime::create(1.f),
                                         eng::FadeOut::create(0.4f), eng::DelayTime::create(2.f), eng::RemoveSelf::create()}));
}

void AugerExcavator::callOffPests() {
  for (eng::Sprite* fruit : _listFruit)
    if (isGoodFruit(fruit) && pestOn(fruit)) chasePest(fruit);
}

void AugerExcavator::pickFruit() {
  eng::log("PICK FRUIT");
  // Set before fruitGone is called below, which ignores an empty count until picking has begun.
  _picking = true;
  // Picking starts: a pest still sitting on a fruit leaves it good.
  callOffPests();
  for (size_t i = 0; i < _listFruit.size(); ++i) {
    eng::Sprite* fruit = _listFruit[i];
    if (!isGoodFruit(fruit)) {
      // A fruit whose spoiling sequence is still running will fall by itself; a second fall would
      // move it twice as far.
      if (fruit->getOpacity() > 0 && !fruit->getActionByTag(kSpoilActionTag)) dropFruit(fruit, 0.f);
      continue;
    }
    fruit->setTexture(ripePicture(fruit->getName()));
    // The ripening bounce comes in waves of five through integer division: fruits 0 to 4 wait one
    // second, 5 to 9 wait two.
    fruit->runAction(eng::Sequence::create({eng::DelayTime::create(static_cast<float>(i / 5 + 1)), eng::ScaleTo::create(0.1f, 0.9f),
                                            eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 1.f)}));
    if (!_pickGuideShown) {
      _pickGuideShown = true;
      activeGuide(fruit);
    }
  }
  // The stage machine moves on in the next frame, which takes _step past the guarding value and
  // lets onFruitEnded accept fruits.
  _nextStep = true;
  _basket->runAction(eng::MoveTo::create(0.7f, kBasketIn));
  // If every fruit has spoiled, no catch will ever report an empty count, so it is checked here
  // once.
  fruitGone();
}

// Returning true claims the touch for this fruit, and only then do the move and end handlers
// follow it.
bool AugerExcavator::onFruitBegan(eng::Touch* touch, eng::Event* event) {
  eng::Sprite* fruit = fruitOf(event);
  if (!fruit || _won || !touchInside(touch, fruit) || fruit->getOpacity() == 0) return false;
  const bool guarding = _step == kGuardingStep;
  // Only a good fruit goes into the basket; a spoiled one is not picked.
  if (!guarding && !isGoodFruit(fruit)) return false;
  if (guarding && !pestOn(fruit)) return false;
  eng::log("TOUCH FRUIT");
  // Where it hangs, kept while a finger holds it (two fingers may hold two fruits).
  _homePos.emplace(fruit, fruit->getPosition());
  playSound(kClickSound);
  if (guarding) {
    chasePest(fruit);
    if (fruit->getTag() == 0) dropFruit(fruit, 1.f);
  }
  return true;
}

void AugerExcavator::onFruitMoved(eng::Touch* touch, eng::Event* event) {
  eng::Sprite* fruit = fruitOf(event);
  if (!fruit || _step == kGuardingStep || !fruit->getParent()) return;
  fruit->setLocalZOrder(kHeldZOrder);
  eng::Node* parent = fruit->getParent();
  // Both points are converted to the crown's space first, so the fruit keeps up with the finger
  // under a scaled crown: at scale 0.5, 10 units on screen become 20 here.
  const eng::Vec2 delta =
      parent->convertToNodeSpace(touch->getLocation()) - parent->convertToNodeSpace(touch->getPreviousLocation());
  fruit->setPosition(fruit->getPosition() + delta);
}

void AugerExcavator::onFruitEnded(eng::Touch*, eng::Event* event) {
  eng::Sprite* fruit = fruitOf(event);
  if (!fruit) return;
  // The overlap is tested where the finger let go, so it must come before the fruit is sent home
  // below.
  if (_step > kGuardingStep && isGoodFruit(fruit) && AudioManager::getInstance()->nodeIntersectsNode(fruit, _basket))
    putInBasket(fruit);
  // The fruit returns to its place whether or not it was caught; a caught one is already hidden.
  // If two fingers held it, the first to lift does this and the second finds no entry.
  if (auto home = _homePos.find(fruit); home != _homePos.end()) {
    fruit->setPosition(home->second);
    _homePos.erase(home);
  }
}

// Hides the fruit instead of removing it, so its pointer in _listFruit stays usable, and puts a
// new sprite with the same ripe picture into the basket.
void AugerExcavator::putInBasket(eng::Sprite* fruit) {
  --_fruitCount;
  playSound(kRightSound);
  fruit->setVisible(false);
  fruit->setTag(0);
  fruit->setName(kDoneName);
  eng::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(fruit);
  eng::RefPtr<eng::Sprite> inBasket = eng::Sprite::createWithTexture(fruit->getTexture());
  inBasket->setPosition(static_cast<float>(eng::randomInt(40, 200)), static_cast<float>(eng::randomInt(70, 80)));
  _basket->addChild(inBasket, 1);
  // A quick second catch replaces the running bounce. Stopping by tag leaves the basket's other
  // actions, such as its slide, alone.
  _basket->stopActionByTag(kBasketBounceTag);
  eng::RefPtr<eng::Action> bounce = eng::Sequence::create(
      {eng::ScaleTo::create(0.1f, 1.05f), eng::ScaleTo::create(0.1f, 0.95f), eng::ScaleTo::create(0.1f, 1.f)});
  bounce->setTag(kBasketBounceTag);
  _basket->runAction(bounce);
  eng::log("countFruit --: %i", _fruitCount);
  fruitGone();
}

void AugerExcavator::fruitGone() {
  // The basket leaves once, when picking has begun and nothing is left to
  // pick, whether the last fruit went into it or spoiled.
  if (_fruitCount > 0 || !_picking || _basketLeaving) return;
  // Set before the exit is queued, so a later call cannot queue a second one and run winGame
  // twice.
  _basketLeaving = true;
  // The first 0.7 s equals the basket's slide in, so when nothing was left to pick from the start
  // it arrives before it turns back. winGame runs 2.6 s after this call.
  _basket->runAction(eng::Sequence::create(
      {eng::DelayTime::create(0.7f), eng::MoveTo::create(0.7f, kBasketOut), eng::DelayTime::create(1.2f), call([this] { winGame(); })}));
}
