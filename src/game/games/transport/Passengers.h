#pragma once
// What the two passenger games (the bus and the airplane) share: the three
// passengers who wait beside the vehicle and are dragged aboard, their
// seated figures walking to a seat, the sparkle of a right drop and the
// little bounce of whatever took a passenger.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/particle/ParticleSystem.h"

namespace eng {
class EventListenerTouchOneByOne;
class Node;
class Sprite;
class Touch;
}  // namespace eng

namespace passengers {

struct Passenger {
  const char* image;
  const char* name;  // also the name of its seated figure in the vehicle
};

inline constexpr std::array<Passenger, 3> kPassengers = {{
    {"SmallGame/Bus/elephant_1.png", "void_guest"},
    {"SmallGame/Bus/Rabbit_1.png", "rabit_guest"},
    {"SmallGame/Bus/sheep_1.png", "sheep_guest"},
}};

inline constexpr const char* kRightSound = "Music/Right.mp3";
inline constexpr const char* kClickSound = "Music/click.mp3";
inline constexpr const char* kSparkleFile = "Par/rightPar.plist";
inline constexpr int kSparkleZ = 500;

// Where passenger n waits: (0.65 w + 120 n, h / 3).
eng::Vec2 homeOf(int n, const eng::Size& visible);

// The three passengers, passenger n with tag n, added to `layer` at `z`,
// breathing, each with a clone of `listener`. Appends to both lists.
void create(eng::Node* layer, int z, const eng::Size& visible, eng::EventListenerTouchOneByOne* listener,
            std::vector<eng::Sprite*>& guests, std::vector<eng::Vec2>& homes);

// Whether the touch lies on the node's content rectangle.
bool touchIsOn(const eng::Touch* touch, const eng::Node* node);

// Hides a passenger that has reached its place and pauses its listeners.
void takeAway(eng::Node* guest);

// A held passenger follows the finger, above the others.
void follow(eng::Node* guest, const eng::Touch* touch, int heldZ);
// A passenger let go where it is not taken goes back to `place`.
void putBack(eng::Node* guest, int z, eng::Vec2 place);

// A right drop onto the vehicle's `target`: logs "Collided", takes the
// passenger away with the right sound, bounces the vehicle, sparkles green
// at the target (in `slot`) and walks the vehicle's seated figure of the
// passenger's name to its seat.
void boardVehicle(eng::Node* layer, eng::Node* guest, eng::Node* vehicle, const eng::Node* target,
                  eng::RefPtr<eng::ParticleSystem>& slot, eng::Vec2 walk, float turnedScaleX);

// The seated figure shows and walks `walk.x`, turns (its scale x becomes
// `turnedScaleX`) and sits down by `walk.y`.
void walkToSeat(eng::Node* figure, eng::Vec2 walk, float turnedScaleX);

// Scale to 0.95, 1.05 and 1 (0.4, 0.1 and 0.1 s).
void bounce(eng::Node* node);

// Fade in 0.2 s, wait 0.2 s, fade out 0.5 s, for ever.
void blinkForever(eng::Node* node);

// Replaces `slot` with a new sparkle of kSparkleFile at `at` on `layer`.
void sparkle(eng::Node* layer, eng::RefPtr<eng::ParticleSystem>& slot, eng::Vec2 at, const eng::Color4F& color);

// The node's anchor point (its position) in world space.
eng::Vec2 worldPositionOf(const eng::Node* node);

// `format` with every %s replaced by `value` ("Music/%s/%sRun.mp3").
std::string formatted(const char* format, const std::string& value);

// The game's scene document at `file`, centred on `layer` with `tag`; an
// empty node (logged) when it cannot be built.
eng::RefPtr<eng::Node> loadScene(eng::Node* layer, const std::string& file, int tag, const eng::Size& visible);

// The node at "a/b/c" below `root`; nullptr and one log line naming the
// game and the path when a part is missing.
eng::Node* nodeAt(const eng::Node* root, const char* path, const char* game);

// Scales a background picture to cover the visible size exactly.
void stretchToScreen(eng::Node* picture, const eng::Size& visible);

}  // namespace passengers
