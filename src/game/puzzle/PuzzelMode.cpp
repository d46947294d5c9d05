/*
 * Builds the puzzle layer and brings its groups of pieces into play. init loads a background and
 * the vehicle's document, and collectPieces sorts the document's sprites into parallel lists in
 * which one index means one piece, its home position, its scale and its outline. Touch handling is
 * one listener cloned onto the name and onto each piece. The groups run through turnActive, which
 * moves a new group's home positions up to the tray line and sets the outlines blinking. A missing
 * node is logged and left as a null entry; only a missing puzzle document makes creation fail.
 */
#include "game/puzzle/PuzzelMode.h"

#include <algorithm>
#include <limits>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/ui/Button.h"
#include "game/app/GameManager.h"
#include "game/app/TouchRules.h"
#include "game/audio/AudioManager.h"
#include "game/language/LanguageManager.h"
#include "game/puzzle/PuzzleGroups.h"

using eng::Vec2;

namespace {

// Marks a running blink, so that blinkOutline can tell when an outline already has one.
constexpr int kBlinkActionTag = 7;
// The tray's decorations carry the tags 76 to 79.
constexpr int kFirstDecorationTag = 76;
constexpr int kDecorationCount = 4;
constexpr float kNameTopMargin = 4.f;
// No piece in the tray comes nearer the wrist band than this.
constexpr float kTrayMargin = 2.f;
// A blink fades in and out over d seconds each way, d = r / 5368709120 with
// r the generator's 31-bit draw, so 0 <= d < 0.4.
constexpr double kBlinkDivisor = 5368709120.0;

}  // namespace

eng::RefPtr<eng::Scene> PuzzelMode::createScene() {
  eng::RefPtr<eng::Scene> scene = eng::PhysicsWorld::createScene();
  scene->getPhysicsWorld()->setGravity({0, 0});
  return SceneFactory::createScene<PuzzelMode>(scene);
}

// Returns null, after a log line, when the document lacks the node, so callers test the result
// before using it.
eng::Node* PuzzelMode::puzzleChild(const std::string& name) const {
  eng::Node* node = _puzzleRoot->getChildByName(name);
  if (!node) eng::log("PuzzelMode: res/CSB_Puzzle/%s.csb has no node %s", _vehicle.c_str(), name.c_str());
  return node;
}

eng::Node* PuzzelMode::lightChild(const std::string& name) const {
  eng::Node* node = _lightLayer->getChildByName(name);
  if (!node) eng::log("PuzzelMode: the background has no node %s", name.c_str());
  return node;
}

// The order matters. The screen size comes first because each create step places things by it; the
// touch listener must exist before the name and the pieces clone it; the background comes before
// the name and the puzzle, which both take nodes from it; and the groups can start only once the
// pieces are collected.
bool PuzzelMode::init() {
  _vehicle = AudioManager::strVehicleChoose;
  if (eng::KeyValueStore::getInstance()->getBool("bMusic")) {
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->stopAll();
    audio->play2d("Music/BgMusic/musicHome.mp3", true, AudioManager::volumeBgMusic);
  }
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();

  createHomeButton();

  // Used here as a pattern: a scene-graph listener belongs to one node, so the name's area and
  // each piece get a clone with the same callbacks.
  _touchListener = eng::EventListenerTouchOneByOne::create();
  _touchListener->setSwallowTouches(true);
  _touchListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
  _touchListener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) { onTouchMoved(touch, event); };
  _touchListener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) { onTouchEnded(touch, event); };
  _touchListener->onTouchCancelled = [this](eng::Touch* touch, eng::Event* event) { onTouchCancelled(touch, event); };

  createBackground();
  createNameLabel();
  // Failing here leaves _gameManager null, which does no harm because update is scheduled only
  // after it is set.
  if (!createPuzzle()) return false;

  _rightCount = 0;
  _blinkOpacity = 200;
  // Group 0 starts active; its pieces already lie on the tray line, so turnActive only blinks
  // their outlines.
  _turnActive[0] = true;
  activateGroups();
  createSpineRabit();
  eng::log("_listSpritesSD: :%i", static_cast<int>(_listSpritesSD.size()));
  eng::log("_listSprites: :%i", static_cast<int>(_listSprites.size()));
  // Done after everything is built, so textures the new layer shares with earlier screens are
  // still in use and stay loaded.
  eng::TextureCache::getInstance()->removeUnusedTextures();

  _gameManager = GameManager::getInstance();
  _gameManager->initFirebase();
  _gameManager->showBanner(1);
  const std::string start = "start " + _vehicle;
  _gameManager->setLogEvent("startPuzzle", start, start);
  const std::string screen = "puzzle " + _vehicle;
  _gameManager->setCurrentScreen(screen, screen);
  scheduleUpdate();
  return true;
}

void PuzzelMode::update(float dt) {
  _gameManager->update(dt);
  updateHelp(dt);
}

void PuzzelMode::createHomeButton() {
  eng::RefPtr<eng::ui::Button> button = eng::ui::Button::create("Home/Home.png", "Home/Home.png", "Home/Home.png");
  button->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { btnTouchEvent(sender, type); });
  const eng::Size& size = button->getContentSize();
  // Dividing by 1.8 instead of 2 leaves a small gap to the screen's edge: with a centred anchor, a
  // button 90 wide has its centre 50 from the right edge and so a gap of 5.
  button->setPosition(_visibleSize.width - size.width / 1.8f, _visibleSize.height - size.height / 1.8f);
  button->setTag(kHomeButtonTag);
  button->setName("btnHome");
  addChild(button, 222);
  button->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::DelayTime::create(4.7f), eng::ScaleTo::create(0.1f, 0.95f),
                             eng::ScaleTo::create(0.1f, 1.05f), eng::ScaleTo::create(0.1f, 1.0f)})));
  _homeButton = button;
}

void PuzzelMode::createBackground() {
  // Either background may come up, so code that looks for a node in it goes through lightChild and
  // copes with null.
  const char* file = eng::randomInt(0, 1) == 1 ? "LayerPlus/LightLayer.csb" : "LayerPlus/LightLayer1.csb";
  _lightLayer = eng::SceneDocument::load(file);
  if (!_lightLayer) {
    eng::log("PuzzelMode: cannot build %s; no background", file);
    // An empty node stands in, so later lookups find nothing instead of following a null pointer.
    _lightLayer = eng::Node::create();
  }
  _lightLayer->setPosition(_visibleSize.width / 2, _visibleSize.height / 2);
  _lightLayer->setAnchorPoint({0.5f, 0.5f});
  addChild(_lightLayer, 0);
}

void PuzzelMode::createNameLabel() {
  LanguageManager* language = LanguageManager::getInstance();
  language->readFile();
  // The place used when the background has no marker: 60 below the top.
  Vec2 at{_visibleSize.width / 2, _visibleSize.height - 60};
  if (eng::Node* marker = lightChild("BitmapFontLabel_1")) {
    // The marker only gives the position; the real label is drawn in its place.
    marker->setVisible(false);
    at = marker->getParent()->convertToWorldSpace(marker->getPosition());
  }
  const std::string font = "fonts/FontName/" + LanguageManager::fontName + ".fnt";
  eng::RefPtr<eng::Label> label =
      eng::Label::createWithBMFont(font, language->getStringForKey(_vehicle), eng::TextHAlignment::Center, 1102);
  label->setPosition(at.x, at.y + 15);
  addChild(label, 169, "lblName");
  _lblName = label;

  // A finger on the name is heard over at least kLeastTouchSize, however
  // small the script's letters; and the name stays below the top of the
  // screen however short the screen is.
  const eng::Size text = label->getContentSize();
  // Letters 60 high give a touch height of 100, so the label's centre may be at most 4 + 50 = 54
  // below the top edge or lower. Without a marker it would stand 60 - 15 = 45 below the top, and
  // is moved down to 54.
  const eng::Size touch{std::max(text.width, kLeastTouchSize), std::max(text.height, kLeastTouchSize)};
  label->setPositionY(std::min(label->getPositionY(), _visibleSize.height - kNameTopMargin - touch.height / 2));
  eng::RefPtr<eng::Node> area = eng::Node::create();
  area->setContentSize(touch);
  area->setAnchorPoint({0.5f, 0.5f});
  // The area is a child of the label, so this is in the label's own coordinates: the extra size
  // spreads evenly around the text, and the area follows when the label moves.
  area->setPosition(text.width / 2, text.height / 2);
  label->addChild(area, 0, "nameArea");
  _lblNameArea = area;
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener->clone(),
                                                                                             area);
}

bool PuzzelMode::createPuzzle() {
  const std::string file = "res/CSB_Puzzle/" + _vehicle + ".csb";
  _puzzleRoot = eng::SceneDocument::load(file);
  if (!_puzzleRoot) {
    eng::log("PuzzelMode: cannot build %s; no puzzle", file.c_str());
    return false;
  }
  _puzzleRoot->setPosition(_visibleSize.width / 2, _visibleSize.height / 2);
  _puzzleRoot->setAnchorPoint({0.5f, 0.5f});
  addChild(_puzzleRoot, 1);

  // The cast gives null both for a missing node and for one that is not a sprite, so one test
  // covers the two cases.
  auto* bgChoose = dynamic_cast<eng::Sprite*>(puzzleChild("BG_CHOOSE"));
  if (bgChoose) {
    bgChoose->setTexture("Shadow/2.png");
    bgChoose->setVisible(true);
  }
  if (auto* table = dynamic_cast<eng::Sprite*>(puzzleChild("CHOOSE_TABLE"))) {
    table->setTexture("Shadow/1.png");
    table->setVisible(true);
  }

  // The background's full-screen picture and top band sit behind everything.
  if (eng::RefPtr<eng::Node> bg = lightChild("bg1_11")) {
    // The RefPtr keeps the node alive while it has no parent; with a plain pointer, removal could
    // destroy it before addChild.
    bg->removeFromParent(false);
    addChild(bg, -2);
    bg->setPosition(_visibleSize.width / 2, _visibleSize.height / 2);
    // The larger ratio wins. A 1000 by 600 picture on a 1280 by 720 screen gives 1.28 and 1.2; at
    // 1.28 it is 1280 by 768, so it fills the width and loses 48 of its height. An empty picture
    // is left unscaled, as the division would fail.
    const eng::Size& size = bg->getContentSize();
    // Covering the screen and keeping its shape: the sun stays round.
    if (size.width > 0 && size.height > 0)
      bg->setScale(std::max(_visibleSize.width / size.width, _visibleSize.height / size.height));
  }
  if (eng::RefPtr<eng::Node> band = lightChild("bg2_12")) {
    band->removeFromParent(false);
    addChild(band, -1);
    band->setPosition(_visibleSize.width / 2, _visibleSize.height - band->getContentSize().height / 2);
  }

  if (bgChoose) {
    createTrayBlocker(bgChoose);
    for (int i = 0; i < kDecorationCount; ++i) {
      auto* decoration = dynamic_cast<eng::Sprite*>(bgChoose->getChildByTag(kFirstDecorationTag + i));
      if (!decoration) {
        eng::log("PuzzelMode: BG_CHOOSE has no decoration tag %d", kFirstDecorationTag + i);
        continue;
      }
      decoration->setTexture("Shadow/4.png");
      eng::log("%s", decoration->getName().c_str());
      _listBgChoose.push_back(decoration);
    }
  }
  // Has to run before the lift, which reads the collected list and the positions collectPieces has
  // lowered.
  collectPieces();
  liftTrayAboveTheWrists();
  return true;
}

void PuzzelMode::liftTrayAboveTheWrists() {
  // The document is centred; on the shortest screens (21:9) that would put
  // the lower edge of the tray's pieces where wrists rest. Every group
  // comes to the same tray line, so the lowest piece of any group, once
  // raised, says how far the document must rise.
  float lowest = std::numeric_limits<float>::max();
  const int count = static_cast<int>(_listSprites.size());
  for (int group = 0; group < kPuzzleGroupCount; ++group) {
    const PuzzleGroupRange range = puzzleGroupRange(_vehicle, count, group);
    for (int i = range.first; i < range.end; ++i)
      if (const eng::Sprite* piece = _listSprites[static_cast<size_t>(i)])
        lowest = std::min(lowest, piece->getBoundingBox().getMinY() + kPuzzleGroupRaise * static_cast<float>(group));
  }
  // No piece was found, so there is nothing to measure and the document stays centred.
  if (lowest == std::numeric_limits<float>::max()) return;
  // The lowest edge is in the document's coordinates and is converted to the world before
  // comparing. If the wrist band were 40 high and the edge stood at 30, the lift would be 40 + 2 -
  // 30 = 12. The root itself moves, so pieces, outlines and tray keep their places relative to
  // each other and the stored home positions stay valid.
  const float lift = kWristBand + kTrayMargin - _puzzleRoot->convertToWorldSpace({0.f, lowest}).y;
  if (lift > 0.f) _puzzleRoot->setPositionY(_puzzleRoot->getPositionY() + lift);
}

void PuzzelMode::createTrayBlocker(eng::Node* bgChoose) {
  eng::RefPtr<eng::Sprite> blocker = eng::Sprite::create("Home/white.png");
  blocker->setName("trayBackstop");
  // Invisible, yet it still catches touches, because the listener below tests the node's rectangle
  // and not its opacity.
  blocker->setOpacity(0);
  blocker->setScale(3);
  // With a centred anchor and scale 3, a picture of height h reaches 1.5h either way from 2h, so
  // the blocker covers the tray's local heights from 0.5h to 3.5h.
  blocker->setPosition(bgChoose->getContentSize().width / 2, 2 * blocker->getContentSize().height);
  bgChoose->addChild(blocker, 1);
  eng::RefPtr<eng::EventListenerTouchOneByOne> listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // A plain pointer is captured so that the listener's callback does not keep its own node alive.
  eng::Sprite* node = blocker;
  listener->onTouchBegan = [node](eng::Touch* touch, eng::Event*) {
    // In the node's own space the scale of 3 is already divided out, so the unscaled content size
    // is the right rectangle. Returning true swallows the touch, which keeps it from listeners
    // further back.
    const Vec2 local = node->convertToNodeSpace(touch->getLocation());
    const eng::Size& size = node->getContentSize();
    if (!eng::Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
    eng::log("bgChoose");
    return true;
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, blocker);
}

void PuzzelMode::growTouchBox(eng::Sprite* piece) {
  // A small piece (a window, a wheel) answers a finger over at least
  // kLeastTouchSize in the tray: its box grows evenly about the picture,
  // which stays where it is drawn.
  eng::SpriteFrame* frame = piece->getSpriteFrame();
  const float trayScale = piece->getScale();
  // A scale of zero would make the next division fail, and without a frame there is nothing to
  // enlarge.
  if (!frame || trayScale <= 0.f) return;
  // The box is set in unscaled units, so the least size is divided by the scale. At scale 0.5 the
  // least is 200: a picture of 120 by 300 gets a box of 200 by 300, which is 100 by 150 in the
  // tray.
  const float least = kLeastTouchSize / trayScale;
  const eng::Size box = frame->getOriginalSize();
  if (box.width >= least && box.height >= least) return;
  eng::SpriteFrame::Def grown{frame->getRect(), frame->isRotated(), frame->getOffset(),
                              {std::max(box.width, least), std::max(box.height, least)}};
  // Both frames are kept so that useTrayBox can switch between them. A piece that was large enough
  // has no entry here, and useTrayBox then leaves it alone.
  _pieceFrames[piece] = {frame, eng::SpriteFrame::create(frame->getTexture(), grown)};
  useTrayBox(piece, true);
}

void PuzzelMode::useTrayBox(eng::Sprite* piece, bool inTray) {
  auto frames = _pieceFrames.find(piece);
  if (frames == _pieceFrames.end()) return;
  const eng::RefPtr<eng::SpriteFrame>& wanted = inTray ? frames->second.tray : frames->second.picture;
  if (piece->getSpriteFrame() != wanted.get()) piece->setSpriteFrame(wanted);
}

// Fills the parallel lists in tag order. With a count of 5, piece tags 1 to 5 and outline tags 111
// to 115 both land at indexes 0 to 4. A missing sprite still takes its slot, since skipping it
// would shift every later index and break the group ranges.
void PuzzelMode::collectPieces() {
  const int count = AudioManager::countMax;
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (int tag = 1; tag <= count; ++tag) {
    auto* piece = dynamic_cast<eng::Sprite*>(_puzzleRoot->getChildByTag(tag));
    _listSprites.push_back(piece);
    if (!piece) {
      eng::log("PuzzelMode: res/CSB_Puzzle/%s.csb has no piece tag %d", _vehicle.c_str(), tag);
      _listBasePos.push_back({});
      _listBaseScale.push_back(1.f);
      continue;
    }
    // Lowered before the position is stored, so the lowered place is the piece's home.
    piece->setPositionY(piece->getPositionY() - 20);
    growTouchBox(piece);
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener->clone(), piece);
    _listBasePos.push_back(piece->getPosition());
    _listBaseScale.push_back(piece->getScale());
  }
  for (int tag = kFirstOutlineTag; tag < kFirstOutlineTag + count; ++tag) {
    auto* outline = dynamic_cast<eng::Sprite*>(_puzzleRoot->getChildByTag(tag));
    _listSpritesSD.push_back(outline);
    if (!outline) {
      eng::log("PuzzelMode: res/CSB_Puzzle/%s.csb has no outline tag %d", _vehicle.c_str(), tag);
      continue;
    }
    // Hidden until the outline's group becomes active and blinkOutline shows it.
    outline->setVisible(false);
    outline->setLocalZOrder(100);
  }
}

void PuzzelMode::activateGroups() {
  if (_vehicle == "Train")
    turnActiveTrain();
  else
    turnActive();
}

// May be called again whenever a group becomes active: _groupRaised lets each group's homes move
// only once, and blinkOutline skips outlines already blinking. Only the stored home positions
// change here, not the sprites. Group 2 rises by twice kPuzzleGroupRaise, as each later group
// starts one step lower than the one before it.
void PuzzelMode::turnActive() {
  for (int group = 0; group < kPuzzleGroupCount; ++group) {
    if (!_turnActive[static_cast<size_t>(group)]) continue;
    const PuzzleGroupRange range = puzzleGroupRange(_vehicle, pieceCount(), group);
    if (group > 0 && !_groupRaised[static_cast<size_t>(group)]) {
      for (int i = range.first; i < range.end; ++i)
        _listBasePos[static_cast<size_t>(i)].y += kPuzzleGroupRaise * static_cast<float>(group);
      // Only pieces that slide up clear the flag again; a group without
      // pieces (after the last one) must not leave touches refused.
      if (!range.empty()) _isMoving = true;
      _groupRaised[static_cast<size_t>(group)] = true;
    }
    for (int i = range.first; i < range.end; ++i) blinkOutline(_listSpritesSD[static_cast<size_t>(i)]);
  }
}

// The train's groups differ only in their table (see PuzzleGroups).
void PuzzelMode::turnActiveTrain() { turnActive(); }

void PuzzelMode::blinkOutline(eng::Sprite* outline) {
  // A used outline stays hidden under its piece.
  if (!outline || outline->getName() == "Done") return;
  outline->setVisible(true);
  // A second blink on the same outline would fight the first over its opacity.
  if (outline->getActionByTag(kBlinkActionTag)) return;
  // A draw of 1073741824 gives d = 0.2, so one round lasts 1.0 + 0.2 + 0.2 + 0.2 = 1.6 s. Each
  // outline draws its own d, so neighbours drift out of step. From the second round on, the 1 s
  // wait passes with the outline fully faded.
  const float d = static_cast<float>(static_cast<double>(eng::randomGenerator().lrand48()) / kBlinkDivisor);
  eng::RefPtr<eng::Action> blink = eng::RepeatForever::create(
      eng::Sequence::create({eng::DelayTime::create(1.0f), eng::FadeTo::create(d, _blinkOpacity),
                             eng::DelayTime::create(0.2f), eng::FadeTo::create(d, 0)}));
  blink->setTag(kBlinkActionTag);
  outline->runAction(blink);
}
