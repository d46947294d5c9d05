// The settings panel of the home scene: restoring what was chosen last time
// (or writing the first-start defaults), the home music, and the column of
// four buttons (music, language, info, share) that the gear slides out over
// a dark overlay, with the music and voice switches beside the music button.
#include <algorithm>
#include <array>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/scene/Director.h"
#include "engine/ui/PageView.h"
#include "game/app/GameManager.h"
#include "game/app/GameUtils.h"
#include "game/app/ParentalGate.h"
#include "game/audio/AudioManager.h"
#include "game/home/ChooseScene.h"
#include "game/language/LanguageChoose.h"

using eng::Vec2;

namespace {

constexpr const char* kHomeMusic = "Music/BgMusic/musicHome.mp3";
constexpr const char* kMusicOn = "Home/Home/music2_1.png";
constexpr const char* kMusicOff = "Home/Home/music2_2.png";
constexpr const char* kVoiceOn = "Home/Home/music1_1.png";
constexpr const char* kVoiceOff = "Home/Home/music1_2.png";
constexpr int kPopupZOrder = 500;
// Above the gear's 22, the highest global order clickOnSetting gives, so a popup is drawn over an
// open panel.
constexpr float kPopupGlobalZOrder = 24.f;
// The column: buttons shrink on short screens, never below a finger's size.
constexpr float kColumnMargin = 8.f;
constexpr float kColumnGapAboveGear = 12.f;
constexpr float kColumnMinButton = 104.f;
constexpr float kSwitchGap = 10.f;
// In the root's space, far enough left to be out of view; the switches wait here until pauseMusic
// puts them on the music button.
const Vec2 kSwitchesParked{-500, 0};

// Marks the store as initialised along with the values, so createSetting takes its restoring
// branch from the next start on. The flush saves the whole set at once.
void writeFirstStartDefaults(eng::KeyValueStore& store) {
  store.setBool("SETTING_DEFAULT", true);
  store.setBool("bMusic", true);
  store.setBool("bSpeaker", true);
  store.setBool("bMusicClicked", true);
  store.setBool("bSpeakerClicked", true);
  store.setInt("LEVEL", 0);
  store.setInt("RANDOM_MODE", 1);
  store.flush();
}

// A null start node and a path that finds nothing both end in a log line and null, so
// createSetting can look up all its nodes first and judge completeness afterwards.
eng::Sprite* spriteAt(eng::Node* from, const char* path) {
  auto* sprite = from ? eng::findNodeByPath<eng::Sprite>(from, path) : nullptr;
  if (!sprite) eng::log("ChooseScene: no settings node %s", path);
  return sprite;
}

}  // namespace

// Restores the audio state, finds the nodes, starts the music, then arms the panel. The music does
// not depend on the panel: with a node missing it still plays, and only the layout and the touch
// listeners are skipped.
void ChooseScene::createSetting() {
  eng::KeyValueStore& store = *eng::KeyValueStore::getInstance();
  // Volumes are derived from the stored switches: sound is 1 or 0, music 0.7 or 0. On a first
  // start nothing is assigned here, so AudioManager and the two switch members keep the values
  // they already have.
  if (store.getBool("SETTING_DEFAULT", false)) {
    AudioManager::volume = store.getBool("bSpeaker", true) ? 1.0f : 0.0f;
    AudioManager::volumeBgMusic = store.getBool("bMusic", true) ? 0.7f : 0.0f;
    AudioManager::bSpeaker = store.getBool("bSpeaker", true);
    AudioManager::bMusic = store.getBool("bMusic", true);
    _musicOn = store.getBool("bMusicClicked", true);
    _speakerOn = store.getBool("bSpeakerClicked", true);
  } else {
    writeFirstStartDefaults(store);
  }

  _btnSetting = spriteAt(_bottomNode, "bottom/setting");
  _overlay = spriteAt(_bottomNode, "bottom/helper");
  _btnMusic = spriteAt(_rootNode, "music");
  _btnLanguage = spriteAt(_rootNode, "language");
  _btnInfo = spriteAt(_rootNode, "info");
  _btnShare = spriteAt(_rootNode, "share");
  _cbMusic = spriteAt(_rootNode, "cbMusic");
  _cbSpeaker = spriteAt(_rootNode, "cbSpeaker");
  if (_overlay) _overlay->setPosition(0, 0);

  // Read again from the store, so that it also sees the defaults a first start has just written.
  const bool musicStored = store.getBool("bMusic", true);
  if (musicStored) {
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    // Whatever is still playing is stopped first; otherwise building the scene again would lay a
    // second looping track over the first.
    audio->stopAll();
    audio->play2d(kHomeMusic, true, AudioManager::volumeBgMusic);
  }
  if (_cbMusic) _cbMusic->setTexture(musicStored ? kMusicOn : kMusicOff);
  if (_cbSpeaker) _cbSpeaker->setTexture(store.getBool("bSpeaker", true) ? kVoiceOn : kVoiceOff);

  setTagBtn();
  // The touch handlers use these eight nodes without null checks, so no listener may be registered
  // unless all of them were found.
  if (!_btnSetting || !_overlay || !_btnMusic || !_btnLanguage || !_btnInfo || !_btnShare || !_cbMusic ||
      !_cbSpeaker) {
    eng::log("ChooseScene: the settings panel is incomplete; its buttons stay off");
    return;
  }
  layOutColumn();
  // layOutColumn sets heights and scale but only computes the two x positions, so the closed one
  // has to be applied here for the panel to start hidden.
  for (eng::Sprite* button : columnButtons()) button->setPositionX(_columnClosedX);
  createListenerButton();
}

// The tags are the case labels of the switch in onPanelTouch; change both together. Runs before
// createSetting's completeness check, hence the null tests.
void ChooseScene::setTagBtn() {
  const std::pair<eng::Sprite*, int> tags[] = {{_overlay, 3},  {_btnMusic, 4}, {_btnShare, 5},
                                               {_btnSetting, 7}, {_cbMusic, 8}, {_cbSpeaker, 9},
                                               {_btnLanguage, 10}, {_btnInfo, 11}};
  for (const auto& [node, tag] : tags)
    if (node) node->setTag(tag);
  // Centred half a screen left of the edge, the same resting place clickOffSetting returns it to.
  if (_overlay) _overlay->setPosition(-_visibleSize.width / 2, _visibleSize.height / 2);
}

std::array<eng::Sprite*, 4> ChooseScene::columnButtons() const {
  return {_btnMusic, _btnLanguage, _btnInfo, _btnShare};
}

// Needs the share button and the gear, and sets the scale that later animations return to.
// fitToScreen calls it again after lifting the root, because the stored positions depend on the
// root's place on the screen.
void ChooseScene::layOutColumn() {
  // The column stands on the gear's top and reaches at most to the top of
  // the screen: on short screens its buttons shrink to fit.
  const float buttonHeight = _btnShare->getContentSize().height;
  // Takes the gear's y as a screen height, which holds when the bar's origin is at the bottom of
  // the screen, and its position as its centre.
  const float gearTop = _btnSetting->getPositionY() + _btnSetting->getContentSize().height / 2;
  const float low = gearTop + kColumnGapAboveGear;
  // Each of the four buttons gets an equal slot. With a 130 high button and low at 112, a 572 high
  // screen gives min(140, 452 / 4) = 113, while a 750 high one gives the full 140.
  const float pitch = std::min(buttonHeight + kSwitchGap, (_visibleSize.height - kColumnMargin - low) / 4.f);
  // Six units of each slot stay free: (113 - 6) / 130 is about 0.82, above the floor of 104 / 130
  // = 0.8. std::clamp needs its lower bound not to exceed the upper, so the share picture must be
  // at least 104 high.
  _columnScale = std::clamp((pitch - 6.f) / buttonHeight, kColumnMinButton / buttonHeight, 1.f);
  const float width = _btnShare->getContentSize().width * _columnScale;
  const float openX = 20.f + width / 2;
  // Positions are worked out on the screen and kept in the root's space.
  const eng::Vec2 origin = _rootNode->convertToWorldSpace({0, 0});
  _columnOpenX = openX - origin.x;
  // A full button width left of the screen edge, so that a button centred there is wholly out of
  // view.
  _columnClosedX = -width - origin.x;
  eng::Sprite* bottomUp[] = {_btnShare, _btnInfo, _btnLanguage, _btnMusic};
  for (int i = 0; i < 4; ++i) {
    bottomUp[i]->setScale(_columnScale);
    // Slot centres, counted from the bottom: with low 112 and pitch 113 they are at 168.5, 281.5,
    // 394.5 and 507.5 on the screen, before the root's origin is taken off.
    bottomUp[i]->setPositionY(low + pitch * (static_cast<float>(i) + 0.5f) - origin.y);
  }
  for (eng::Sprite* toggle : {_cbMusic, _cbSpeaker}) toggle->setScale(_columnScale);
}

void ChooseScene::createListenerButton() {
  eng::RefPtr<eng::EventListenerTouchOneByOne> listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  eng::Sprite* nodes[] = {_btnShare, _btnLanguage, _btnSetting, _btnMusic, _btnInfo, _cbMusic, _cbSpeaker, _overlay};
  for (eng::Sprite* node : nodes) {
    // Each node gets a listener of its own, because the callback captures the node it tests and
    // reports.
    eng::RefPtr<eng::EventListenerTouchOneByOne> own = node == _btnShare ? listener : listener->clone();
    own->onTouchBegan = [this, node](eng::Touch* touch, eng::Event*) {
      const eng::Size& size = node->getContentSize();
      // Tested in the node's own space, so the unscaled content size is right even while the node
      // is shrunk or bouncing. Returning false lets the touch go on to the nodes below.
      if (!eng::Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(touch->getLocation())))
        return false;
      // A second tap on the gear within 0.2 s is taken and does nothing (it
      // must not fall through to the overlay now under the gear).
      if (node == _btnSetting && _settingDeaf) return true;
      onPanelTouch(node);
      return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(own, node);
  }
}

// Runs when a touch begins. The click counters decide between opening and closing, so a path that
// closes the panel must also set _settingClickCount back to 0, or the next tap on the gear would
// close again instead of opening.
void ChooseScene::onPanelTouch(eng::Sprite* node) {
  AudioManager::playEffect("Music/click.mp3");
  eng::log("-------------%.1f", AudioManager::volume);
  // The overlay is left out because its scale stretches it over the screen; ending the bounce at
  // the column's scale would undo that.
  if (node != _overlay) {
    // Scaled around the node's own size (the column may be shrunk).
    const float base = node == _btnSetting ? 1.f : _columnScale;
    node->runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, 0.95f * base),
                                           eng::ScaleTo::create(0.1f, 1.05f * base),
                                           eng::ScaleTo::create(0.1f, base)}));
  }
  switch (node->getTag()) {
    case 3:
      eng::log("click HELPER");
      clickOffSetting();
      _settingClickCount = 0;
      break;
    case 4:
      // The first tap brings the switches out, the second parks them. clickOffSetting clears the
      // count too, so a reopened panel starts with the first case.
      if (++_musicClickCount == 1) {
        pauseMusic();
      } else {
        _cbMusic->setPosition(kSwitchesParked);
        _cbSpeaker->setPosition(kSwitchesParked);
        _musicClickCount = 0;
      }
      break;
    case 5:
      ParentalGate::open([] { GameManager::getInstance()->shareSocial(); });
      break;
    case 7: {
      ++_settingClickCount;
      if (_settingClickCount == 1) {
        eng::log("clickSetting1");
        clickOnSetting();
      } else {
        eng::log("clickSetting2");
        clickOffSetting();
        _settingClickCount = 0;
      }
      // Set after the tap has been handled, so this tap counts and only those in the next 0.2 s
      // are ignored.
      _settingDeaf = true;
      scheduleOnce([this](float) { _settingDeaf = false; }, 0.2f, "resumeSetting");
      break;
    }
    case 8: switchMusic(); break;
    case 9: switchSpeaker(); break;
    case 10:
      // The panel closes even if openPopup declines because another popup is open.
      languageChoose();
      clickOffSetting();
      _settingClickCount = 0;
      break;
    case 11:
      viewInfo();
      clickOffSetting();
      _settingClickCount = 0;
      break;
    default: break;
  }
}

// Flips the switch and keeps four things in step: the picture, the engine, AudioManager's values
// and the store. createSetting rebuilds the volume from the stored flags, so those must be written
// here.
void ChooseScene::switchMusic() {
  eng::KeyValueStore& store = *eng::KeyValueStore::getInstance();
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  _musicOn = !_musicOn;
  eng::log(_musicOn ? "AudioManager::bMusicClicked == true" : "AudioManager::bMusicClicked == false");
  _cbMusic->setTexture(_musicOn ? kMusicOn : kMusicOff);
  if (_musicOn)
    audio->resumeAll();
  else
    audio->pauseAll();
  store.setFloat("volumeBgMusic", _musicOn ? 0.7f : 0.0f);
  AudioManager::volumeBgMusic = store.getFloat("volumeBgMusic", 0.0f);
  store.setBool("bMusic", _musicOn);
  store.setBool("bMusicClicked", _musicOn);
  AudioManager::bMusic = store.getBool("bMusic", _musicOn);
  store.flush();
  // Switching on starts the track afresh. If the scene opened with music off, createSetting played
  // nothing, and resuming alone would leave silence.
  if (!_musicOn) return;
  audio->stopAll();
  audio->play2d(kHomeMusic, true, AudioManager::volumeBgMusic);
}

// Works through AudioManager's volume and flag and makes no call to the audio engine, so home
// music that is playing is left alone.
void ChooseScene::switchSpeaker() {
  eng::KeyValueStore& store = *eng::KeyValueStore::getInstance();
  _speakerOn = !_speakerOn;
  _cbSpeaker->setTexture(_speakerOn ? kVoiceOn : kVoiceOff);
  eng::log(_speakerOn ? "AudioManager::bSpeakerClicked == true" : "AudioManager::bSpeakerClicked == false");
  store.setFloat("volume", _speakerOn ? 1.0f : 0.0f);
  AudioManager::volume = store.getFloat("volume", 1.0f);
  store.setBool("bSpeaker", _speakerOn);
  store.setBool("bSpeakerClicked", _speakerOn);
  AudioManager::bSpeaker = store.getBool("bSpeaker", true);
  store.flush();
}

// Pauses no sound: it slides the two switches out from the music button. With a switch 100 wide
// and a scale of 0.8, step is 90, so the voice switch stops at 90 and the music switch at 180
// right of the button.
void ChooseScene::pauseMusic() {
  // The voice switch right of the music button, the music switch right of that.
  const float step = _cbSpeaker->getContentSize().width * _columnScale + kSwitchGap;
  for (eng::Sprite* toggle : {_cbMusic, _cbSpeaker}) {
    // MoveBy is relative, so a slide still running would add its remaining distance to the new
    // one.
    toggle->stopAllActions();
    toggle->setScale(_columnScale);
    toggle->setVisible(true);
    toggle->setPosition(_btnMusic->getPositionX(), _btnMusic->getPositionY());
  }
  _cbMusic->runAction(eng::MoveBy::create(0.3f, Vec2{2 * step, 0}));
  _cbSpeaker->runAction(eng::MoveBy::create(0.2f, Vec2{step, 0}));
}

void ChooseScene::clickOnSetting() {
  const float delays[] = {0.1f, 0.15f, 0.2f, 0.25f};
  const auto buttons = columnButtons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    eng::Sprite* button = buttons[i];
    // Drops a press bounce or an earlier opening still under way, which would otherwise fight over
    // the scale.
    button->stopAllActions();
    button->setScale(_columnScale);
    button->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delays[i]), eng::ScaleTo::create(0.2f, 1.1f * _columnScale),
         eng::ScaleTo::create(0.2f, 0.9f * _columnScale), eng::ScaleTo::create(0.2f, _columnScale)}));
    button->setPositionX(_columnOpenX);
  }
  const eng::Size& overlaySize = _overlay->getContentSize();
  _overlay->setPosition(_visibleSize.width / 2, _visibleSize.height / 2);
  if (overlaySize.width > 0 && overlaySize.height > 0)
    _overlay->setScale(_visibleSize.width / overlaySize.width, _visibleSize.height / overlaySize.height);
  // From back to front: overlay 10, switches 11, column 12, gear 22. The switches lie below the
  // music button so that they seem to slide out from behind it, and the gear stays above the
  // overlay to close the panel.
  _overlay->setGlobalZOrder(10);
  for (eng::Sprite* button : buttons) button->setGlobalZOrder(12);
  _cbMusic->setGlobalZOrder(11);
  _cbSpeaker->setGlobalZOrder(11);
  _btnSetting->setGlobalZOrder(22);
  for (eng::Sprite* arrow : {_spNext, _spBack})
    if (arrow) arrow->setOpacity(0);
}

// Undoes clickOnSetting and also parks the switches. Calling it with the panel already closed is
// harmless, as it sets fixed positions and orders; resetting _settingClickCount is left to the
// caller.
void ChooseScene::clickOffSetting() {
  const auto buttons = columnButtons();
  for (eng::Sprite* button : buttons) button->setPositionX(_columnClosedX);
  _cbMusic->setPosition(kSwitchesParked);
  _cbSpeaker->setPosition(kSwitchesParked);
  _musicClickCount = 0;
  _overlay->setPosition(-_visibleSize.width / 2, _visibleSize.height / 2);
  _overlay->setGlobalZOrder(-2);
  for (eng::Sprite* button : buttons) button->setGlobalZOrder(2);
  _cbMusic->setGlobalZOrder(2);
  _cbSpeaker->setGlobalZOrder(2);
  _btnSetting->setGlobalZOrder(0);
  for (eng::Sprite* arrow : {_spNext, _spBack})
    if (arrow) arrow->setOpacity(255);
}

// --- popups

void ChooseScene::languageChoose() { openPopup("LANGUAGE"); }

void ChooseScene::viewInfo() { openPopup("INFO"); }

// The string "NULL" in AudioManager::popup means that no popup is open. The name is set before the
// popup is created and put back if creation fails; otherwise every later call would return at the
// first line.
void ChooseScene::openPopup(const char* face) {
  if (AudioManager::popup != "NULL") return;  // one popup at a time
  AudioManager::popup = face;
  eng::RefPtr<LanguageChoose> popup = LanguageChoose::create();
  if (!popup) {
    AudioManager::popup = "NULL";
    return;
  }
  addChild(popup, kPopupZOrder);
  GameUtils::setGlobalZOrderRecursive(popup, kPopupGlobalZOrder);
  // Out of sight, so the carousel takes no touches while the popup is open.
  if (_pageView) _pageView->setPositionY(_pageViewY - 1000);
}
