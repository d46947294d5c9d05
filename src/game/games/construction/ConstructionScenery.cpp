/*
 * Shared scenery, effects and sound for the construction games. A game opens its scene first,
 * since that silences every sound, and then adds its document, its road strip and its loops. The
 * strip is created once and moved by each scroll call. Particle effects live in slots the caller
 * owns, and each new effect removes the one its slot held.
 */
#include "game/games/construction/ConstructionScenery.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/SceneDocument.h"
#include "game/audio/AudioManager.h"

namespace construction {

namespace {

constexpr const char* kEndBurstFile = "Par/FireTruck/parEndGame.plist";
constexpr const char* kSparkleFile = "Par/rightPar.plist";
constexpr int kParticleZOrder = 500;
// Strips overlap by a hundredth of the screen so that no seam shows.
constexpr float kStripOverlap = 1.01f;

// An effect that finished and removed itself has no parent but is still held by the slot, so the
// parent is tested before removal. The caller's slot always ends up null.
void removeFromScene(eng::RefPtr<eng::ParticleSystem>& slot) {
  if (slot && slot->getParent()) slot->removeFromParent();
  slot = nullptr;
}

}  // namespace

eng::RefPtr<eng::FiniteTimeAction> call(std::function<void()> step) { return eng::CallFunc::create(std::move(step)); }

eng::Node* addDocument(eng::Node* layer, const std::string& file, int tag, eng::Size visible, const char* game) {
  eng::RefPtr<eng::Node> root = eng::SceneDocument::load(file);
  if (!root) {
    eng::log("%s: cannot build %s", game, file.c_str());
    return nullptr;
  }
  // With the anchor in the middle, the position below is where the document's centre goes.
  root->setAnchorPoint({0.5f, 0.5f});
  root->setPosition(visible.width / 2, visible.height / 2);
  root->setTag(tag);
  layer->addChild(root);
  // The local reference ends here, so from now on the layer's child list keeps the root alive; the
  // caller merely borrows it.
  return root.get();
}

// The touch is brought into the node's own space, so the plain content size serves as the
// rectangle even when the node is moved or scaled. The node must not be null.
bool touchInside(const eng::Touch* touch, const eng::Node* node) {
  const eng::Vec2 local = node->convertToNodeSpace(touch->getLocation());
  const eng::Size& size = node->getContentSize();
  return eng::Rect(0, 0, size.width, size.height).containsPoint(local);
}

void ScrollingStrip::create(eng::Node* layer, const std::string& picture, eng::Size visible) {
  _first = eng::Sprite::create(picture);
  _second = eng::Sprite::create(picture);
  const float width = _first->getContentSize().width;
  if (width <= 0) eng::log("construction: the road strip %s is missing; no background", picture.c_str());
  for (const eng::RefPtr<eng::Sprite>& strip : {_first, _second}) {
    const eng::Size size = strip->getContentSize();
    // A missing picture has zero size; scale 1 then stands in for a division by zero.
    strip->setScale(width > 0 ? visible.width / width * kStripOverlap : 1.f,
                    size.height > 0 ? visible.height / size.height : 1.f);
    layer->addChild(strip, -1);
  }
  _first->setPosition(visible.width / 2, visible.height / 2);
  // For a 1920 picture on a 1920 screen, each strip is drawn 1939.2 wide and their centres lie
  // 1920 apart, so they overlap by 19.2.
  _second->setPosition(visible.width / 2 + width, visible.height / 2);
}

void ScrollingStrip::scroll(float dt) {
  // Calls made before create have no strips to move and do nothing.
  if (!_first) return;
  const float width = _first->getContentSize().width;
  for (eng::Sprite* strip : {_first.get(), _second.get()})
    strip->setPosition(strip->getPositionX() - kSpeed * dt, strip->getPositionY());
  // The strip that has left the screen goes round behind the other one.
  if (width > 0 && _first->getPositionX() < -width / 2) {
    // _first is the left strip by definition, so the names swap, and first() and second() then
    // return the other sprite. At width 1920 this happens once the left centre passes -960, after
    // about 96 s from 960. Placing the strip relative to its neighbour, not at a fixed x, keeps
    // the spacing exact however far the last step overshot.
    std::swap(_first, _second);
    _second->setPosition(_first->getPositionX() + width, _second->getPositionY());
  }
}

void dropEndBursts(eng::Node* layer, eng::Size visible, eng::RefPtr<eng::ParticleSystem>& first,
                   eng::RefPtr<eng::ParticleSystem>& second) {
  const int w = static_cast<int>(visible.width), h = static_cast<int>(visible.height);
  // The margins keep bursts off the edges: on 1920 by 1080, x lies from 300 to 1620 and y from 200
  // to 880. A screen under 600 wide or 400 high would turn the range upside down.
  const eng::Vec2 at1(static_cast<float>(eng::randomInt(300, w - 300)), static_cast<float>(eng::randomInt(200, h - 200)));
  const eng::Vec2 at2(static_cast<float>(eng::randomInt(300, w - 300)), static_cast<float>(eng::randomInt(200, h - 200)));
  const float g1 = static_cast<float>(eng::randomInt(1, 1200)), g2 = static_cast<float>(eng::randomInt(1, 1200));
  // The old bursts must leave the layer before the slots are overwritten, since the slots are how
  // they are found again.
  removeFromScene(first);
  removeFromScene(second);
  first = eng::ParticleSystem::create(kEndBurstFile);
  second = eng::ParticleSystem::create(kEndBurstFile);
  for (auto* slot : {&first, &second}) {
    // Each burst is checked alone, so one that fails to load does not hold back the other.
    if (*slot) layer->addChild(*slot, kParticleZOrder);
  }
  if (first) {
    first->setGravity({0, -g1});
    first->setPosition(at1);
  }
  if (second) {
    second->setGravity({0, -g2});
    second->setPosition(at2);
  }
}

void showSparkle(eng::Node* parent, eng::Vec2 at, eng::Color4F start, eng::Color4F end, bool autoRemove,
                 eng::RefPtr<eng::ParticleSystem>& slot) {
  removeFromScene(slot);
  slot = eng::ParticleSystem::create(kSparkleFile);
  if (!slot) return;
  slot->setStartColor(start);
  slot->setEndColor(end);
  slot->setAutoRemoveOnFinish(autoRemove);
  slot->setPosition(at);
  // The local z-order ranks the sparkle among its parent's children; the global one lifts it over
  // the rest of the scene.
  slot->setGlobalZOrder(100);
  parent->addChild(slot, kParticleZOrder);
}

void LoopedSound::start(const std::string& file, float volume) {
  stop();
  _id = eng::AudioEngine::getInstance()->play2d(file, true, volume);
}

void LoopedSound::stop() {
  // The id is cleared after the stop, so a second stop does nothing. isStarted counts ids from 0
  // up, which relies on the invalid id being negative.
  if (_id >= 0) eng::AudioEngine::getInstance()->stop(_id);
  _id = eng::AudioEngine::kInvalidAudioId;
}

// A null parent is accepted and logged as "?", so lookups can be chained and a missing parent
// shows up again at each child below it.
eng::Node* childNamed(const eng::Node* parent, const std::string& name, const char* game, const char* document) {
  eng::Node* node = parent ? parent->getChildByName(name) : nullptr;
  if (!node)
    eng::log("%s: %s has no node %s/%s", game, document, parent ? parent->getName().c_str() : "?", name.c_str());
  return node;
}

void openGameScene(eng::Node* layer, const char* music) {
  AudioManager::getInstance()->createHomeBtn(layer);
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  // Silence comes before the music, or the music would be stopped as well.
  audio->stopAll();
  audio->play2d(music, true, AudioManager::volumeBgMusic);
  eng::log("AudioManager::strVehicleChoose %s", AudioManager::strVehicleChoose.c_str());
}

// Each call adds another rotation: 360 degrees a second started twice turns the wheels at 720. The
// list must hold no null.
void turnWheels(const std::vector<eng::Node*>& wheels, float degrees, float seconds) {
  for (eng::Node* wheel : wheels) wheel->runAction(eng::RepeatForever::create(eng::RotateBy::create(seconds, degrees)));
}

// Ends every action on the wheels, not just the turns, so other actions running on them are cut
// too.
void stopWheels(const std::vector<eng::Node*>& wheels) {
  for (eng::Node* wheel : wheels) wheel->stopAllActions();
}

}  // namespace construction
