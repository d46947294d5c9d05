#pragma once
// Pieces every construction game shares: the endless road strip behind the
// vehicles, the falling bursts of the celebration and the turning wheels.

#include <functional>
#include <string>
#include <vector>

#include "engine/action/FiniteTimeAction.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace eng {
class Node;
class Touch;
}  // namespace eng

namespace construction {

// The common effects of the construction games.
constexpr const char* kClickSound = "Music/click.mp3";
constexpr const char* kRightSound = "Music/Right.mp3";
constexpr const char* kMagicSound = "Music/magic1.mp3";

// A step of an action sequence that calls `step`.
eng::RefPtr<eng::FiniteTimeAction> call(std::function<void()> step);

// What every construction game does as it opens: the shared home button on
// `layer`, every sound stopped, `music` looped at the music volume, and
// the log line naming the vehicle it was entered with.
void openGameScene(eng::Node* layer, const char* music);

// `parent`'s child named `name`; nullptr, with a log line naming the game,
// its document and the missing path, when there is none.
eng::Node* childNamed(const eng::Node* parent, const std::string& name, const char* game, const char* document);

// The scene document, centred on the visible screen with `tag`, added to
// `layer`; nullptr (logged, naming `game`) when it cannot be built.
eng::Node* addDocument(eng::Node* layer, const std::string& file, int tag, eng::Size visible, const char* game);
// Whether a touch lies inside a node's content rectangle.
bool touchInside(const eng::Touch* touch, const eng::Node* node);

// Two copies of one picture side by side, filling the screen, that drift
// left and wrap, so the road never ends whether the vehicles move or stand.
class ScrollingStrip {
 public:
  static constexpr float kSpeed = 20.f;  // design units a second

  void create(eng::Node* layer, const std::string& picture, eng::Size visible);
  void scroll(float dt);
  eng::Sprite* first() const { return _first.get(); }
  eng::Sprite* second() const { return _second.get(); }

 private:
  eng::RefPtr<eng::Sprite> _first, _second;
};

// Replaces the two end bursts: each at a random point of the middle of the
// screen, falling with its own random gravity, on `layer` at z-order 500.
void dropEndBursts(eng::Node* layer, eng::Size visible, eng::RefPtr<eng::ParticleSystem>& first,
                   eng::RefPtr<eng::ParticleSystem>& second);

// The sparkle of a right move, replacing `slot`'s previous one: added to
// `parent` at `at`, drawn above the scene.
void showSparkle(eng::Node* parent, eng::Vec2 at, eng::Color4F start, eng::Color4F end, bool autoRemove,
                 eng::RefPtr<eng::ParticleSystem>& slot);

// A sound a game loops (an engine, falling stones), one at a time: start
// stops the loop it started before, so a drive cut short by the next one
// leaves nothing playing behind it.
class LoopedSound {
 public:
  void start(const std::string& file, float volume);
  void stop();
  bool isStarted() const { return _id >= 0; }
  int id() const { return _id; }

 private:
  int _id = -1;
};

// Adds one endless turn of `degrees` per `seconds` to every wheel; turns
// add up until stopWheels.
void turnWheels(const std::vector<eng::Node*>& wheels, float degrees, float seconds);
void stopWheels(const std::vector<eng::Node*>& wheels);

}  // namespace construction
