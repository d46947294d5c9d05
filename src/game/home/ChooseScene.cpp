/*
 * Builds the home screen once in init(), then keeps it in step with popups from update(). The
 * landscape and bottom bar load first, because the sun, the vehicle buttons, the carousel and the
 * strip of apps are all hung on nodes found in them. The arrows and the stored level choose the
 * carousel page, and a tap on a vehicle puts the choice in AudioManager's static fields before the
 * puzzle scene is created. Those statics are also how popups reach this screen: update() reads
 * them each frame to move the arrows and put the carousel back.
 */
#include "game/home/ChooseScene.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodePath.h"
#include "engine/scenefile/ActionTimeline.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "game/app/GameManager.h"
#include "game/audio/AudioManager.h"
#include "game/home/ChooseScenePreload.h"
#include "game/home/MoreGamePanel.h"
#include "game/puzzle/PuzzleEntry.h"

using eng::Vec2;

namespace {

// Skin and animation of each vehicle's carousel skeleton, in list order.
const char* const kVehicleSkins[] = {
    "airplane", "ambulance", "bus",   "car",          "fireTruck",      "loader",
    "motocycle", "police",   "ship",  "truck",        "train",          "v2_DumpTruck",
    "v2_Road roller", "v2_Minicrane", "v2_Submarine", "v2_Excavator", "v2_CementMixerTruck"};
// Counts positions in kVehicleSkins, so indices 0 to 10 use the first file and 11 onwards the
// second. Adding a vehicle in the middle of the list shifts this boundary.
constexpr int kFirstSkeletonCount = 11;  // the rest come from the second file
constexpr int kPageCount = 9;
constexpr float kArrowMargin = 20.f;
constexpr float kArrowLift = 110.f;
constexpr float kStripLift = 44.f;  // the more-games strip keeps out of the bottom 40 units

}  // namespace

// Fails only when the home document cannot be built; a missing bottom bar, sun, strip or carousel
// is skipped and the rest still works.
bool ChooseScene::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  const float w = _visibleSize.width;
  // Comes before controlPageView(), whose createSetting() starts the home music; stopping
  // everything later would cut that music off.
  eng::AudioEngine::getInstance()->stopAll();
  // Must come before startLandscape(), which draws the random speeds of the wheels.
  eng::seedRandomFromClock();
  // A new home has no popup open, whatever the last one left behind.
  AudioManager::popup = "NULL";

  eng::RefPtr<eng::Node> root = eng::SceneDocument::load(kHomeDocument);
  if (!root) {
    eng::log("ChooseScene: cannot build %s", kHomeDocument);
    return false;
  }
  // The member is a plain pointer; addChild() below gives the layer its own hold on the node,
  // which outlasts the local RefPtr.
  _rootNode = root;
  root->setPosition(w / 2, _visibleSize.height / 2);
  root->setAnchorPoint({0.5f, 0.5f});
  addChild(root, 1, "Root_Node");

  if (eng::RefPtr<eng::Node> bottom = eng::SceneDocument::load(kHomeBottomDocument)) {
    _bottomNode = bottom;
    float h = bottom->getContentSize().height;
    // With the anchor in the middle, the bar starts wholly below the screen and slides up until
    // its lower edge meets the screen's. For a bar 120 high the centre goes from -120 to 60.
    bottom->setPosition(w / 2, -h);
    bottom->runAction(eng::MoveTo::create(0.4f, Vec2{w / 2, h / 2}));
    bottom->setAnchorPoint({0.5f, 0.5f});
    addChild(bottom, 2, "Bottom_Node");
  } else {
    eng::log("ChooseScene: cannot build %s", kHomeBottomDocument);
  }

  startLandscape(root);
  eng::log("_listVehicle :%i", static_cast<int>(_listVehicleButton.size()));
  createMoreGamePanel();
  if (eng::Node* behind = root->getChildByName("mou_Behind")) createSun(behind);
  createVehicleButtons(root);
  controlPageView();
  // Runs after the sun and the carousel exist, since it places both the carousel and the sun's hit
  // area.
  fitToScreen();
  scheduleUpdate();

  _gameManager = GameManager::getInstance();
  _gameManager->setUpIOS();
  _gameManager->getPubId();
  _gameManager->getGameInfo();
  // Where nothing may leave the device the share button is not shown.
  if (!GameManager::canLeaveGame())
    if (eng::Node* share = root->getChildByName("share")) share->setVisible(false);
  return true;
}

// Needs _bottomNode, so init() calls it after the bar is loaded. Leaving early keeps
// _moreGamePanel null, which getMoreGamePanel() then reports.
void ChooseScene::createMoreGamePanel() {
  // Every app of the strip is a way out of the game.
  if (!_bottomNode || !GameManager::canLeaveGame()) return;
  eng::RefPtr<MoreGamePanel> panel = MoreGamePanel::create();
  if (!panel || panel->isEmpty()) return;  // no other apps: no strip at all
  _moreGamePanel = panel;
  const float barWidth = _bottomNode->getContentSize().width;
  // Above the band where wrists rest.
  panel->setPosition((barWidth - panel->getContentSize().width) / 2, kStripLift);
  _bottomNode->addChild(panel, 100, "MoreGamePanel");
}

void ChooseScene::startLandscape(eng::Node* root) {
  for (const char* name : {"CloudGroup1", "CloudGroup1_0"}) {
    eng::Node* clouds = root->getChildByName(name);
    // Loaded afresh for each cloud group, because a running action belongs to a single node and
    // one timeline could not drive both.
    eng::RefPtr<eng::ActionTimeline> timeline = eng::SceneDocument::loadTimeline(kHomeDocument);
    if (!clouds || !timeline) continue;
    clouds->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
  }

  if (eng::Node* bg = root->getChildByName("Bg")) {
    // The larger of the two ratios is taken, so neither side leaves a gap. On a 1000 by 600 screen
    // an 800 by 600 picture gets max(1.25, 1) = 1.25 and its height of 750 spills over the edges.
    const eng::Size& size = bg->getContentSize();
    // Covering the screen and keeping its shape.
    if (size.width > 0 && size.height > 0)
      bg->setScale(std::max(_visibleSize.width / size.width, _visibleSize.height / size.height));
    // The root is centred on the screen, so the screen's centre is the centre
    // of the root's own rectangle (W/2, H/2 only when the root is as big as
    // the screen; on taller or wider screens the sky would slide off).
    const eng::Size& rootSize = root->getContentSize();
    bg->setPosition(rootSize.width / 2, rootSize.height / 2);
  }

  // Each wheel turns at its own speed, drawn once; its picture is its
  // child of the same name.
  for (const char* path : {"mou_Behind/cc1", "mou_Behind/cc4", "mou_Front/cc2", "mou_Front/cc3"}) {
    eng::Node* outer = eng::findNodeByPath(root, path);
    if (!outer) continue;
    outer->setLocalZOrder(-1);
    if (eng::Node* inner = outer->getChildByName(outer->getName())) {
      // Degrees per three seconds, so a wheel turns at roughly 17 to 67 degrees a second.
      float degrees = static_cast<float>(eng::randomInt(50, 200));
      inner->runAction(eng::RepeatForever::create(eng::RotateBy::create(3.0f, degrees)));
    }
  }
}

void ChooseScene::createSun(eng::Node* hillsBehind) {
  eng::RefPtr<eng::SkeletonAnimation> sun =
      eng::SkeletonAnimation::createWithJsonFile(kSunSkeleton.json, kSunSkeleton.atlas, 1.0f);
  if (!sun) return;
  _sun = sun;
  sun->setSkin("default");
  sun->setTimeScale(0.8f);
  sun->setPosition(0, hillsBehind->getContentSize().height);
  // A slow drift to the left by a twentieth of the screen's width, 50 units on a screen 1000 wide,
  // which happens once and then stops.
  sun->runAction(eng::Sequence::create(
      {eng::DelayTime::create(0.1f), eng::MoveBy::create(20.0f, Vec2{-_visibleSize.width / 20, 0})}));
  // Track 0 loops the turning while track 1 plays one smile over it.
  sun->setAnimation(0, "wheel", true);
  sun->setAnimation(1, "wheel_smile", false);
  hillsBehind->addChild(sun, -1);

  // An invisible hit area that makes the sun laugh when tapped; fitToScreen
  // gives it its place.
  eng::RefPtr<eng::ui::Button> hitArea = eng::ui::Button::create("Home/white.png");
  hitArea->setOpacity(0);
  _sunHitArea = hitArea;
  // Captured as a plain pointer: the button becomes the sun's child, so a counted pointer in its
  // listener would make the two keep each other alive.
  eng::SkeletonAnimation* sunNode = sun;
  hitArea->addTouchEventListener([sunNode](eng::Ref*, eng::ui::TouchEventType type) {
    if (type != eng::ui::TouchEventType::Ended) return;
    // Clearing drops the smile on track 1 as well. The laugh loops until the queued wheel takes
    // over after 4 seconds, and a new tap starts this over.
    sunNode->clearTracks();
    sunNode->setAnimation(0, "click", true);
    sunNode->addAnimation(0, "wheel", true, 4.0f);
  });
  sun->addChild(hitArea);
}

// The index i ties AudioManager's name list to kVehicleSkins, so both must keep the same order and
// the name list must not be the longer one. A name without a button is skipped, which makes
// _listVehicleButton shorter; its positions are therefore not vehicle indices, and btnTouchEvent()
// looks the vehicle up by name.
void ChooseScene::createVehicleButtons(eng::Node* root) {
  const auto& names = AudioManager::_listVehicleName;
  for (size_t i = 0; i < names.size(); ++i) {
    auto* button = dynamic_cast<eng::ui::Button*>(root->findChildRecursive(names[i]));
    if (!button) {
      eng::log("ChooseScene: no vehicle button %s", names[i].c_str());
      continue;
    }
    _listVehicleButton.push_back(button);
    // One above the carousel's global order of 3, so the vehicles draw over it.
    button->setGlobalZOrder(4);
    button->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::TouchEventType type) { btnTouchEvent(sender, type); });

    // Every skeleton of one file shares that file's data (SkeletonDataCache).
    const bool firstFile = i < kFirstSkeletonCount;
    const SkeletonFiles& files = firstFile ? kFirstVehicleSkeletons : kSecondVehicleSkeletons;
    eng::RefPtr<eng::SkeletonAnimation> vehicle =
        eng::SkeletonAnimation::createWithJsonFile(files.json, files.atlas, 1.0f);
    // The button is already listed and listening, so without its skeleton it still opens the
    // puzzle.
    if (!vehicle) continue;
    vehicle->setSkin(kVehicleSkins[i]);
    vehicle->setPosition(button->getContentSize().width / 2, 0);
    vehicle->setAnimation(0, kVehicleSkins[i], true);
    button->addChild(vehicle, 2);
    // Only skeletons of the first file are enlarged; those of the second keep their own scale.
    if (firstFile) vehicle->setScale(names[i] == "Motocycle" || names[i] == "Police" ? 1.3f : 1.2f);
  }
}

void ChooseScene::controlPageView() {
  _pageView = dynamic_cast<eng::ui::PageView*>(_rootNode->getChildByName("PageView_1"));
  if (!_pageView) {
    eng::log("ChooseScene: no carousel PageView_1");
  } else {
    _pageView->setSwallowTouches(true);
    _pageView->setGlobalZOrder(3);
    _pageViewY = _pageView->getPositionY();
  }

  createSetting();

  int level = eng::KeyValueStore::getInstance()->getInt("LEVEL", 0);
  eng::log("XXX _CURR LEVEL PAGE %i", level);
  // The stored page counts from 1 while the carousel counts from 0: a stored 3 opens index 2. The
  // default 0, or a value above 9, leaves the first page showing.
  if (level >= 1 && level <= kPageCount) {
    eng::log("XXX _Selected_PAGE%d", level);
    if (_pageView) _pageView->setCurrentPageIndex(level - 1);
    _currentPage = level - 1;
  }

  createArrows();
}

void ChooseScene::createArrows() {
  eng::RefPtr<eng::Sprite> next = eng::Sprite::create("Home/btnNext.png");
  eng::RefPtr<eng::Sprite> back = eng::Sprite::create("Home/btnNext.png");
  next->setName("spNext");
  back->setName("spBack");
  back->setFlippedX(true);
  _spNext = next;
  _spBack = back;
  placeArrows();
  for (eng::Sprite* arrow : {_spNext, _spBack}) {
    addChild(arrow, 100);
    arrow->setGlobalZOrder(4);
  }

  eng::RefPtr<eng::EventListenerTouchOneByOne> listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (eng::Sprite* arrow : {_spNext, _spBack}) {
    // Each arrow needs a listener of its own, as one listener is registered for one node. The
    // callback is set after cloning, so each captures its own arrow.
    eng::RefPtr<eng::EventListenerTouchOneByOne> own = arrow == _spNext ? listener : listener->clone();
    own->onTouchBegan = [this, arrow](eng::Touch* touch, eng::Event*) {
      return onArrowTouchBegan(arrow, touch->getLocation());
    };
    dispatcher->addEventListenerWithSceneGraphPriority(own, arrow);
  }
}

// Called every frame by update(), so the arrows leave and return as AudioManager::popup changes,
// without the popup having to tell this class.
void ChooseScene::placeArrows() {
  if (!_spNext || !_spBack) return;
  float y = -_visibleSize.height / 2;  // below the screen while a popup is open
  if (AudioManager::popup == "NULL") {
    // The carousel's position is in its parent's space, so it is converted to world space before
    // the lift is added: a carousel at world height 300 puts the arrows at 410.
    y = kArrowLift;
    if (_pageView && _pageView->getParent())
      y += _pageView->getParent()->convertToWorldSpace(_pageView->getPosition()).y;
  }
  float nextWidth = _spNext->getContentSize().width, backWidth = _spBack->getContentSize().width;
  // On a screen 1000 wide, arrows 80 wide have their centres at 940 and 60.
  _spNext->setPosition(_visibleSize.width - nextWidth / 2 - kArrowMargin, y);
  _spBack->setPosition(backWidth / 2 + kArrowMargin, y);
}

bool ChooseScene::onArrowTouchBegan(eng::Node* arrow, const Vec2& location) {
  // The bounding box is expressed in the parent's space, so the touch is brought there too. A miss
  // returns false and leaves the touch to others.
  Vec2 local = arrow->getParent()->convertToNodeSpace(location);
  if (!arrow->getBoundingBox().containsPoint(local)) return false;

  AudioManager::playEffect("Music/click.mp3");
  // Quick taps would otherwise run several pulses at once, all setting the same scale.
  arrow->stopAllActions();
  arrow->runAction(eng::Sequence::create({eng::ScaleTo::create(0.2f, 0.9f), eng::ScaleTo::create(0.2f, 1.1f),
                                          eng::ScaleTo::create(0.2f, 1.0f)}));
  if (arrow == _spNext) {
    eng::log("NEXT");
    // From the last page, 8, this gives 9, which wraps to 0. The wrap jumps instead of scrolling
    // back across all the pages.
    ++_currentPage;
    if (_currentPage < kPageCount) {
      if (_pageView) _pageView->scrollToPage(_currentPage);
    } else {
      _currentPage = 0;
      if (_pageView) _pageView->setCurrentPageIndex(0);
    }
  } else {
    eng::log("BACK");
    // The mirror case: page 0 gives -1, which wraps to 8, again with a jump.
    --_currentPage;
    if (_currentPage >= 0) {
      if (_pageView) _pageView->scrollToPage(_currentPage);
    } else {
      _currentPage = kPageCount - 1;
      if (_pageView) _pageView->setCurrentPageIndex(kPageCount - 1);
    }
  }
  return true;
}

void ChooseScene::btnTouchEvent(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::Ended) return;
  auto* button = dynamic_cast<eng::ui::Button*>(sender);
  if (!button) return;
  const int index = AudioManager::vehicleIndex(button->getName());
  if (index < 0) return;

  button->runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, 0.95f), eng::ScaleTo::create(0.1f, 1.05f),
                                           eng::ScaleTo::create(0.1f, 1.0f)}));
  AudioManager::strVehicleChoose = button->getName();
  AudioManager::countMax = AudioManager::_listVehicleCount[static_cast<size_t>(index)];
  eng::log("strVehicleChoose: %s", AudioManager::strVehicleChoose.c_str());
  eng::log("PuzzelCount: %i", AudioManager::countMax);
  AudioManager::playEffect("Music/click.mp3");

  // False means that there was no puzzle scene to change to, and this screen stays.
  const bool leaving =
      SceneFactory::replaceScene(createPuzzleScene(), 1.0f, eng::Color3B::black(), "ChooseScene: the puzzle");
  if (leaving) eng::TextureCache::getInstance()->removeUnusedTextures();

  eng::KeyValueStore* store = eng::KeyValueStore::getInstance();
  // Saved as a page counted from 1, the form controlPageView() reads, so the next home opens on
  // this vehicle's page. It is saved even when the puzzle could not be opened.
  store->setInt("LEVEL", AudioManager::vehiclePage(index));
  store->flush();

  // A second tap during the fade must do nothing.
  for (eng::ui::Button* vehicle : _listVehicleButton) vehicle->setTouchEnabled(false);
  if (_pageView) _pageView->setTouchEnabled(false);

  if (!leaving) {
    // Without a puzzle to go to, the child stays here: let the buttons
    // answer again once the fade would have ended.
    eng::log("ChooseScene: the puzzle for %s is not built yet", AudioManager::strVehicleChoose.c_str());
    // The delay equals the one-second fade passed to replaceScene() above.
    scheduleOnce(
        [this](float) {
          for (eng::ui::Button* vehicle : _listVehicleButton) vehicle->setTouchEnabled(true);
          if (_pageView) _pageView->setTouchEnabled(true);
        },
        1.0f, "enableVehicles");
  }
}

void ChooseScene::update(float) {
  // A one-time signal: the carousel goes back to the height noted in _pageViewY and the flag is
  // cleared, so this does not repeat each frame.
  if (AudioManager::isOnPopUpLanguage > 0) {
    if (_pageView) _pageView->setPositionY(_pageViewY);
    AudioManager::isOnPopUpLanguage = 0;
  }
  // Runs after the carousel is put back, so the arrows take its new height in the same frame.
  placeArrows();
}
