#include "game/app/GameManager.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Plist.h"
#include "engine/platform/NativeBridge.h"
#include "game/app/GameUtils.h"

bool GameManager::_is_setup_ios = false;

namespace {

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
  const std::tm local = localDateSource() ? localDateSource()() : systemLocalDate();
  eng::log("year:%d , month:%d, day:%d", local.tm_year, local.tm_mon, local.tm_mday);
  return isValidOn(local.tm_year, local.tm_mon, local.tm_mday);
}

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

void GameManager::shareSocial() {
  eng::NativeBridge::getInstance()->shareText("Share via", eng::DeploymentSettings::current()->shareLink, "icon/Icon.png");
}

void GameManager::openFanpage() {
  eng::NativeBridge::getInstance()->openSocialPage(store().getString(_keyFanpageName, ""), store().getString(_keyFanpageId, ""));
}

void GameManager::openMoreGame() {
  eng::Device::openURL(_marketSearch + store().getString(_keyPlayPub, ""));
}

void GameManager::openAppOnStore(const std::string& appId, const std::string&) {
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

std::string GameManager::getPackageId() const { return eng::DeploymentSettings::current()->packageId; }

std::string GameManager::getOtherStoreAppId() const { return eng::DeploymentSettings::current()->otherStoreAppId; }

void GameManager::setUpIOS() {
  if (_is_setup_ios) return;
  _is_setup_ios = true;
  eng::NativeBridge::getInstance()->setUpPlatform();
  eng::NativeBridge::getInstance()->setAnalyticsDispatchInterval(10);
}

// --- remote files

void GameManager::getPubId() {
  if (_isPubInfoLoaded) return;
  eng::HttpRequest request;
  request.url = eng::DeploymentSettings::current()->publisherInfoUrl;
  if (request.url.empty()) return;  // the deployment switched remote files off
  request.tag = "GET test1";
  request.onComplete = [this](const eng::HttpResponse& response) {
    getPubInfoHttpComplete(response.responseCode, response.body);
  };
  eng::HttpClient::getInstance()->send(std::move(request));
}

void GameManager::getGameInfo() {
  if (_isGameInfoLoaded) return;
  eng::HttpRequest request;
  request.url = eng::DeploymentSettings::current()->gameInfoUrl;
  if (request.url.empty()) return;  // the deployment switched remote files off
  request.tag = "GET test1";
  request.onComplete = [this](const eng::HttpResponse& response) {
    getGameInfoHttpComplete(response.responseCode, response.body);
  };
  eng::HttpClient::getInstance()->send(std::move(request));
}

void GameManager::getPubInfoHttpComplete(long responseCode, const std::string& body) {
  if (responseCode != 200) return;
  _isPubInfoLoaded = true;
  std::vector<std::string> fields = GameUtils::getInstance()->split(body, ';');
  if (fields.size() < 4) return;  // a short file stores nothing new
  eng::KeyValueStore& kv = store();
  kv.setString(_keyAppstorePub, fields[0]);
  kv.setString(_keyPlayPub, fields[1]);
  kv.setString(_keyFanpageName, fields[2]);
  kv.setString(_keyFanpageId, fields[3]);
  kv.flush();
}

void GameManager::getGameInfoHttpComplete(long responseCode, const std::string& body) {
  if (responseCode != 200) {
    eng::log("load game false:%ld", responseCode);
    return;
  }
  // A body that is not a dictionary changes nothing and is asked for again
  // on the next visit to the home scene, like a failed request.
  std::string problem;
  if (!eng::parsePlistDictionary(body, &problem)) {
    eng::log("load game false: the game info is not a dictionary (%s)", problem.c_str());
    return;
  }
  _isGameInfoLoaded = true;
  eng::FileUtils* files = eng::FileUtils::getInstance();
  std::string path = files->getWritablePath() + "temp.plist";
  files->writeStringToFile(body, path);
  eng::ValueMap info = files->getValueMapFromFile(path);
  eng::KeyValueStore& kv = store();
  kv.setBool(_keyIsValid, eng::valueAt(info, "isValid").asBool());
  kv.setBool(_keyIsValidAndroid, eng::valueAt(info, "isValidAndroid").asBool());
  kv.setFloat(_keyPercentShowInterstitial, eng::valueAt(info, "percentInter").asFloat());
  kv.flush();
}
