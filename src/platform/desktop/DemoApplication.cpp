/*
 * Prepares the director and starts the demo scene, then stops and restarts frames and sound
 * together as the application leaves and returns.
 */
#include "DemoApplication.h"

#include "DemoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

namespace eng {

bool DemoApplication::applicationDidFinishLaunching() {
  Director* director = Director::getInstance();
  director->setAnimationInterval(0.02);
  // Must come before createDemoScene(), which lays everything out by the visible size.
  director->setDesignResolutionFixedWidth(1334.f, 750.f);
  director->runWithScene(createDemoScene());
  return true;
}

void DemoApplication::applicationDidEnterBackground() {
  Director::getInstance()->stopAnimation();
  AudioEngine::getInstance()->pauseAll();
}

void DemoApplication::applicationWillEnterForeground() {
  Director::getInstance()->startAnimation();
  AudioEngine::getInstance()->resumeAll();
}

}  // namespace eng
