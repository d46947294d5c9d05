/*
 * Builds and drives the common parts of the mini-crane scenes. A scene is opened, its level root
 * added below the world node and the crane's nodes looked up; driveCraneIn then moves the crane
 * while FollowBelow shifts the world to keep it in view. On arrival the joystick comes alive and
 * the follow ends, leaving the world's position to keepView. The crane must be a descendant of the
 * world for this to work, and the node pointers are borrowed from the scene tree.
 */
#include "game/games/construction/CraneKit.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/View.h"
#include "engine/scenefile/SceneDocument.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/ConstructionScenery.h"

namespace crane {

namespace {
constexpr int kWheelActionTag = 4201;
constexpr int kMaxWheels = 6;
}  // namespace

eng::RefPtr<eng::ui::Joystick> createJoystick(eng::Node* layer, eng::Size visible) {
  eng::RefPtr<eng::ui::Joystick> stick =
      eng::ui::Joystick::create(eng::ui::ImageReference::file(kStickBase), eng::ui::ImageReference::file(kStickKnob));
  const eng::Size size = stick->getContentSize();
  stick->setPosition(visible.width - size.width, size.height);
  // The stick stays dead and unseen until the end of driveCraneIn enables it and fades it in.
  stick->setEnabled(false);
  stick->setOpacity(0);
  stick->setName("joystick");
  layer->addChild(stick);
  return stick;
}

void startScene(eng::Node* layer, const char* music) {
  AudioManager::getInstance()->createHomeBtn(layer);
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->stopAll();
  audio->play2d(music, true, AudioManager::volumeBgMusic);
  eng::log("AudioManager::strVehicleChoose %s", AudioManager::strVehicleChoose.c_str());
}

eng::Node* addLevelRoot(eng::Node* world, const std::string& file, eng::Size visible, const char* game) {
  eng::RefPtr<eng::Node> root = eng::SceneDocument::load(file);
  if (!root) {
    eng::log("%s: cannot build %s", game, file.c_str());
    return nullptr;
  }
  // Size, anchor and position work together to put the root's lower left corner on the world's
  // origin: at 1920 by 1080 the centre sits at (960, 540) and half the size brings the corner back
  // to (0, 0).
  root->setContentSize(visible);
  root->setAnchorPoint({0.5f, 0.5f});
  root->setPosition(visible.width / 2, visible.height / 2);
  root->setTag(kRootTag);
  world->addChild(root);
  return root.get();
}

void driveCraneIn(eng::Node* world, eng::Node* craneNode, eng::Vec2 target, eng::ui::Joystick* stick,
                  eng::Size visible) {
  // An earlier follow still running would set the world's position against the new one.
  world->stopAllActions();
  rotateWheels(craneNode);
  // The offset cancels half the width, so the crane is held at the left edge of the visible area
  // and 200 below its middle: (0, 340) on 1920 by 1080 with a zero origin.
  world->runAction(FollowBelow::create(craneNode, {-visible.width / 2, -200.f}));
  // The crane, the world and the joystick all belong to the one scene the
  // move runs in.
  craneNode->runAction(eng::Sequence::create(
      {eng::MoveTo::create(4.f, target), eng::DelayTime::create(0.01f), eng::CallFunc::create([world, craneNode, stick] {
         stick->setEnabled(true);
         stick->runAction(eng::FadeIn::create(1.f));
         // The follow would otherwise go on for as long as the crane is in the running scene, and
         // keep moving the world while the crane works.
         world->stopAllActions();
         stopWheels(craneNode);
       })}));
}

void keepView(eng::Node* world, const eng::Node* hook, bool craneWorking, eng::Size visible) {
  if (craneWorking) {
    // The hook's height is measured on screen and the world moved by the difference: a hook at 600
    // lowers the world by 81, which brings it to 519. The x position is left alone.
    const float hookY = hook->getParent()->convertToWorldSpace(hook->getPosition()).y;
    world->setPositionY(world->getPositionY() + kHookScreenY - hookY);
    return;
  }
  eng::Vec2 at = world->getPosition();
  // These limits only pull the world back: x to 0 at most, y to 890 at most on a 1080 high screen.
  // A position already below them is unchanged.
  at.x = std::min(at.x, 0.f);
  at.y = std::min(at.y, visible.height / 2 + 350.f);
  world->setPosition(at);
}

void openSOS(eng::ui::Button* sos, std::function<void(eng::ui::TouchEventType)> onPress) {
  // Five fades of 0.1 s, an odd number, so the blinking ends with the button visible. The listener
  // is added at once and does not wait for the blinking to finish.
  sos->runAction(eng::Sequence::create({eng::FadeIn::create(0.1f), eng::FadeOut::create(0.1f), eng::FadeIn::create(0.1f),
                                        eng::FadeOut::create(0.1f), eng::FadeIn::create(0.1f)}));
  sos->addTouchEventListener(
      [onPress = std::move(onPress)](eng::Ref*, eng::ui::TouchEventType type) { onPress(type); });
}

// With the speaker off the sound still plays, silently, so the caller gets an id to stop in either
// case. The volume is chosen at the start; switching the speaker later does not change it here.
int playSpeakerEffect(const std::string& file, bool loop) {
  return eng::AudioEngine::getInstance()->play2d(file, loop, AudioManager::bSpeaker ? 1.f : 0.f);
}

eng::RefPtr<FollowBelow> FollowBelow::create(eng::Node* followed, eng::Vec2 offset) {
  if (!followed) eng::log("FollowBelow: no node to follow; the action ends at once");
  return eng::RefPtr<FollowBelow>(new FollowBelow(followed, offset));
}

// Moves the target so that the followed node lands on the wanted screen point, with no smoothing
// and no use of the elapsed time. Without a parent the followed node has no world position, so
// that step is skipped.
void FollowBelow::step(float) {
  if (!_target || !_followed || !_followed->getParent()) return;
  const eng::ViewState& v = eng::view();
  const eng::Vec2 centre = v.visibleOrigin + eng::Vec2{v.visibleSize.width * 0.5f, v.visibleSize.height * 0.5f};
  // Where the followed node stands in the target's own space does not
  // change when the target moves, so the new position follows at once.
  const eng::Vec2 world = _followed->getParent()->convertToWorldSpace(_followed->getPosition());
  const eng::Vec2 inTarget = _target->convertToNodeSpace(world);
  // Scale turns a distance inside the target into one on screen. With the centre at 960, no offset
  // and scale 0.5, a node at 1000 puts the target at 960 - 500 = 460, and the node shows at 460 +
  // 500 = 960. Rotation of the target is not accounted for.
  const eng::Vec2 scaled{inTarget.x * _target->getScaleX(), inTarget.y * _target->getScaleY()};
  _target->setPosition(centre + _offset - scaled);
}

// The follow ends by itself when the node leaves the running scene, or at once when there was
// none.
bool FollowBelow::isDone() const { return !_followed || !_followed->isRunning(); }

std::vector<eng::Node*> wheelsOf(eng::Node* vehicle) {
  std::vector<eng::Node*> wheels;
  if (!vehicle) return wheels;
  // Numbers 1 to kMaxWheels are all tried, so a gap in the numbering does not hide later wheels.
  // Absent ones are not logged, since vehicles differ in their count.
  for (int i = 1; i <= kMaxWheels; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "banh%d", i);
    if (eng::Node* wheel = vehicle->getChildByName(name)) wheels.push_back(wheel);
  }
  return wheels;
}

void rotateWheels(eng::Node* vehicle) {
  for (eng::Node* wheel : wheelsOf(vehicle)) {
    // The previous turn is ended first; two at once would add up and double the speed.
    wheel->stopActionByTag(kWheelActionTag);
    eng::RefPtr<eng::Action> turn = eng::RepeatForever::create(eng::RotateBy::create(0.2f, -360.f));
    turn->setTag(kWheelActionTag);
    wheel->runAction(turn);
  }
  // Played once per call, whatever the number of wheels; stopWheels does not touch this sound.
  AudioManager::playEffect(kRunSound);
}

void stopWheels(eng::Node* vehicle) {
  for (eng::Node* wheel : wheelsOf(vehicle)) wheel->stopActionByTag(kWheelActionTag);
}

void scaleBackdrop(eng::Node* root, eng::Size visible) {
  const float w = visible.width, h = visible.height;
  const struct {
    const char* name;
    // Centres one screen width apart make the panels meet edge to edge: -960, 960 and 2880 on a
    // 1920 wide screen.
    float x;
  } panels[] = {{"Sprite_68", w / 2}, {"Sprite_68_0", 1.5f * w}, {"Sprite_68_1", -w / 2}};
  for (const auto& panel : panels) {
    eng::Node* node = root->getChildByName(panel.name);
    if (!node) {
      eng::log("crane: the background panel %s is missing", panel.name);
      continue;
    }
    node->setPosition(panel.x, h / 2);
    const eng::Size size = node->getContentSize();
    // An empty panel keeps its scale, as its size would be a divisor of zero.
    if (size.width > 0 && size.height > 0) node->setScale(w / size.width, h / size.height);
  }
}

void setRopeLength(eng::Node* rope, float length) {
  // The width is set again each time, so the rope changes in height alone; a missing rope is
  // ignored.
  if (rope) rope->setContentSize({kRopeWidth, length});
}

bool nodesMeet(const eng::Node* a, const eng::Node* b) {
  // A node taken out of the tree is treated like a missing one, since without a parent it has no
  // place to compare.
  if (!a || !b || !a->getParent() || !b->getParent()) return false;
  return AudioManager::getInstance()->nodeIntersectsNode(a, b);
}

CraneNodes findCraneNodes(eng::Node* root, const std::string& file, const char* game) {
  CraneNodes nodes;
  nodes.crane = construction::childNamed(root, "MiniCrane", game, file.c_str());
  nodes.rope = construction::childNamed(nodes.crane, "spRope", game, file.c_str());
  nodes.hook = construction::childNamed(nodes.rope, "mini_crane_1_1", game, file.c_str());
  // A btnSOS that is not a button becomes null here without a log line, and complete() then
  // reports the set as unfinished.
  nodes.sos = dynamic_cast<eng::ui::Button*>(construction::childNamed(root, "btnSOS", game, file.c_str()));
  // The shadow is not kept in the result, so a level without one still counts as complete.
  if (eng::Node* shadow = construction::childNamed(nodes.crane, "dat2_35", game, file.c_str()))
    shadow->setScale(10.f, 2.f);
  return nodes;
}

}  // namespace crane
