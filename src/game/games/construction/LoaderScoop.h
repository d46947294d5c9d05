#pragma once
// The wheel loader that fills a dump truck, one scoop per tap: it drives in
// from the left, stops behind the truck, and each tap on it scoops a bucket
// of sand into the truck's bed while a board counts the scoops towards a
// target. The loader game is this scoop and a truck that leaves; the dump
// truck game opens with it.
//
// The scoop works in two spaces: the scene document's (where the truck,
// the board and the sand markers are placed) and `world`, the node that
// carries the loader, the two numbers and the spilled sand (the game layer
// itself, or a world node that scrolls).

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

namespace construction {

class LoaderScoop {
 public:
  static constexpr const char* kSkeletonJson = "SmallGame/Loader/loader_anim.json";
  static constexpr const char* kSkeletonAtlas = "SmallGame/Loader/loader_anim.atlas";
  static constexpr const char* kTouchAreaName = "loaderSAFace";
  static constexpr const char* kShovelSound = "Music/Loader/Shovel.mp3";
  static constexpr const char* kRunSound = "Music/Loader/LoaderRun.mp3";
  // How far the load rises over all scoops together (each scoop adds the
  // integer share 65 / target).
  static constexpr int kLoadRise = 65;

  struct Definition {
    eng::Node* layer = nullptr;  // the game layer: sparkles, sounds of the arrival
    eng::Node* root = nullptr;   // the scene document's root
    eng::Node* world = nullptr;  // carries the loader, the numbers and the spilled sand
    eng::Node* truck = nullptr;  // "SandTruck1_5"
    eng::Node* board = nullptr;  // parent of "table_10_0", "table_10", "Sand5_1", "Sand6_2"
    int targetCount = 3;
    int loaderZOrder = 2;
    int spillZOrder = 0;
    int labelZOrder = 20;
    // Runs at the tap that reaches the target.
    std::function<void()> onFull;
  };

  // Builds the loader, its touch area and the board, and starts the
  // arrival. False (with a log line) when the document lacks a node the
  // scoop needs.
  bool create(const Definition& definition);

  // The arrival's end: taps are accepted from now on.
  void addListener() { _touchOn = true; }
  void setAniRUN();
  void setAniIDLE();
  void setAniSHOVEL();
  // No further taps, whatever the loader is doing.
  void close();

  // The arrival is over: the loader has stood still and taken taps since.
  bool arrived() const { return _arrived; }
  bool acceptsTap() const { return _touchOn && !_closed && _scoopCount < _targetCount; }
  int targetCount() const { return _targetCount; }
  int scoopCount() const { return _scoopCount; }
  int sandRise() const { return kLoadRise / _targetCount; }
  eng::SkeletonAnimation* loader() const { return _loader.get(); }
  eng::Sprite* touchArea() const { return _touchArea; }
  eng::Label* countLabel() const { return _labelCount.get(); }
  eng::Label* targetLabel() const { return _labelTarget.get(); }
  // The load in the bed, which rises with each scoop.
  eng::Node* load() const { return _load; }
  // Hides the board and both numbers (the truck has left the loader).
  void hideBoard();

 private:
  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void scoop(eng::Sprite* area);
  void controlSand(eng::Node* sand);
  void createVet();
  eng::Node* need(eng::Node* parent, const std::string& name) const;
  // A point of `from`'s space in the space of `_def.world`.
  eng::Vec2 inWorld(const eng::Node* from, eng::Vec2 point) const;
  eng::RefPtr<eng::Label> makeNumber(const std::string& text, eng::Node* table);

  Definition _def;
  eng::RefPtr<eng::EventListenerTouchOneByOne> _touchListener;
  int _targetCount = 3;
  int _scoopCount = 0;
  std::string _countText;
  bool _touchOn = false;
  bool _arrived = false;
  bool _closed = false;
  eng::RefPtr<eng::SkeletonAnimation> _loader;
  eng::Sprite* _touchArea = nullptr;
  eng::RefPtr<eng::Label> _labelCount, _labelTarget;
  eng::RefPtr<eng::ParticleSystem> _particle;
  eng::Node* _pour = nullptr;  // "Sand1_12"
  eng::Node* _load = nullptr;  // "Sand2_8"
  eng::Node* _tableCount = nullptr;
  eng::Node* _tableTarget = nullptr;
  eng::Node* _spillMarkers[2] = {nullptr, nullptr};
};

}  // namespace construction
