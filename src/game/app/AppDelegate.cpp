#include "game/app/AppDelegate.h"

#include "engine/app/LaunchOptions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/ads/sdk/AnalyticsSdk.h"
#include "game/app/GameEnd.h"
#include "game/app/LoadScene.h"
#include "game/app/SoakRun.h"
#include "game/audio/AudioManager.h"
#include "game/puzzle/PuzzelMode.h"
#include "game/puzzle/ScriptedChild.h"

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching() {
  eng::Director* director = eng::Director::getInstance();
  director->setAnimationInterval(kAnimationInterval);
  // Fixed width: the whole width always shows; the visible height follows
  // the screen's shape.
  director->setDesignResolutionFixedWidth(kDesignWidth, kDesignHeight);

  // The ads and analytics layers start with the app; the managers of the
  // puzzle scene use them later.
  sdk::AdsSdk::current();
  sdk::AnalyticsSdk::current();

  eng::RefPtr<eng::Scene> first = createFirstScene();
  if (!first) {
    eng::log("AppDelegate: the first scene could not be built");
    return false;
  }
  director->runWithScene(first);
  if (eng::launchOptions().autoplay) {
    _scriptedChild = std::make_unique<ScriptedChild>();
    _scriptedChild->start();
  }
  if (eng::launchOptions().soakGames > 0) {
    _soak = std::make_unique<SoakRun>(eng::launchOptions().soakGames);
    _soak->start();
  }
  return true;
}

std::optional<int> AppDelegate::finishedWithCode() const {
  if (std::optional<int> code = gameEndCode()) return code;
  return _soak ? _soak->finishedWithCode() : std::nullopt;
}

eng::RefPtr<eng::Scene> AppDelegate::createFirstScene() {
  const std::string& vehicle = eng::launchOptions().vehicle;
  if (vehicle.empty()) return LoadScene::createScene();
  const int index = AudioManager::vehicleIndex(vehicle);
  if (index < 0) {
    eng::log("AppDelegate: no vehicle %s; starting as usual", vehicle.c_str());
    return LoadScene::createScene();
  }
  // The shared state as a tap on the home screen leaves it.
  AudioManager::strVehicleChoose = vehicle;
  AudioManager::countMax = AudioManager::_listVehicleCount[static_cast<size_t>(index)];
  eng::log("strVehicleChoose: %s", vehicle.c_str());
  return PuzzelMode::createScene();
}

void AppDelegate::applicationDidEnterBackground() {
  eng::Director::getInstance()->stopAnimation();
  eng::AudioEngine::getInstance()->pauseAll();
}

void AppDelegate::applicationWillEnterForeground() {
  eng::Director::getInstance()->startAnimation();
  // With music switched off nothing is resumed: what was playing stays paused.
  if (AudioManager::bMusic) eng::AudioEngine::getInstance()->resumeAll();
}
