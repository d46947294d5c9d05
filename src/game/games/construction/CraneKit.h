#pragma once
// Pieces both mini-crane games share: the camera that follows a node of
// the scene, the turning wheels of the crane and the truck, the stretching
// rope, the background panels and the effects played at the speaker's
// volume.

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"

namespace eng {
class Node;
}

namespace crane {

constexpr const char* kStickBase = "SmallGame/MiniCrane/stickBase.png";
constexpr const char* kStickKnob = "SmallGame/MiniCrane/stickKnob.png";
constexpr const char* kRunSound = "Music/Truck/TruckRun.mp3";
constexpr const char* kWinchSound = "Music/MiniCrane/MiniCraneLoop.mp3";
constexpr const char* kRightSound = "Music/Right.mp3";
constexpr const char* kYaySound = "Music/Yay.mp3";
constexpr float kRopeWidth = 24.f;
constexpr float kRopeRest = 89.f;
// The height on screen at which the camera holds the hook while it works.
constexpr float kHookScreenY = 519.f;
constexpr int kRootTag = 420;
// The winch's schedule keys: lowering and raising the hook.
constexpr const char* kLowerKey = "addRopeHeight";
constexpr const char* kRaiseKey = "reduceRopeHeight";

// The crane's nodes, the same in every level document of both games.
struct CraneNodes {
  eng::Node* crane = nullptr;
  eng::Node* rope = nullptr;
  eng::Node* hook = nullptr;
  eng::ui::Button* sos = nullptr;
  bool complete() const { return crane && rope && hook && sos; }
};
// Finds them below `root` (each missing one logged, naming `game` and
// `file`) and stretches the crane's shadow under its tracks.
CraneNodes findCraneNodes(eng::Node* root, const std::string& file, const char* game);

// The joystick of both games, disabled and transparent until the crane
// stands in place, at the bottom right of `layer`'s screen.
eng::RefPtr<eng::ui::Joystick> createJoystick(eng::Node* layer, eng::Size visible);

// What every crane scene does first: the home button, silence, its music
// and the log line naming the vehicle on entry.
void startScene(eng::Node* layer, const char* music);

// Loads a level's scene document into `world` as its root (tag 420): the
// root spans the visible area, so its space is the world's and the ground
// stays at the bottom of every screen shape. nullptr, logged, when the
// document cannot be built.
eng::Node* addLevelRoot(eng::Node* world, const std::string& file, eng::Size visible, const char* game);

// The crane answers the SOS: it drives to `target` with the view
// following it; once there the view stops, the wheels stop and the
// joystick fades in, ready.
void driveCraneIn(eng::Node* world, eng::Node* craneNode, eng::Vec2 target, eng::ui::Joystick* stick,
                  eng::Size visible);

// The view of a stage: while the vehicles arrive it keeps the world from
// showing past its left and top edges; while the crane works it holds the
// hook at kHookScreenY on screen.
void keepView(eng::Node* world, const eng::Node* hook, bool craneWorking, eng::Size visible);

// The SOS button blinks into sight and from then on calls `onPress`.
void openSOS(eng::ui::Button* sos, std::function<void(eng::ui::TouchEventType)> onPress);

// Plays at volume 1 while the speaker is on, else 0; the audio id.
int playSpeakerEffect(const std::string& file, bool loop = false);

// Keeps `followed` (any node below the target) at the centre of the
// visible area plus `offset`, by moving the target. Without a boundary.
class FollowBelow : public eng::Action {
 public:
  static eng::RefPtr<FollowBelow> create(eng::Node* followed, eng::Vec2 offset = {});
  void step(float dt) override;
  bool isDone() const override;

 private:
  FollowBelow(eng::Node* followed, eng::Vec2 offset) : _followed(followed), _offset(offset) {}
  eng::Action* cloneImpl() const override { return new FollowBelow(_followed.get(), _offset); }
  eng::RefPtr<eng::Node> _followed;
  eng::Vec2 _offset;
};

// The wheels "banh1", "banh2", ... of a vehicle, as many as it has.
std::vector<eng::Node*> wheelsOf(eng::Node* vehicle);
// Every wheel turns for ever by -360 degrees each 0.2 s, and the engine
// starts (at the effects volume); stopWheels ends only those turns.
void rotateWheels(eng::Node* vehicle);
void stopWheels(eng::Node* vehicle);

// The three background panels: the middle one on the screen, one either
// side, each stretched over the visible area.
void scaleBackdrop(eng::Node* root, eng::Size visible);

// The rope's length is its height; the hook hangs at its lower end.
void setRopeLength(eng::Node* rope, float length);

// The overlap test of the drag games; false when either node is missing.
bool nodesMeet(const eng::Node* a, const eng::Node* b);

}  // namespace crane
