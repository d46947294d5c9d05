#pragma once
// The fishing rope on the ship: a crane with a rope that swings while idle,
// shoots out towards a tapped fish (it grows 10 units every 0.02 s), and
// reels back in, slower by the weight of a hooked fish. When a hooked fish
// arrives it raises the custom event "pullcomplete" with the fish's value
// and sets AudioManager::pullDone.

#include <string>

#include "engine/scene/Scene.h"

class Fish;

namespace eng {
namespace ui {
class ImageView;
}
}  // namespace eng

class Fisher : public eng::Layer {
 public:
  static constexpr const char* kDocument = "res/GameSmallScene/Rope.csb";
  static constexpr const char* kCraneSound = "Music/Ship/Crane.mp3";
  static constexpr const char* kTakeFishSound = "Music/Ship/TakeFish.mp3";
  static constexpr const char* kPullCompleteEvent = "pullcomplete";
  static constexpr int kClawBodyTag = 352;
  static constexpr int kClawBitmask = 10;
  static constexpr float kClawRadius = 15.f;
  static constexpr int kRopeStep = 10;            // units per tick, out and in
  static constexpr float kTickSeconds = 0.02f;
  static constexpr float kRopeWidth = 3.f;

  // nullptr when the rope document cannot be loaded.
  static eng::RefPtr<Fisher> create();

  void runRopeThrow();
  void runRopePull();
  void addRopeHeight(float dt);
  void reduceRopeHeight(float dt);
  // Hangs a fish of kind `name` in the claw; the rope now carries it.
  void addFish(const std::string& name);
  void dropFish();
  void runShakeClaw();
  void stopShakeActions();
  void acRotate(float duration, float angle);
  // Shows the mount while a fish is on the line, hides it otherwise.
  void ctMount(bool shown);
  bool isRopeChanging() const { return _ropeChanging; }
  // Whether a fish hangs in the claw (from the hook until it is delivered).
  bool hasFish() const { return _fish != nullptr; }
  // Whether the rope is coming back (with a fish or empty).
  bool isReeling() const { return _reeling; }
  bool isMountShown() const { return _mountShown; }

  int getRopeLength() const { return _ropeLength; }
  // The rope's pivot (where it hangs from), in the space of `space`.
  eng::Vec2 pivotIn(const eng::Node* space) const;
  eng::Node* getClaw() const { return _clawAxis; }
  eng::ui::ImageView* getRope() const { return _rope; }
  Fish* getFish() const { return _fish.get(); }

 private:
  Fisher() = default;
  bool init();
  void setRopeLength(int length);

  eng::Node* _clawAxis = nullptr;
  eng::ui::ImageView* _rope = nullptr;
  eng::Node* _mount = nullptr;
  int _craneSoundId = -1;
  bool _mountShown = false;
  bool _ropeChanging = false;
  bool _reeling = false;
  int _ropeLength = 140;
  eng::RefPtr<Fish> _fish;
};
