// The settings part of the home scene: restoring what the child chose last
// time (or writing the first-start defaults) and starting the home music.
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "game/audio/AudioManager.h"
#include "game/home/ChooseScene.h"

namespace {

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

}  // namespace

void ChooseScene::createSetting() {
  eng::KeyValueStore& store = *eng::KeyValueStore::getInstance();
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

  _cbMusic = _rootNode ? dynamic_cast<eng::Sprite*>(_rootNode->getChildByName("cbMusic")) : nullptr;
  _cbSpeaker = _rootNode ? dynamic_cast<eng::Sprite*>(_rootNode->getChildByName("cbSpeaker")) : nullptr;

  const bool musicStored = store.getBool("bMusic", true);
  if (musicStored) {
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->stopAll();
    audio->play2d("Music/BgMusic/musicHome.mp3", true, AudioManager::volumeBgMusic);
  }
  if (_cbMusic) _cbMusic->setTexture(musicStored ? "Home/Home/music2_1.png" : "Home/Home/music2_2.png");
  if (_cbSpeaker)
    _cbSpeaker->setTexture(store.getBool("bSpeaker", true) ? "Home/Home/music1_1.png" : "Home/Home/music1_2.png");
}
