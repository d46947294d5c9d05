// The home button that every game carries and the two end-of-game layers
// (won, and the street race's failure) with their buttons.

#include <algorithm>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/app/GameManager.h"
#include "game/app/SceneFactory.h"
#include "game/app/TouchRules.h"
#include "game/audio/AudioManager.h"
#include "game/home/ChooseScene.h"
#include "game/puzzle/PuzzleEntry.h"

using eng::Vec2;

namespace {

constexpr const char* kEndLayerFile = "res/EndLayer.csb";
constexpr const char* kClickSound = "Music/click.mp3";
// The first eleven vehicles of the list: the failure layer's round.
constexpr int kFailRoundLength = 11;

// Decides which vehicle follows and the fade colour of play again; the layout is the same for
// both.
enum class EndLayerKind { Won, Failed };

// `format` must hold exactly one %s. Results longer than 255 characters are cut off.
std::string formatted(const char* format, const std::string& value) {
  char text[256];
  std::snprintf(text, sizeof text, format, value.c_str());
  return text;
}

eng::RefPtr<eng::FiniteTimeAction> bounce() {
  return eng::Sequence::create(
      {eng::ScaleTo::create(0.1f, 0.95f), eng::ScaleTo::create(0.1f, 1.05f), eng::ScaleTo::create(0.1f, 1.0f)});
}

// Makes `vehicle` the shared choice with its piece count, and stores its
// carousel page so that the home screen opens there next time.
void chooseVehicle(const std::string& vehicle) {
  const int index = AudioManager::vehicleIndex(vehicle);
  // An unknown name changes nothing: the earlier choice, its piece count and the stored page all
  // stay.
  if (index < 0) return;
  AudioManager::strVehicleChoose = vehicle;
  AudioManager::countMax = AudioManager::_listVehicleCount[static_cast<size_t>(index)];
  eng::KeyValueStore* store = eng::KeyValueStore::getInstance();
  // For "Truck", index 9, the stored page is 9 / 2 + 1 = 5.
  store->setInt("LEVEL", AudioManager::vehiclePage(index));
  store->flush();
}

// createPuzzleScene takes no argument, so the shared choice has to be set before this is called.
// If no scene comes back, replaceScene logs the text given here and the running scene stays.
void openPuzzle(float fadeSeconds, eng::Color3B fadeColor) {
  SceneFactory::replaceScene(createPuzzleScene(), fadeSeconds, fadeColor,
                             "end layer: the puzzle for " + AudioManager::strVehicleChoose);
}

// The buttons of one end layer. A handler acts only while its button still
// has its armed tag; the first press re-tags and disables both end buttons
// and the home button, so a second press in the same frame does nothing.
struct EndButtons {
  EndLayerKind kind;
  eng::ui::Button* next = nullptr;
  eng::ui::Button* playAgain = nullptr;
  // The game's own layer, not the loaded document: the home button is a direct child of it.
  eng::Node* layer = nullptr;

  void onNext(eng::ui::Button* pressed) {
    if (!takePress(pressed, AudioManager::kNextButtonTag)) return;
    // `current` refers to the shared string itself. The following vehicle is therefore worked out
    // into a separate string before chooseVehicle overwrites the shared one.
    const std::string& current = AudioManager::strVehicleChoose;
    std::string vehicle = kind == EndLayerKind::Won ? AudioManager::nextVehicleAfterWin(current)
                                                    : AudioManager::nextVehicleAfterFail(current);
    chooseVehicle(vehicle);
    if (kind == EndLayerKind::Won) {
      eng::log(">>>>>>>>  VEHICLE: %s", vehicle.c_str());
      eng::log(">>>>>>>> CURRENT VEHICLE: %s", AudioManager::strVehicleChoose.c_str());
    }
    openPuzzle(1.0f, eng::Color3B::black());
    finishPress();
  }

  // Leaves the shared choice and the stored page alone, so the same vehicle's puzzle opens again.
  void onPlayAgain(eng::ui::Button* pressed) {
    if (!takePress(pressed, AudioManager::kPlayAgainButtonTag)) return;
    openPuzzle(0.5f, kind == EndLayerKind::Won ? eng::Color3B::white() : eng::Color3B::black());
    finishPress();
  }

  // Returns true for one press per end layer at most. Both tags change at the first accepted
  // press, so the other button's handler fails its own tag check even if its touch ends in the
  // same frame.
  bool takePress(eng::ui::Button* pressed, int armedTag) {
    if (pressed->getTag() != armedTag) return false;
    if (next) next->setTag(AudioManager::kNextButtonPressedTag);
    if (playAgain) playAgain->setTag(AudioManager::kPlayAgainButtonPressedTag);
    for (eng::ui::Button* button : {next, playAgain})
      if (button) button->setTouchEnabled(false);
    if (auto* home = dynamic_cast<eng::ui::Button*>(layer->getChildByTag(AudioManager::kHomeButtonTag)))
      home->setTouchEnabled(false);
    else
      eng::log("end layer: no home button (tag %d) on the layer", AudioManager::kHomeButtonTag);
    pressed->runAction(bounce());
    return true;
  }

  // Comes after openPuzzle, when the new scene has already been built, so textures that scene
  // holds count as used and are kept.
  static void finishPress() {
    AudioManager::playEffect(kClickSound);
    eng::TextureCache::getInstance()->removeUnusedTextures();
  }
};

// Steps shared by both end layers: the document, the dimming and the two
// flying buttons. nullptr (logged) when the document cannot be built.
eng::Node* buildEndLayer(eng::Node* layer, EndLayerKind kind) {
  eng::RefPtr<eng::Node> end = eng::SceneDocument::load(kEndLayerFile);
  if (!end) {
    eng::log("end layer: cannot build %s", kEndLayerFile);
    return nullptr;
  }
  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  const float W = visible.width, H = visible.height;
  layer->addChild(end, 1000);
  end->setGlobalZOrder(1000);

  if (eng::Node* dim = end->getChildByName("bgBlack")) {
    dim->setPosition(W / 2, H / 2);
    const eng::Size& size = dim->getContentSize();
    // The dimming picture is stretched to the visible size; an empty content size would divide by
    // zero, so it then keeps its scale.
    if (size.width > 0 && size.height > 0) dim->setScale(W / size.width, H / size.height);
    // Starts fully clear, so that the fade runs up to 80 of 255, a bit under a third of full
    // strength.
    dim->setOpacity(0);
    dim->runAction(eng::FadeTo::create(0.5f, 80));
  } else {
    eng::log("end layer: no node bgBlack in %s", kEndLayerFile);
  }

  // Both listeners share this object, so it lives as long as either of them. It holds the buttons
  // as bare pointers: a counted reference here would form a cycle, with a button owning the
  // listener that keeps it alive.
  auto buttons = std::make_shared<EndButtons>();
  buttons->kind = kind;
  buttons->layer = layer;
  buttons->next = dynamic_cast<eng::ui::Button*>(end->getChildByName("btnNext"));
  buttons->playAgain = dynamic_cast<eng::ui::Button*>(end->getChildByName("btnPlayAgain"));
  // With W = 1200 the travel is 1050: next flies from 1800 to 750 and play again from -600 to 450.
  // In general they come to rest at 2W/3 - 50 and W/3 + 50, on either side of the middle.
  const float travel = 5 * W / 6 + 50;
  // The drop is the smaller of 170 and what the wrist band allows. For a button 200 high,
  // halfHeight is 70: H = 640 allows 320 - 42 - 70 = 208, so 170 stands, while H = 500 allows only
  // 138, which leaves the lower edge at 42, just above the band.
  auto flyIn = [H](eng::ui::Button* button, Vec2 from, Vec2 by) {
    button->setScale(0.7f);
    button->setPosition(from);
    // 170 below the middle, but never into the band where wrists rest (on
    // the shortest screens, 21:9).
    const float halfHeight = button->getContentSize().height * 0.7f / 2.f;
    by.y = -std::min(-by.y, H / 2 - (kWristBand + 2.f) - halfHeight);
    button->runAction(eng::EaseElasticInOut::create(eng::MoveBy::create(2.0f, by), 0.6f));
  };
  if (eng::ui::Button* next = buttons->next) {
    next->setTag(AudioManager::kNextButtonTag);
    flyIn(next, {1.5f * W, H / 2}, {-travel, -170});
    // The handler acts when the touch ends on the button, not when it begins. `next` can be a bare
    // pointer because the button itself owns this listener.
    next->addTouchEventListener([buttons, next](eng::Ref*, eng::ui::TouchEventType type) {
      if (type == eng::ui::TouchEventType::Ended) buttons->onNext(next);
    });
  } else {
    eng::log("end layer: no button btnNext in %s", kEndLayerFile);
  }
  if (eng::ui::Button* again = buttons->playAgain) {
    again->setTag(AudioManager::kPlayAgainButtonTag);
    flyIn(again, {-W / 2, H / 2}, {travel, -170});
    again->addTouchEventListener([buttons, again](eng::Ref*, eng::ui::TouchEventType type) {
      if (type == eng::ui::TouchEventType::Ended) buttons->onPlayAgain(again);
    });
  } else {
    eng::log("end layer: no button btnPlayAgain in %s", kEndLayerFile);
  }
  // The layer took `end` as a child above, so the bare pointer stays valid after the local
  // reference is gone.
  return end;
}

// Order 1020 puts the particles above the end document at 1000 and below the cheering figure at
// 1101. The emitter is returned so that the caller can override values loaded from the file.
eng::RefPtr<eng::ParticleSystem> flowers(const char* file, eng::Node* parent, Vec2 at) {
  eng::RefPtr<eng::ParticleSystem> system = eng::ParticleSystem::create(file);
  system->setAutoRemoveOnFinish(true);
  system->setPosition(at);
  parent->addChild(system, 1020);
  return system;
}

}  // namespace

void AudioManager::createHomeBtn(eng::Node* layer) {
  eng::RefPtr<eng::ui::Button> button = eng::ui::Button::create("Home/Home.png", "Home/Home.png", "Home/Home.png");
  const eng::Size& size = button->getContentSize();
  const float H = eng::Director::getInstance()->getVisibleSize().height;
  // Dividing by 1.8 instead of 2 leaves a small margin: a button 90 wide has its centre at 50 and
  // its left edge 5 from the side.
  button->setPosition(size.width / 1.8f, H - size.height / 1.8f);
  button->setTag(kHomeButtonTag);
  button->setZoomOnPress(true);
  layer->addChild(button, 222, "buttonHome");
  button->setGlobalZOrder(222);
  // A bare pointer for the listener: capturing the counted reference would make the button keep
  // itself alive.
  eng::ui::Button* home = button;
  button->addTouchEventListener([home](eng::Ref*, eng::ui::TouchEventType type) {
    // The tag is the guard against a second press; it is changed before the scene change is asked
    // for.
    if (type != eng::ui::TouchEventType::Ended || home->getTag() != kHomeButtonTag) return;
    home->setTag(kHomeButtonPressedTag);
    home->setTouchEnabled(false);
    // Final: a scene change the game has scheduled for the next moments
    // must not carry the child somewhere else.
    SceneFactory::replaceSceneFinal(ChooseScene::createScene(), 0.1f, eng::Color3B::black(),
                                    "home button: the home scene");
    playEffect(kClickSound);
    eng::TextureCache::getInstance()->removeUnusedTextures();
  });
}

void AudioManager::createEndGame(eng::Node* layer) {
  // For the vehicle "Bus" the event carries "end mini Bus" as both of its texts.
  const std::string text = formatted("end mini %s", strVehicleChoose);
  GameManager::getInstance()->setLogEvent("endMiniGame", text, text);
  playEffect("Music/Yay.mp3");

  // May be nullptr when the document cannot be built; the cheer and the particles are still shown
  // then, only without dimming and buttons.
  eng::Node* end = buildEndLayer(layer, EndLayerKind::Won);
  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  const float W = visible.width, H = visible.height;

  eng::RefPtr<eng::SkeletonAnimation> cheer = eng::SkeletonAnimation::createWithJsonFile(
      "res/Spine/EndSpine/end_game_anim.json", "res/Spine/EndSpine/end_game_anim.atlas", 1.0f);
  cheer->setSkin("default");
  // Both animations are queued on track 0: "end" plays once, then "end_idle" loops until the scene
  // is replaced.
  cheer->addAnimation(0, "end", false, 1.0f);
  cheer->addAnimation(0, "end_idle", true, 2.0f);
  cheer->setPosition(W / 2, H / 2);
  layer->addChild(cheer, 1101);

  // The petals go by the layer's own size, not the visible one: a layer 1200 wide gets them at
  // 300, 600 and 900. A layer without a content size would have all three in its corner.
  const eng::Size& area = layer->getContentSize();
  const float L = area.width, M = area.height;
  for (float x : {L / 4, L / 2, 3 * L / 4}) {
    eng::RefPtr<eng::ParticleSystem> petals = flowers("Par/pHoa.plist", layer, {x, M / 2});
    petals->setStartSize(15);
    petals->setEndSize(10);
    petals->setLife(2.0f);
    petals->setGravity({0, -100});
  }
  eng::RefPtr<eng::ParticleSystem> sparkles = flowers("Par/lunglinhsau.plist", layer, {L / 2, M / 2});
  sparkles->setTotalParticles(50);
  sparkles->setPosVar({W - 100, H - 100});

  // The late pair is fired from both sides once the buttons are on their way.
  eng::Node* timer = end ? end : layer;
  // The wait is an action on a node of this layer, or on the layer itself, because the lambda
  // holds the layer only by a bare pointer. It should not be moved to a timer that can outlive the
  // layer.
  timer->runAction(eng::Sequence::create({eng::DelayTime::create(1.5f), eng::CallFunc::create([layer, W, H]() {
                                            eng::RefPtr<eng::ParticleSystem> left =
                                                flowers("Par/sungPHoa.plist", layer, {0, H / 3});
                                            left->setName("_emitter5");
                                            eng::RefPtr<eng::ParticleSystem> right =
                                                flowers("Par/sungPHoa.plist", layer, {W, H / 3});
                                            right->setName("_emitter6");
                                            // Both sides load the same file; only the right
                                            // emitter is turned, while the left one keeps the
                                            // angle from the file.
                                            right->setAngle(125);
                                            right->setAngleVar(15);
                                          })}));
}

void AudioManager::createEndGameFAIL(eng::Node* layer) { buildEndLayer(layer, EndLayerKind::Failed); }

// Goes round the whole list: the last vehicle, index 16 of 17, gives 17 % 17 = 0, "AirPlane". An
// unknown name comes back unchanged, and chooseVehicle then ignores it.
std::string AudioManager::nextVehicleAfterWin(const std::string& vehicle) {
  const int index = vehicleIndex(vehicle);
  if (index < 0) return vehicle;
  return _listVehicleName[static_cast<size_t>(index + 1) % _listVehicleName.size()];
}

std::string AudioManager::nextVehicleAfterFail(const std::string& vehicle) {
  const int index = vehicleIndex(vehicle);
  // "Train", index 10, gives 11 % 11 = 0 and so "AirPlane"; "DumpTruck", index 11, lies outside
  // the round and returns itself. The round depends on the order of the name list.
  if (index < 0 || index >= kFailRoundLength) return vehicle;
  return _listVehicleName[static_cast<size_t>((index + 1) % kFailRoundLength)];
}
