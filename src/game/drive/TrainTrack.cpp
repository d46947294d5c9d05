// The endless track of the train ride: two segments of straight or dipping
// rail that leapfrog each other, the landscape strips behind them, and the
// events the strips set off as the train passes them (the stations, the
// candy rain, the end).

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/render/Sprite.h"
#include "game/drive/TrainRace.h"

using eng::Vec2;

namespace {

constexpr const char* kTrack = "Race/TrainMap/1/TrainTrack1.png";
constexpr const char* kCurve = "Race/TrainMap/1/Curved_rail10.png";
constexpr float kTrackMass = 1000.f;
constexpr float kStationY = 160.f;
constexpr float kMarkerBeyond = 50.f;
constexpr const char* kMarkerNames[] = {"STOP_SP", "STOP_SP1", "STOP_SP2"};

std::string format(const char* pattern, int value) {
  char text[96];
  // The buffer holds 95 characters and the terminator; snprintf cuts a longer text short and does
  // not write past the end.
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// "Race/TrainMap/<kind>/land<kind>.png", or grass; kind 1 lives in folder 1.
std::string groundPicture(const char* what, int kind) {
  char text[96];
  std::snprintf(text, sizeof text, "Race/TrainMap/%d/%s%d.png", kind, what, kind);
  return text;
}

}  // namespace

void TrainRace::addTrackPiece(eng::Node* segment, const std::string& picture, const std::string& body, Vec2 at,
                              int zOrder, int groundKind) {
  eng::RefPtr<eng::Sprite> piece = eng::Sprite::create(picture);
  piece->setPosition(at);
  segment->addChild(piece, zOrder);
  // The body comes from the shape cache, which createRoad fills before it makes the first segment.
  // If the name has no shape, the piece is still drawn, but mass and category are skipped, as
  // there is no body to set them on.
  if (eng::PhysicsShapeCache::getInstance()->setBodyOnSprite(body, piece)) {
    piece->getPhysicsBody()->setMass(kTrackMass);
    piece->getPhysicsBody()->setCategoryBitmask(kTrackCategory);
  } else {
    eng::log("TrainRace: no physics body %s; %s carries nothing", body.c_str(), picture.c_str());
  }
  // Kind 0 asks for bare rail; makeSegment uses it for the dip.
  if (groundKind == 0) return;
  const float half = piece->getContentSize().width / 2;
  eng::RefPtr<eng::Sprite> land = eng::Sprite::create(groundPicture("land", groundKind));
  land->setPosition(half, -180.f);
  piece->addChild(land, -1);
  eng::RefPtr<eng::Sprite> grass = eng::Sprite::create(groundPicture("grass", groundKind));
  grass->setPosition(half, 0.f);
  piece->addChild(grass, 10);
}

// A straight segment lays three pieces edge to edge from -w, each one track width t further on:
// with w = 1000 and t = 1200 they stand at -1000, 200 and 1400. In a curved segment the middle
// piece gives way to the dipping rail at a fixed place. The outer two pieces are the same in both
// kinds, so either kind can follow the other.
eng::RefPtr<eng::Node> TrainRace::makeSegment(bool curved, float x) {
  eng::RefPtr<eng::Node> segment = eng::Node::create();
  segment->setContentSize({kSegmentWidth, 20.f});
  segment->setPosition(x, 0.f);
  const float w = _visibleSize.width;
  // Made only to measure the track picture; it joins no parent.
  eng::RefPtr<eng::Sprite> probe = eng::Sprite::create(kTrack);
  const float t = probe->getContentSize().width;
  if (curved) {
    addTrackPiece(segment, kTrack, "TrainTrack1", {-w, kTrackY}, 1, 9);
    addTrackPiece(segment, kCurve, "Curved_rail10", {-270.f, -661.f}, 2, 0);
    // The dip is told from the straights by its z-order of 2, so a straight piece given that order
    // would be stretched too.
    for (const auto& child : segment->getChildren())
      if (child->getLocalZOrder() == 2) child->setScale(1.01f, 1.f);
    addTrackPiece(segment, kTrack, "TrainTrack1", {2 * t - w, kTrackY}, 1, 1);
  } else {
    addTrackPiece(segment, kTrack, "TrainTrack1", {-w, kTrackY}, 1, 9);
    addTrackPiece(segment, kTrack, "TrainTrack1", {t - w, kTrackY}, 1, 10);
    addTrackPiece(segment, kTrack, "TrainTrack1", {2 * t - w, kTrackY}, 1, 1);
  }
  return segment;
}

eng::RefPtr<eng::Sprite> TrainRace::makeStrip(int index, float x) {
  eng::RefPtr<eng::Sprite> strip = eng::Sprite::create(format("Race/TrainMap/1/bg%d.png", index));
  strip->setPosition(x, kTrackY / 1.6f + 160.f);
  return strip;
}

void TrainRace::createRoad() {
  eng::log("CREATE ROAD");
  eng::PhysicsShapeCache::getInstance()->addShapesWithFile("Race/trainMap2.plist");
  eng::RefPtr<eng::Node> first = makeSegment(false, 0.f);
  first->setName("map1");
  eng::RefPtr<eng::Node> second = makeSegment(true, kSegmentWidth);
  second->setName("map2");
  _worldLayer->addChild(first, 1);
  _worldLayer->addChild(second, 1);
  _mapFirst = first;
  _mapSecond = second;
  // The second segment is curved, so station 1 has to wait until updateRoad has laid a straight
  // one.
  _newestStraight = false;

  eng::RefPtr<eng::Sprite> bgFirst = makeStrip(1, 0.f);
  _worldLayer->addChild(bgFirst, -20);
  eng::RefPtr<eng::Sprite> bgSecond = makeStrip(2, bgFirst->getBoundingBox().size.width);
  _worldLayer->addChild(bgSecond, -20);
  _bgFirst = bgFirst;
  _bgSecond = bgSecond;

  // Starts without a picture and gets one from showStation; the markers are its children and move
  // with it.
  eng::RefPtr<eng::Sprite> station = eng::Sprite::create();
  _worldLayer->addChild(station, -19);
  _station = station;
  for (int i = 0; i < 3; ++i) {
    eng::RefPtr<eng::Sprite> marker = eng::Sprite::create("Home/next.png");
    marker->setScaleY(3.f);
    marker->setOpacity(0);
    marker->setPosition(0.f, -700.f);
    marker->setName(kMarkerNames[i]);
    station->addChild(marker);
    _markers[i] = marker;
  }
}

void TrainRace::updateRoad(float) {
  // The segment's node stands at its middle; it goes once it is a whole
  // width behind the screen's left edge.
  if (_mapFirst->convertToWorldSpace({0.f, 0.f}).x >= -kSegmentWidth) return;
  eng::log("MAP2------------------------ %ld", static_cast<long>(_stripCount));
  // Measured from the segment that stays, so the new one lies exactly one segment width beyond it.
  const float nextX = _mapSecond->getPositionX() + kSegmentWidth;
  _mapFirst->removeFromParent();
  _mapFirst = _mapSecond;
  const int r = eng::randomInt(1, 100);
  // A low product means straight track. With _curveChance at 1, r from 1 to 60 gives a straight,
  // 60 times in 100; once the candy rain sets it to 100, the smallest product is 100 and each new
  // segment dips.
  _newestStraight = _curveChance * r < 61;
  eng::RefPtr<eng::Node> segment = makeSegment(!_newestStraight, nextX);
  segment->setName("map2");
  _worldLayer->addChild(segment, 1);
  _mapSecond = segment;
}

void TrainRace::crollBg(float) {
  const float width = _bgFirst->getBoundingBox().size.width;
  const float screenX = _bgFirst->convertToWorldSpace({_bgFirst->getContentSize().width / 2, 0.f}).x;
  // The strip's middle must be more than half a width left of the screen's edge, so its right end
  // is out of sight before it is removed.
  if (screenX >= -width / 2) return;
  _stripIndex = _stripIndex == 2 ? 1 : 2;
  ++_stripCount;
  eng::log("NUMAP: %i", _stripCount);
  _bgFirst->removeFromParent();
  _bgFirst = _bgSecond;
  const eng::Rect last = _bgFirst->getBoundingBox();
  eng::RefPtr<eng::Sprite> next = makeStrip(_stripIndex, 0.f);
  // The scale has to be copied before the next line measures the box. If the last strip ends at
  // 1500 and the new one is 1000 wide, its middle goes to 2000 and the edges meet.
  next->setScaleX(_bgFirst->getScaleX());
  next->setPositionX(last.getMaxX() + next->getBoundingBox().size.width / 2);
  _worldLayer->addChild(next, -20);
  _bgSecond = next;
  // Called last, because showStation places the house by the new _bgFirst.
  onStripPassed();
}

void TrainRace::onStripPassed() {
  // Station 1 stands on the first straight stretch ahead and stays there:
  // moved on again, it could run ahead of the train for ever.
  if (_stationShown < 0 && _newestStraight && !_passengersBoarded) showStation(0);
  switch (_stripCount) {
    case kStation2Strip:
      showStation(1);
      break;
    case kStation3Strip:
      showStation(2);
      // The ducks left at the second station stay behind.
      hidePassengers(0, 2);
      break;
    case kRainStartStrip:
      rainCandy();
      _curveChance = 100;
      break;
    case kRainStopStrip:
      stopRain();
      _cloudLeft->runAction(eng::MoveBy::create(0.2f, {-1000.f, 0.f}));
      _cloudRight->runAction(eng::MoveBy::create(0.2f, {1000.f, 0.f}));
      break;
    case kLastStationStrip:
      showStation(3);
      hidePassengers(1, 3);
      break;
    case kEndStrip:
      if (!_trainEnded)
        _train->runAction(
            eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create([this]() { endRide(); })}));
      break;
    default:
      break;
  }
  // Repeated for each strip, because a new house picture may change the station's size.
  placeMarkers();
}

void TrainRace::hidePassengers(int first, int second) {
  if (_listPassenger.size() != kPassengerCount) return;  // station 1 never stopped at
  _listPassenger[static_cast<size_t>(first)]->setVisible(false);
  _listPassenger[static_cast<size_t>(second)]->setVisible(false);
}

void TrainRace::showStation(int index) {
  _station->setTexture(format("Race/TrainMap/Item/house_%d.png", index));
  // One strip width beyond the middle of the first strip, which is the middle of the strip that
  // follows when both are equally wide.
  _station->setPosition(_bgFirst->getBoundingBox().getMidX() + _bgFirst->getBoundingBox().size.width, kStationY);
  _stationShown = index;
}

void TrainRace::placeMarkers() {
  // Just past the station's right end: the train stops with the station
  // behind it, on the screen.
  const eng::Size size = _station->getContentSize();
  // The three markers share one spot: (650, 100) for a station of 600 by 300.
  for (eng::Node* marker : _markers) marker->setPosition(size.width + kMarkerBeyond, size.height / 3);
}
