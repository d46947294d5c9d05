// GameManager's two remote files: the publisher's store and social ids
// (four fields separated by ";") and the game info plist with the ad
// switches. Both answers are outside input: their shape is checked before
// anything is stored, and the work on a hostile body is bounded by its
// number of fields, so a megabyte of garbage costs well under a frame.

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Plist.h"
#include "game/app/GameManager.h"
#include "game/app/GameUtils.h"

namespace {

// A publisher field is an id, a page name or a short search query.
constexpr size_t kMaxPublisherFieldBytes = 64;
// The game info holds three entries (some twenty elements); a document of
// far more elements than that is not the file, and is not parsed.
constexpr size_t kMaxGameInfoElements = 256;

enum class FieldKind { Id, Query };

bool isExpectedCharacter(char c, FieldKind kind) {
  const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  switch (kind) {
    case FieldKind::Id: return alnum || c == '.' || c == '_' || c == '-';
    // No "&", "#" or "%": the query goes into a store link as given.
    case FieldKind::Query: return alnum || std::strchr(" .:_'+-", c) != nullptr;
  }
  return false;
}

// In file order: other store's publisher id, store search query, social
// page name, social page id (digits on the social network, but any id
// characters are taken).
constexpr std::array<FieldKind, 4> kPublisherFields = {FieldKind::Id, FieldKind::Query, FieldKind::Id,
                                                       FieldKind::Id};

// The four fields of a publisher file, or an empty list with the reason.
std::vector<std::string> publisherFields(std::string body, std::string& problem) {
  // One line ending (LF or CRLF) closes the file; it is not part of the
  // last field.
  if (!body.empty() && body.back() == '\n') body.pop_back();
  if (!body.empty() && body.back() == '\r') body.pop_back();
  std::vector<std::string> fields = GameUtils::getInstance()->split(body, ';', kPublisherFields.size() + 1);
  if (fields.size() != kPublisherFields.size()) {
    problem = fields.size() < kPublisherFields.size() ? "fewer than four fields" : "more than four fields";
    return {};
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string& field = fields[i];
    if (field.empty() || field.size() > kMaxPublisherFieldBytes) {
      problem = "field " + std::to_string(i + 1) + " is empty or longer than " +
                std::to_string(kMaxPublisherFieldBytes) + " bytes";
      return {};
    }
    auto bad = std::find_if(field.begin(), field.end(), [&](char c) { return !isExpectedCharacter(c, kPublisherFields[i]); });
    if (bad != field.end()) {
      problem = "field " + std::to_string(i + 1) + " holds an unexpected character";
      return {};
    }
  }
  return fields;
}

}  // namespace

bool GameManager::mayFetchRemoteFiles() {
  if (eng::NativeBridge::getInstance()->mayConnect()) return true;
  if (!_saidRemoteFilesAreOff) {
    _saidRemoteFilesAreOff = true;
    eng::log("GameManager: offline or nothing leaves the device; the remote files are not asked for");
  }
  return false;
}

void GameManager::sendRemoteRequest(const std::string& url, void (GameManager::*handler)(long, const std::string&)) {
  if (url.empty()) return;  // the deployment switched this file off
  eng::HttpRequest request;
  request.url = url;
  request.tag = "GET test1";
  request.onComplete = [this, handler](const eng::HttpResponse& response) {
    (this->*handler)(response.responseCode, response.body);
  };
  eng::HttpClient::getInstance()->send(std::move(request));
}

void GameManager::getPubId() {
  if (_isPubInfoLoaded || !mayFetchRemoteFiles()) return;
  sendRemoteRequest(eng::DeploymentSettings::current()->publisherInfoUrl, &GameManager::getPubInfoHttpComplete);
}

void GameManager::getGameInfo() {
  if (_isGameInfoLoaded || !mayFetchRemoteFiles()) return;
  sendRemoteRequest(eng::DeploymentSettings::current()->gameInfoUrl, &GameManager::getGameInfoHttpComplete);
}

void GameManager::getPubInfoHttpComplete(long responseCode, const std::string& body) {
  if (responseCode != 200) return;
  // A body of another shape (a login page of a hotel's Wi-Fi, a short
  // file) stores nothing and is asked for again on the next home visit.
  std::string problem;
  std::vector<std::string> fields = publisherFields(body, problem);
  if (fields.empty()) {
    eng::log("load publisher info false: %s; asked for again later (the answer began \"%s\")", problem.c_str(),
             eng::escapedForLog(body, 40).c_str());
    return;
  }
  _isPubInfoLoaded = true;
  eng::KeyValueStore& kv = *eng::KeyValueStore::getInstance();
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
  // A body that is not the dictionary changes nothing and is asked for
  // again on the next visit to the home scene, like a failed request.
  if (static_cast<size_t>(std::count(body.begin(), body.end(), '<')) > kMaxGameInfoElements) {
    eng::log("load game false: the game info has more than %zu elements", kMaxGameInfoElements);
    return;
  }
  std::string problem;
  std::optional<eng::ValueMap> info = eng::parsePlistDictionary(body, &problem);
  if (!info) {
    eng::log("load game false: the game info is not a dictionary (%s)", eng::escapedForLog(problem).c_str());
    return;
  }
  // The copy on disk is kept as before; when it cannot be written the
  // switches stay as they are and the file is asked for again.
  eng::FileUtils* files = eng::FileUtils::getInstance();
  const std::string path = files->getWritablePath() + "temp.plist";
  if (!files->writeStringToFile(body, path)) {
    eng::log("load game false: cannot write %s; nothing stored, asked for again later", path.c_str());
    return;
  }
  _isGameInfoLoaded = true;
  eng::KeyValueStore& kv = *eng::KeyValueStore::getInstance();
  kv.setBool(_keyIsValid, eng::valueAt(*info, "isValid").asBool());
  kv.setBool(_keyIsValidAndroid, eng::valueAt(*info, "isValidAndroid").asBool());
  kv.setFloat(_keyPercentShowInterstitial, eng::valueAt(*info, "percentInter").asFloat());
  kv.flush();
}
