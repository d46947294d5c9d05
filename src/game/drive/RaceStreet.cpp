// The street of the race: the ground, the sky and house strips that scroll
// behind it, and the items laid out along its twenty segments.

#include <cstdio>
#include <functional>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "game/drive/RaceScene.h"

using eng::Vec2;

namespace {

constexpr const char* kSky = "Race/bg.jpg";
// The zero is part of the text, so kinds are single digits: 3 gives "Race/Item/Candy/03.png".
constexpr const char* kCandyPicture = "Race/Item/Candy/0%d.png";
constexpr int kGroundTag = 301;

// Block is one obstacle; Bridge brings a bridge, a crate and a small obstacle. Crossing and Lift
// have their own builders, and Empty adds nothing, leaving room for what those builders place
// beyond their own segment.
enum class Segment { Block, Bridge, Crossing, Empty, Lift };

// What each of the twenty segments holds.
constexpr Segment kSegments[RaceScene::kSegmentCount] = {
    Segment::Block,  Segment::Bridge,   Segment::Bridge, Segment::Block,  Segment::Bridge,
    Segment::Bridge, Segment::Bridge,   Segment::Block,  Segment::Block,  Segment::Crossing,
    Segment::Empty,  Segment::Lift,     Segment::Empty,  Segment::Block,  Segment::Block,
    Segment::Block,  Segment::Bridge,   Segment::Bridge, Segment::Block,  Segment::Block,
};

// One cycle lasts fadeIn + hold + fadeOut seconds; 0.2, 0.1 and 0.2 make two blinks a second.
eng::RefPtr<eng::Action> blinkForever(float fadeIn, float hold, float fadeOut) {
  return eng::RepeatForever::create(eng::Sequence::create(
      {eng::FadeIn::create(fadeIn), eng::DelayTime::create(hold), eng::FadeOut::create(fadeOut)}));
}

}  // namespace

std::string RaceScene::candyPicture(int kind) {
  char name[64];
  std::snprintf(name, sizeof name, kCandyPicture, kind);
  return name;
}

// Stretches the picture to the view's height and to 1.05 times its width: a picture 1000 wide in a
// view 1500 wide is scaled by 1.575. The size check avoids dividing by zero when the picture has
// no size.
eng::RefPtr<eng::Sprite> RaceScene::makeSkyStrip(float x) const {
  eng::RefPtr<eng::Sprite> strip = eng::Sprite::create(kSky);
  const eng::Size size = strip->getContentSize();
  if (size.width > 0.f && size.height > 0.f) {
    strip->setScaleY(_visibleSize.height / size.height);
    strip->setScaleX(_visibleSize.width / size.width * 1.05f);
  }
  strip->setPosition(x, _visibleSize.height / 2);
  return strip;
}

// Unlike the sky, a house strip is fitted in width only and keeps the picture's own height.
eng::RefPtr<eng::Sprite> RaceScene::makeHouseStrip(const std::string& picture, float x) const {
  eng::RefPtr<eng::Sprite> strip = eng::Sprite::create(picture);
  const eng::Size size = strip->getContentSize();
  if (size.width > 0.f) strip->setScaleX(_visibleSize.width / size.width);
  strip->setPosition(x, _visibleSize.height / 2.2f);
  return strip;
}

// Must run before the first crollBg, which uses the four strip pointers without checking them.
void RaceScene::addWallBehind() {
  const float w = _visibleSize.width;
  eng::RefPtr<eng::PhysicsBody> ground =
      eng::PhysicsBody::createEdgeBox({w * 100.f, 800.f}, eng::PhysicsMaterial{10.1f, 0.f, 2.1f}, 3.f);
  ground->setDynamic(false);
  ground->setGravityEnable(false);
  ground->setContactTestBitmask(eng::PhysicsShape::kAllBits);
  ground->setMass(1000000.f);
  ground->setCategoryBitmask(1);
  // The node stays at the world layer's origin, so half of the box's 800 lies below it, down to y
  // = -400, just under the crossing's lines at -390.
  eng::RefPtr<eng::Node> groundNode = eng::Node::create();
  groundNode->setPhysicsBody(ground);
  groundNode->setTag(kGroundTag);
  groundNode->setName("eNode");
  _worldLayer->addChild(groundNode);

  eng::RefPtr<eng::Sprite> bgFirst = makeSkyStrip(w / 2);
  eng::RefPtr<eng::Sprite> bgSecond = makeSkyStrip(w / 2 + bgFirst->getContentSize().width);
  // The strips are children of the race layer, not of the world layer that follows the vehicle, so
  // crollBg alone moves them. Sky at -2 stays behind the houses at -1.
  addChild(bgFirst, -2);
  addChild(bgSecond, -2);
  _bgFirst = bgFirst;
  _bgSecond = bgSecond;

  eng::RefPtr<eng::Sprite> houseFirst = makeHouseStrip("Race/house1.png", w / 2);
  eng::RefPtr<eng::Sprite> houseSecond = makeHouseStrip("Race/house2.png", w / 2 + houseFirst->getContentSize().width);
  addChild(houseFirst, -1);
  addChild(houseSecond, -1);
  _houseFirst = houseFirst;
  _houseSecond = houseSecond;

  eng::RefPtr<eng::Sprite> street = eng::Sprite::create("Race/Street.png");
  street->setPosition(0.f, -637.5f);
  // Stretched sideways only; as a child of the ground node the street picture scrolls with the
  // world.
  street->setScaleX(2000.f);
  street->setName("street");
  groundNode->addChild(street, -1);
  _street = street;
}

// The strip pointers are passed by reference because a replacement changes which sprite leads, and
// the caller's members must follow. At most one strip is replaced in a call.
void RaceScene::scrollStrips(eng::Sprite*& first, eng::Sprite*& second, float shift, int zOrder,
                             const std::function<eng::RefPtr<eng::Sprite>(float x)>& makeNext) {
  first->setPositionX(first->getPositionX() - shift);
  second->setPositionX(second->getPositionX() - shift);
  // With a strip 1000 wide the change comes once its centre is left of -501, half its width and
  // one unit more beyond the edge.
  if (first->getPositionX() >= -first->getContentSize().width / 2 - 1) return;
  // The first strip has left the screen: the second leads, a new one follows it.
  first->removeFromParent();
  // The second strip has to become the first before the new one is made, since the new x is
  // measured from it. This also overwrites the pointer to the strip just removed.
  first = second;
  eng::RefPtr<eng::Sprite> next = makeNext(first->getPositionX() + first->getContentSize().width);
  addChild(next, zOrder);
  second = next;
}

// The sky moves slower than the houses, which gives the street depth. With dt 0.02, _bgSpeed 300
// and _driving 1 the speed is 6, so the sky shifts by 1.2 and the houses by 2. A _driving of 0
// stops both.
void RaceScene::crollBg(float dt) {
  const float speed = dt * static_cast<float>(_bgSpeed) * static_cast<float>(_driving);
  scrollStrips(_bgFirst, _bgSecond, speed / 5.f, -2, [this](float x) { return makeSkyStrip(x); });
  scrollStrips(_houseFirst, _houseSecond, speed / 3.f, -1, [this](float x) {
    // Either house picture follows with an even chance.
    return makeHouseStrip(eng::randomInt(1, 100) <= 50 ? "Race/house2.png" : "Race/house1.png", x);
  });
}

// The world layer keeps the item alive; the returned pointer is valid until the item is removed
// from it.
eng::Sprite* RaceScene::addItem(const std::string& picture, Vec2 position, int zOrder) {
  eng::RefPtr<eng::Sprite> item = eng::Sprite::create(picture);
  item->setPosition(position);
  _worldLayer->addChild(item, zOrder);
  return item;
}

eng::Sprite* RaceScene::addBodyItem(const std::string& picture, const std::string& body, Vec2 position, float mass,
                                    bool dynamic, bool lockRotation) {
  eng::Sprite* item = addItem(picture, position);
  // Without a shape the sprite is still returned, so callers must check getPhysicsBody before they
  // use the body.
  if (!eng::PhysicsShapeCache::getInstance()->setBodyOnSprite(body, item)) {
    eng::log("RaceScene: no physics body %s; %s stands without one", body.c_str(), picture.c_str());
    return item;
  }
  eng::PhysicsBody* physics = item->getPhysicsBody();
  if (mass > 0.f) physics->setMass(mass);  // otherwise the shapes' densities give it
  physics->setDynamic(dynamic);
  if (lockRotation) physics->setRotationEnable(false);
  return item;
}

// The shape files come first because addBodyItem looks its bodies up by name in the cache. The
// candies come after the loop because they are placed from the first bridge.
void RaceScene::createItemGame() {
  eng::PhysicsShapeCache* shapes = eng::PhysicsShapeCache::getInstance();
  shapes->addShapesWithFile("Race/map.plist");
  shapes->addShapesWithFile("Race/trainMap2.plist");

  // The block that closes the street behind the start.
  eng::Sprite* wall = addBodyItem("Race/Impediment.png", "Impediment", {-1200.f, 0.f}, 20000.f);
  wall->setScale(4.f);
  wall->setOpacity(255);

  for (int i = 0; i < kSegmentCount; ++i) {
    // Segment 0 stands at 1334 and segment 19 at 39334, short of the flag at 41000.
    const float x = kSegmentLength * static_cast<float>(i) + kFirstSegmentX;
    switch (kSegments[i]) {
      case Segment::Block: {
        eng::Sprite* block = addBodyItem("Race/Impediment.png", "Impediment", {x, 0.f}, 50000.f);
        block->setScale(eng::randomFloat(1.1f, 1.6f));
        // Replaces the horizontal part of the scale just set, so a block is 1.1 to 1.6 times as
        // high and 1.5 to 2.5 times as wide as its picture.
        block->setScaleX(eng::randomFloat(1.5f, 2.5f));
        break;
      }
      case Segment::Bridge: {
        eng::Sprite* bridge = addBodyItem("Race/Bridge.png", "Bridge", {x, 0.f}, 50000.f);
        bridge->setScale(eng::randomFloat(2.1f, 2.5f));
        _listBridge.push_back(bridge);
        // Crates have a spacing of their own, 1500 instead of 2000: for i = 1 the crate is at
        // 3534, 200 past its bridge, and for i = 17 at 27534, well before the bridge at 35334.
        eng::Sprite* crate = addBodyItem("Race/crate.png", "crate", {1500.f * static_cast<float>(i) + 2034.f, 0.f},
                                         0.f, true, false);
        crate->setScale(1.f);
        // Once it has settled the crate leaves the world and stays there.
        crate->runAction(eng::Sequence::create({eng::DelayTime::create(2.5f), eng::CallFunc::create([crate]() {
                                                 // The action runs on the crate itself, so the
                                                 // captured pointer is valid when this is called. The
                                                 // body can be null if the shape was not found.
                                                 if (eng::PhysicsBody* body = crate->getPhysicsBody())
                                                   body->removeFromWorld();
                                               })}));
        _listBox.push_back(crate);
        const float offset = static_cast<float>(eng::randomInt(-200, 200));
        _listCnv.push_back(addBodyItem("Race/Item/00.png", "00", {x + offset, 0.f}, 100.f, true, false));
        break;
      }
      case Segment::Crossing:
        // createCrossing does not take x: its fixed places suit index 9, where x is 19334. Moving
        // the entry in kSegments would not move the crossing.
        createCrossing();
        break;
      case Segment::Lift:
        // Fixed places here too, matching index 11, where x is 23334.
        createLift();
        break;
      case Segment::Empty:
        break;
    }
  }
  createCandies();

  eng::Sprite* flag = addItem("Race/Flag.png", {kFlagX, 0.f}, -1);
  // Lowers the flag by two thirds of its height; one 300 high would stand at y = -200.
  flag->setPositionY(-flag->getContentSize().height / 1.5f);
  flag->setName("END_FLAG");
  _flag = flag;
}

void RaceScene::createLift() {
  eng::Sprite* lift = addBodyItem("Race/Item/w2.png", "w2", {24122.f, -227.f}, 50000.f, false);
  // Moved by actions, it carries what stands on it.
  if (eng::PhysicsBody* body = lift->getPhysicsBody()) body->setKinematic(true);
  // Down 150 in five seconds and back up in three, between y = -227 and -377. The two moves cancel
  // out, so the lift does not drift over many rounds.
  lift->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::MoveBy::create(5.f, {0.f, -150.f}), eng::MoveBy::create(3.f, {0.f, 150.f})})));
  addBodyItem("Race/Item/w1.png", "w1", {23334.f, -300.f}, 5000.f);
  _listCnv.push_back(addBodyItem("Race/Item/00.png", "00", {23054.f, 0.f}, 100.f, true, false));
  _listCnv.push_back(addBodyItem("Race/Item/00.png", "00", {23334.f, 0.f}, 100.f, true, false));
}

// Along the street come the notice at 19334, the light trigger at 21034, the drawn line at 21234
// and the traffic lights at 21334.
void RaceScene::createCrossing() {
  eng::Sprite* notice = addItem("Race/Item/stop.png", {19334.f, -100.f}, 1);
  notice->setName("tblNoiticeCheck");
  notice->setOpacity(0);
  // The taller scale also makes the bounding box three times as high, and nodeIntersectsNode
  // compares bounding boxes.
  notice->setScaleY(3.f);
  _noticeTrigger = notice;

  addItem("Race/Item/Traffic_Lights.png", {21334.f, -170.f}, -2)->setName("Light");
  eng::Sprite* police = addItem("Race/Item/Police/fox.png", {21544.f, -280.f}, 1);
  police->setName("police");
  police->setScale(0.6f);
  _police = police;

  eng::Sprite* red = addItem("Race/Item/red_light.png", {21333.f, -203.f});
  eng::Sprite* yellow = addItem("Race/Item/yellow_light.png", {21334.f, -118.f});
  eng::Sprite* green = addItem("Race/Item/green_light.png", {21334.f, -40.f});
  yellow->setVisible(false);
  green->setVisible(false);
  // Red, yellow, green is the order the list is read in. Red alone is visible at first, in step
  // with _greenLight starting as false.
  _listLight = {red, yellow, green};
  for (eng::Sprite* light : _listLight) {
    // All three lights blink from the start, the hidden ones too, so showing one needs no new
    // action. The tag lets the blinking be found apart from a light's other actions.
    eng::RefPtr<eng::Action> blink = blinkForever(0.2f, 0.1f, 0.2f);
    blink->setTag(kBlinkActionTag);
    light->runAction(blink);
  }

  addItem("Race/Item/line.png", {21234.f, -390.f});
  eng::Sprite* trigger = addItem("Race/Item/line.png", {21034.f, -390.f}, 10);
  trigger->setName("chekcLight");
  trigger->setVisible(false);
  _lightTrigger = trigger;
}

void RaceScene::createCandies() {
  // The first bridge is segment 1, so b is 3334; the fallback for an empty list gives the same
  // number.
  const float b = _listBridge.empty() ? kSegmentLength + kFirstSegmentX : _listBridge.front()->getPositionX();
  auto addCandies = [this](const char* name, int kind, const std::vector<Vec2>& positions) {
    for (Vec2 position : positions) {
      eng::Sprite* candy = addItem(candyPicture(kind), position, 100);
      candy->setName(name);
      // Ten up and ten down cancel out, so a candy bobs once a second around its place.
      candy->runAction(eng::RepeatForever::create(
          eng::Sequence::create({eng::MoveBy::create(0.5f, {0.f, 10.f}), eng::MoveBy::create(0.5f, {0.f, -10.f})})));
      _listCandy.push_back(candy);
    }
  };
  std::vector<Vec2> bananas, cakes, chickens;
  // With b = 3334 the first group runs from 2334 to 2734, the second from 3134 to 3434, and the
  // third from 4334 to 4604 in two rows, at y = -240 and -150.
  for (int k = 0; k < 5; ++k) bananas.push_back({b - 1000.f + 100.f * static_cast<float>(k), -240.f});
  for (int k = 0; k < 4; ++k) cakes.push_back({b - 200.f + 100.f * static_cast<float>(k), -240.f});
  for (int j = 0; j < 2; ++j)
    for (int k = 0; k < 4; ++k)
      chickens.push_back({b + 1000.f + 90.f * static_cast<float>(k), -240.f + 90.f * static_cast<float>(j)});
  // One draw serves a whole group, so its candies look alike. The names stay the same whatever
  // picture is drawn.
  _candyKind = eng::randomInt(1, 6);
  addCandies("banana", _candyKind, bananas);
  _candyKind = eng::randomInt(1, 6);
  addCandies("cake", _candyKind, cakes);
  _candyKind = eng::randomInt(1, 6);
  addCandies("chicken", _candyKind, chickens);
  for (eng::Sprite* candy : _listCandy) candy->setScale(0.6f);

  _candyKind = eng::randomInt(1, 6);
  // Kept in _specialCandy and not in _listCandy, so code that walks the list does not meet it. It
  // stands at the same point as the crossing's transparent notice.
  eng::Sprite* special = addItem(candyPicture(_candyKind), {19334.f, -100.f}, 100);
  special->setScale(1.5f);
  special->setName("spSpecial");
  eng::RefPtr<eng::Sprite> glow = eng::Sprite::create("Race/Item/Candy/1_1.png");
  glow->setPosition(special->getContentSize().width / 2, special->getContentSize().height / 2);
  // The glow inherits its parent's scale, so it is drawn at 0.7 times 1.5, or 1.05 of its picture.
  glow->setScale(0.7f);
  glow->setName("spSupport1");
  glow->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.f, static_cast<float>(eng::randomInt(20, 60)))));
  special->addChild(glow, -1);
  _specialCandy = special;
}
