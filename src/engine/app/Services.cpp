#include "engine/app/Services.h"

#include "engine/app/LaunchOptions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/NativeBridge.h"
#include "engine/render/BMFont.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng {

void resetServices() {
  // Scenes first: their destructors may still stop sounds, write settings
  // or release textures, so everything they touch must still be there.
  Director::getInstance()->reset();
  AudioEngine::getInstance()->stopAll();

  SpriteFrameCache::getInstance()->reset();
  TextureCache::getInstance()->reset();
  BMFont::removeAllFonts();
  PhysicsShapeCache* shapes = PhysicsShapeCache::getInstance();
  shapes->removeAllShapes();
  shapes->setContentScaleFactor(1.f);

  // The store flushes and closes; the next use opens it under the writable
  // path of that time.
  KeyValueStore::destroyInstance();
  FileUtils::getInstance()->reset();
  DeploymentSettings::setCurrent(DeploymentSettings());
  Device::setLanguageOverride("");
  Device::setUrlOpener(nullptr);
  NativeBridge::getInstance()->reset();

  resetRandom();
  ParticleSystem::setRandomSeed(ParticleSystem::kFirstRandomSeed);
  setLaunchOptions(LaunchOptions());
}

}  // namespace eng
