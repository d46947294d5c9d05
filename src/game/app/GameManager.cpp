/*
 * Creates the one GameManager on first use, writes the start values into the key-value store, and
 * answers the game's questions from there or from the deployment settings. The stored values are
 * shared state: this code writes the defaults, the remote-file handlers overwrite them after a
 * good answer, and the validity getters and link methods read them at the time of the call.
 * Sharing, the social page and the store search first pass a deployment check, then go to the
 * native bridge or the device.
 */
#include "game/app/GameManager.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/Device.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/NativeBridge.h"

bool GameManager::_is_setup_ios = false;

namespace {

// Hands out the slot by reference, so that getInstance() can fill it while resetForTests() can
// look at it without creating an instance.
GameManager*& instanceSlot() {
  static GameManager* instance = nullptr;
  return instance;
}

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

std::function<std::tm()>& localDateSource() {
  static std::function<std::tm()> source;
  return source;
}

std::tm systemLocalDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's struct, whereas localtime shares one static buffer between
  // callers.
  localtime_r(&now, &local);
  return local;
}

}  // namespace

GameManager* GameManager::getInstance() {
  GameManager*& instance = instanceSlot();
  if (!instance) {
    instance = new GameManager();
    instance->retain();  // lives as long as the process
  }
  return instance;
}

void GameManager::resetForTests() {
  _is_setup_ios = false;
  GameManager* instance = instanceSlot();
  if (!instance) return;  // the first getInstance() writes the defaults
  // With the flags down, getPubId() and getGameInfo() may ask again. The constructor does not run
  // a second time, so the defaults are rewritten below.
  instance->_isPubInfoLoaded = false;
  instance->_isGameInfoLoaded = false;
  instance->writeStartDefaults();
}

GameManager::GameManager() {
  auto settings = eng::DeploymentSettings::current();
  _otherStoreAppId = settings->otherStoreAppId;
  _packageId = settings->packageId;
  _otherStoreReviewPrefix = settings->otherStoreReviewPrefix;
  _otherStoreAppPrefix = settings->otherStoreAppLinkPrefix;

  // Nothing ever stores this marker, so the defaults below are written at
  // every start: the remote switches come back only when this run's
  // remote requests succeed.
  if (store().getString(_keyLanguage, "").empty()) writeStartDefaults();
}

void GameManager::writeStartDefaults() {
  auto settings = eng::DeploymentSettings::current();
  eng::KeyValueStore& kv = store();
  kv.setBool(_keySoundOn, true);
  kv.setString(_keyPlayPub, settings->defaultPublisherSearchQuery);
  kv.setString(_keyAppstorePub, settings->defaultPublisherId);
  kv.setString(_keyFanpageName, settings->defaultSocialPageName);
  kv.setString(_keyFanpageId, settings->defaultSocialPageId);
  // With both switches off, getIsValidate() and getIsValidateForAndroid() rest on the date rule
  // until the game info stores a true.
  kv.setBool(_keyIsValid, false);
  kv.setBool(_keyIsValidAndroid, false);
  kv.setFloat(_keyPercentShowInterstitial, 1.0f);
  kv.flush();
}

// --- validity

bool GameManager::isValidOn(int yearSince1900, int monthFrom0, int dayOfMonth) {
  // Three separate tests joined by "or", not one date comparison.
  return yearSince1900 + 1900 > 2018 || monthFrom0 > 6 || dayOfMonth > 12;
}

void GameManager::setLocalDateSource(std::function<std::tm()> source) { localDateSource() = std::move(source); }

bool GameManager::isValid() {
  // The source is tested before it is called, since calling an empty std::function throws.
  const std::tm local = localDateSource() ? localDateSource()() : systemLocalDate();
  eng::log("year:%d , month:%d, day:%d", local.tm_year, local.tm_mon, local.tm_mday);
  // For 10 March 2018 the values are 118, 2 and 10 and no test holds, so the result is false; 20
  // March 2018 gives true because 20 > 12.
  return isValidOn(local.tm_year, local.tm_mon, local.tm_mday);
}

// A stored true decides alone; a stored false only hands the question to the date rule.
bool GameManager::getIsValidate() {
  if (store().getBool(_keyIsValid, false)) return true;
  return isValid();
}

bool GameManager::getIsValidateForAndroid() {
  if (store().getBool(_keyIsValidAndroid, false)) return true;
  return isValid();
}

// --- bridge and links

bool GameManager::isConnectedInternet() { return eng::NativeBridge::getInstance()->isNetworkAvailable(); }

bool GameManager::canLeaveGame() { return eng::DeploymentSettings::current()->linksAllowed(); }

namespace {

// Every link out of the game stops here in a deployment that allows none;
// the buttons are hidden there, so reaching this is a slip worth a line.
bool refuseLinkWhenClosed(const char* what) {
  if (GameManager::canLeaveGame()) return false;
  eng::log("GameManager: %s is off in this deployment (nothing leaves the device)", what);
  return true;
}

}  // namespace

void GameManager::shareSocial() {
  if (refuseLinkWhenClosed("sharing")) return;
  eng::NativeBridge::getInstance()->shareText("Share via", eng::DeploymentSettings::current()->shareLink, "icon/Icon.png");
}

void GameManager::openFanpage() {
  if (refuseLinkWhenClosed("the social page")) return;
  eng::NativeBridge::getInstance()->openSocialPage(store().getString(_keyFanpageName, ""), store().getString(_keyFanpageId, ""));
}

void GameManager::openMoreGame() {
  if (refuseLinkWhenClosed("the store")) return;
  // The query is appended without escaping; publisherFields() keeps "&", "#" and "%" out of a
  // fetched one.
  eng::Device::openURL(_marketSearch + store().getString(_keyPlayPub, ""));
}

void GameManager::openAppOnStore(const std::string& appId, const std::string&) {
  if (refuseLinkWhenClosed("the store")) return;
  eng::Device::openURL(_marketDetails + appId + _reviewSuffix);
  setLogEvent("moreGameAND", "moregame", appId);
}

void GameManager::openAppOnOtherStore(const std::string& appId) {
  const std::string prefix = eng::DeploymentSettings::current()->otherStoreAppLinkPrefix;
  if (prefix.empty() || appId.empty()) {
    eng::log("GameManager: no other store page in the deployment settings; nothing opens");
    return;
  }
  eng::Device::openURL(prefix + appId);
}

// Reads the settings at each call, not the copy the constructor took.
std::string GameManager::getPackageId() const { return eng::DeploymentSettings::current()->packageId; }

std::string GameManager::getOtherStoreAppId() const { return eng::DeploymentSettings::current()->otherStoreAppId; }

void GameManager::setUpIOS() {
  // The flag is static and goes up before the bridge calls, so repeated calls set the platform up
  // once.
  if (_is_setup_ios) return;
  _is_setup_ios = true;
  eng::NativeBridge::getInstance()->setUpPlatform();
  eng::NativeBridge::getInstance()->setAnalyticsDispatchInterval(10);
}
