#pragma once
// The home scene with its settings panel and popups, driven as a finger
// would: open the gear, tap the column, open the picker or the info page,
// answer the parental gate. Links that leave the game are recorded instead
// of opened.

#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/app/ParentalGate.h"
#include "game/home/ChooseScene.h"
#include "game/language/LanguageChoose.h"
#include "game/support/GameFixture.h"

class HomeScreenTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    eng::Device::setUrlOpener([this](const std::string& url) {
      _opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    eng::Device::setUrlOpener(nullptr);
    GameFixture::TearDown();
  }

  // Runs the home scene and lets the bottom bar slide up.
  ChooseScene* openHome() {
    game().runScene(ChooseScene::createScene());
    game().advance(0.6f);
    eng::Node* root = game().find("Root_Node");
    return root ? dynamic_cast<ChooseScene*>(root->getParent()) : nullptr;
  }
  eng::Node* node(const std::string& path) { return game().find(path); }
  bool tap(const std::string& path) {
    const bool tapped = game().tapNode(path);
    game().step();
    return tapped;
  }
  bool tap(eng::Node* target) {
    const bool tapped = game().tapNode(target);
    game().step();
    return tapped;
  }
  // Gear, then the column button `name` ("language", "info", "share", "music").
  void tapInColumn(const std::string& name) {
    tap("Bottom_Node/bottom/setting");
    game().advance(0.7f);  // the buttons pop in turn
    tap("Root_Node/" + name);
  }
  LanguageChoose* popup() {
    eng::Scene* scene = game().runningScene();
    if (!scene) return nullptr;
    for (eng::Node* layer : scene->getChildren())
      for (eng::Node* child : layer->getChildren())
        if (auto* found = dynamic_cast<LanguageChoose*>(child)) return found;
    return nullptr;
  }
  LanguageChoose* openPopup(const std::string& column) {
    tapInColumn(column);
    game().advance(1.0f);  // the board bounces in
    return popup();
  }
  // Types the answer on the open gate; false without a gate.
  bool passGate() {
    ParentalGate* gate = ParentalGate::current();
    if (!gate) return false;
    for (char digit : std::to_string(gate->getAnswer())) tap(gate->keyForDigit(digit - '0'));
    game().advance(0.3f);
    return true;
  }
  const std::vector<std::string>& opened() const { return _opened; }

 private:
  std::vector<std::string> _opened;
};
