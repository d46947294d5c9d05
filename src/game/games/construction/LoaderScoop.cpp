/*
 * Builds and runs the wheel loader's part of a game: the drive in, the taps that scoop and the
 * board that counts them. create looks up the document's nodes, builds the loader and starts an
 * action sequence whose last step opens it to taps. From then on each accepted tap goes from
 * onTouchBegan to scoop, which shuts taps off, starts the timed actions of loader, sand and load,
 * and leaves it to the loader's sequence to open them again. The callbacks capture the object
 * itself, so it must stay at its address and outlive the actions that hold them.
 */
#include "game/games/construction/LoaderScoop.h"

#include <cassert>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/ConstructionScenery.h"

namespace construction {

namespace {

constexpr const char* kTouchPicture = "SmallGame/Loader/b1.png";
constexpr const char* kNumberFont = "SmallGame/Loader/font_number.fnt";
constexpr const char* kSpillPicture = "SmallGame/Loader/Sand%d.png";
constexpr float kTouchAreaScale = 5.f;
constexpr float kTouchAreaHeight = 200.f;
// The loader stops this far behind the truck's own point, at a height of
// the truck's divided by this.
constexpr float kStopBehindTruck = 700.f;
constexpr float kHeightDivisor = 2.5f;
constexpr float kArrivalSeconds = 4.f;
constexpr float kNumberScale = 1.1f;
constexpr float kNumberLineWidth = 100.f;
constexpr float kSparkleSpeed = 200.f;
const eng::Color4F kYellow{1, 1, 0, 1};

}  // namespace

eng::Node* LoaderScoop::need(eng::Node* parent, const std::string& name) const {
  return childNamed(parent, name, "LoaderScoop", "the scene");
}

// Goes through global coordinates, so the two nodes need not be related in the tree. The answer
// fits the moment of the call: once `world` has scrolled, the same point must be converted again,
// as createVet does for each spill.
eng::Vec2 LoaderScoop::inWorld(const eng::Node* from, eng::Vec2 point) const {
  return _def.world->convertToNodeSpace(from->convertToWorldSpace(point));
}

// The pointers in the assert and a positive target are preconditions; sandRise divides by the
// target. Each return of false comes before anything is added to `world` or set moving.
bool LoaderScoop::create(const Definition& definition) {
  _def = definition;
  assert(_def.layer && _def.root && _def.world && _def.board && _def.targetCount > 0);
  if (!_def.truck) return false;
  _targetCount = _def.targetCount;
  _pour = need(_def.truck, "Sand1_12");
  _load = need(_def.truck, "Sand2_8");
  _tableTarget = need(_def.board, "table_10_0");
  _tableCount = need(_def.board, "table_10");
  _spillMarkers[0] = need(_def.board, "Sand5_1");
  _spillMarkers[1] = need(_def.board, "Sand6_2");
  if (!_pour || !_load || !_tableTarget || !_tableCount || !_spillMarkers[0] || !_spillMarkers[1]) return false;

  _loader = eng::SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, 1.f);
  if (!_loader) {
    eng::log("LoaderScoop: cannot build the loader from %s", kSkeletonJson);
    return false;
  }
  // The truck's point in the document's space: the loader stands on the
  // same ground on every screen height.
  const eng::Vec2 truckAt = _def.truck->getPosition();
  const float groundY = truckAt.y / kHeightDivisor;
  const float w = eng::Director::getInstance()->getVisibleSize().width;
  // The start lies half a screen width beyond the left edge, so its x is global and its y alone
  // comes from the document. With the truck at (900, 250) the ground is at 250 / 2.5 = 100 and the
  // stop at (900 - 700, 100) = (200, 100), still in the root's space until inWorld converts it.
  const eng::Vec2 start = _def.world->convertToNodeSpace(
      eng::Vec2(-w / 2, _def.root->convertToWorldSpace({0, groundY}).y));
  const eng::Vec2 stop = inWorld(_def.root, {truckAt.x - kStopBehindTruck, groundY});
  _loader->setPosition(start);
  // The arrival takes 0.1 + 4 + 0.1 = 4.2 s. Taps open in its last step, so the stopAllActions in
  // scoop cannot cut the drive short.
  _loader->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f), call([this] { setAniRUN(); }),
                                            eng::MoveTo::create(kArrivalSeconds, stop), eng::DelayTime::create(0.1f),
                                            call([this] { setAniIDLE(); }), call([this] {
                                              _arrived = true;
                                              addListener();
                                            })}));
  _def.root->runAction(eng::Sequence::create({call([] { AudioManager::playEffect(kRunSound); }), eng::DelayTime::create(2.f),
                                              call([] { AudioManager::playEffect(kRunSound); })}));
  _def.world->addChild(_loader, _def.loaderZOrder);

  eng::RefPtr<eng::Sprite> area = eng::Sprite::create(kTouchPicture);
  // Opacity 0 hides the picture but keeps its size, which is what onTouchBegan tests against. As
  // the loader's child the area moves along with it.
  area->setOpacity(0);
  area->setScale(kTouchAreaScale);
  area->setName(kTouchAreaName);
  area->setPosition(_loader->getContentSize().width / 2, kTouchAreaHeight);
  _loader->addChild(area, 1);
  _touchArea = area.get();
  _touchListener = eng::EventListenerTouchOneByOne::create();
  _touchListener->setSwallowTouches(true);
  _touchListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
  _touchListener->onTouchMoved = [](eng::Touch*, eng::Event*) {};
  _touchListener->onTouchEnded = [](eng::Touch*, eng::Event*) {};
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, _touchArea);

  _labelTarget = makeNumber(std::to_string(_targetCount), _tableTarget);
  _labelCount = makeNumber("0", _tableCount);

  _pour->setOpacity(0);
  _load->setLocalZOrder(-1);
  // The markers lend createVet their positions and are not meant to be seen.
  for (eng::Node* marker : _spillMarkers) marker->setVisible(false);
  return true;
}

eng::RefPtr<eng::Label> LoaderScoop::makeNumber(const std::string& text, eng::Node* table) {
  eng::RefPtr<eng::Label> label = eng::Label::createWithBMFont(kNumberFont, text, eng::TextHAlignment::Center, kNumberLineWidth);
  label->setScale(kNumberScale);
  const eng::Vec2 at = inWorld(table->getParent(), table->getPosition());
  // Lowers the label by a quarter of its height: with a height of 80 and the table at y 300 it
  // sits at 280.
  label->setPosition(at.x, at.y - label->getContentSize().height / 4);
  table->setOpacity(255);
  _def.world->addChild(label, _def.labelZOrder);
  return label;
}

void LoaderScoop::setAniRUN() { _loader->setAnimation(0, "run", true); }
void LoaderScoop::setAniIDLE() { _loader->setAnimation(0, "idle", false); }
void LoaderScoop::setAniSHOVEL() { _loader->setAnimation(0, "shovel", false); }

// _closed is needed beside _touchOn: a scoop still running ends in addListener, which sets
// _touchOn again, and _closed keeps acceptsTap false even then.
void LoaderScoop::close() {
  _closed = true;
  _touchOn = false;
  if (_touchArea) eng::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(_touchArea);
}

void LoaderScoop::hideBoard() {
  for (eng::Node* node : {static_cast<eng::Node*>(_tableCount), static_cast<eng::Node*>(_tableTarget),
                          static_cast<eng::Node*>(_labelCount.get()), static_cast<eng::Node*>(_labelTarget.get())})
    if (node) node->setVisible(false);
}

bool LoaderScoop::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  auto* area = dynamic_cast<eng::Sprite*>(event->getCurrentTarget());
  if (!area || !acceptsTap()) return false;
  // The conversion into the area's own space undoes its scale, so the test uses the unscaled size:
  // a picture 100 wide answers across 500 units of the loader's space.
  const eng::Vec2 local = area->convertToNodeSpace(touch->getLocation());
  const eng::Size& size = area->getContentSize();
  if (!eng::Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
  scoop(area);
  return true;
}

// The loader is busy for 3.1 s: 0.3 s of pulsing, a 0.1 s pause, 1 s of shovelling before the
// spill appears, then 1.7 s more. Taps stay off until the last step, so two scoops never share the
// loader.
void LoaderScoop::scoop(eng::Sprite* area) {
  _touchOn = false;
  _loader->stopAllActions();
  _loader->runAction(eng::Sequence::create(
      {eng::ScaleTo::create(0.1f, 0.95f), eng::ScaleTo::create(0.1f, 1.05f), eng::ScaleTo::create(0.1f, 1.f),
       eng::DelayTime::create(0.1f), call([this] { setAniSHOVEL(); }), eng::DelayTime::create(1.f),
       call([this] { createVet(); }), eng::DelayTime::create(1.7f), call([this] { setAniIDLE(); }),
       call([this] { addListener(); })}));

  // Counted at the tap, not when the sand lands. After the last scoop acceptsTap therefore stays
  // false, although the sequence above still ends in addListener.
  ++_scoopCount;
  area->runAction(eng::Sequence::create({call([] { AudioManager::playEffect(kClickSound); }), eng::DelayTime::create(0.4f),
                                         call([] { AudioManager::playEffect(kShovelSound); })}));
  if (_scoopCount > 0 && _scoopCount <= _targetCount) {
    _countText = std::to_string(_scoopCount);
    _labelCount->setString(_countText);
    const eng::Vec2 at =
        _def.layer->convertToNodeSpace(_tableCount->getParent()->convertToWorldSpace(_tableCount->getPosition()));
    showSparkle(_def.layer, at, kYellow, kYellow, false, _particle);
    if (_particle) _particle->setSpeed(kSparkleSpeed);
  }
  controlSand(_pour);
  // The rise waits 2.7 s, just after the stream starts to show at 2.5 s. The share is a whole
  // number: a target of 9 gives 65 / 9 = 7 per scoop and 63 in all, a target of 4 gives 16 and 64.
  _load->runAction(eng::Sequence::create(
      {eng::DelayTime::create(2.7f), eng::MoveBy::create(0.5f, {0, static_cast<float>(sandRise())})}));
  // Runs inside the tap itself, while the last scoop's shovelling and pouring are still to come.
  if (_scoopCount == _targetCount && _def.onFull) _def.onFull();
}

// The stream stays invisible for the 2.5 s in which the bucket is filled and raised, then fades in
// over 0.3 s, drops 40 units and fades out.
void LoaderScoop::controlSand(eng::Node* sand) {
  sand->stopAllActions();
  sand->setOpacity(0);
  sand->runAction(eng::Sequence::create({eng::DelayTime::create(2.5f), eng::FadeIn::create(0.3f),
                                         eng::MoveBy::create(0.3f, {0, -40}), eng::FadeOut::create(0.1f),
                                         eng::DelayTime::create(0.01f), eng::MoveBy::create(0.01f, {0, 40})}));
}

// Picture and marker are drawn separately at even odds, so four pairings can occur. A marker at
// (400, 120) with a drop of 20 puts the spill at (430, 100).
void LoaderScoop::createVet() {
  const int drop = eng::randomInt(10, 30);
  const int picture = eng::randomInt(1, 100) <= 50 ? 5 : 6;
  const eng::Node* marker = _spillMarkers[eng::randomInt(1, 100) <= 50 ? 0 : 1];
  char file[64];
  std::snprintf(file, sizeof file, kSpillPicture, picture);
  eng::RefPtr<eng::Sprite> spill = eng::Sprite::create(file);
  const eng::Vec2 at = inWorld(marker->getParent(), marker->getPosition());
  spill->setPosition(at.x + 30, at.y - static_cast<float>(drop));
  _def.world->addChild(spill, _def.spillZOrder);
}

}  // namespace construction
