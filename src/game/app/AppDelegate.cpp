#include "game/app/AppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/ads/sdk/AnalyticsSdk.h"
#include "game/app/LoadScene.h"
#include "game/audio/AudioManager.h"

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

  eng::RefPtr<eng::Scene> first = LoadScene::createScene();
  if (!first) {
    eng::log("AppDelegate: the loading scene could not be built");
    return false;
  }
  director->runWithScene(first);
  return true;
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
