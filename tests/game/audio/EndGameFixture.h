#pragma once
// A running game layer with the home button, on which a test builds one of
// the end layers, as a vehicle game does at its end.

#include <algorithm>
#include <string>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/support/GameFixture.h"

class EndGameFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    scene = eng::Scene::create();
    layer = eng::Layer::create();
    layer->setContentSize(eng::Director::getInstance()->getVisibleSize());
    scene->addChild(layer);
    game().runScene(scene);
    AudioManager::getInstance()->createHomeBtn(layer);
  }

  void chooseVehicle(const std::string& vehicle) {
    AudioManager::strVehicleChoose = vehicle;
    AudioManager::countMax =
        AudioManager::_listVehicleCount[static_cast<size_t>(AudioManager::vehicleIndex(vehicle))];
  }

  eng::ui::Button* button(const std::string& name) {
    return game().find<eng::ui::Button>(name);
  }
  eng::ui::Button* homeButton() const { return dynamic_cast<eng::ui::Button*>(layer->getChildByName("buttonHome")); }

  int playsOf(const std::string& file) {
    auto plays = audio().plays();
    return static_cast<int>(std::count_if(plays.begin(), plays.end(), [&](const auto& call) { return call.file == file; }));
  }

  // Lets the buttons fly in and settle.
  void settle() { game().advance(2.5f); }

  eng::RefPtr<eng::Scene> scene;
  eng::RefPtr<eng::Layer> layer;
};
