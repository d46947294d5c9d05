/*
 * Reads the deployment JSON into a settings struct and holds the copy shared by the whole process.
 * loadFromFile() reads the text up to a size limit and gives it to parse(), which returns either
 * complete settings or a reason; on failure the reason is logged and the defaults are used.
 * current() loads the default file on first use, while setCurrent() and useFile() swap in another
 * object. Code that already holds the earlier pointer keeps the earlier values, so a replacement
 * has to be set before the readers that should see it.
 */
#include "engine/platform/DeploymentSettings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/detail/WebUrl.h"

namespace eng {

namespace {

constexpr const char* kTag = "Deployment";
// A settings file is a few hundred bytes; anything near this is not one.
constexpr size_t kMaxFileBytes = 1u << 20;

// Lets parse() list its reads one after another and test `error` once at the end. An absent field
// leaves its target untouched, which is how defaults survive. The reader keeps a reference to the
// root, so the document must outlive it, and the root must be an object before a field is looked
// up.
class FieldReader {
 public:
  explicit FieldReader(const rapidjson::Value& root) : _root(root) {}

  // Copies group.field into `out` when present; a present field of another
  // type is an error.
  void text(const char* group, const char* field, std::string& out) {
    const rapidjson::Value* value = find(group, field);
    if (!value) return;
    if (!value->IsString()) return fail(group, field, "is not a string");
    // Passing the length keeps a string with an embedded NUL character whole.
    out.assign(value->GetString(), value->GetStringLength());
  }

  void flag(const char* group, const char* field, bool& out) {
    const rapidjson::Value* value = find(group, field);
    if (!value) return;
    if (!value->IsBool()) return fail(group, field, "is not true or false");
    out = value->GetBool();
  }

  void textList(const char* group, const char* field, std::vector<std::string>& out) {
    const rapidjson::Value* value = find(group, field);
    if (!value) return;
    if (!value->IsArray()) return fail(group, field, "is not an array");
    // A present list replaces the earlier contents instead of adding to them. If a later item has
    // the wrong type, the list stays half filled, but the recorded error makes parse() discard the
    // whole struct.
    out.clear();
    for (const auto& item : value->GetArray()) {
      if (!item.IsString()) return fail(group, field, "holds something other than strings");
      out.emplace_back(item.GetString(), item.GetStringLength());
    }
  }

  void fail(const char* group, const char* field, const std::string& reason) {
    // The first error is kept, so the message names the earliest problem in the order parse()
    // reads the fields.
    if (!error.empty()) return;
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on a
    // chain of + that starts with a short temporary, and on assigning a
    // literal here.
    std::string message = "\"";
    // A null group stands for a field at the root, so messages start with "textureKey" for one of
    // those and with "store.packageId" for a grouped one.
    if (group) message.append(group).append(".");
    message.append(field).append("\" ").append(reason);
    error = std::move(message);
  }

  std::string error;

 private:
  const rapidjson::Value* find(const char* group, const char* field) {
    const rapidjson::Value* object = &_root;
    if (group) {
      auto it = _root.FindMember(group);
      if (it == _root.MemberEnd()) return nullptr;
      // The caller gets nullptr, as for an absent field, and returns without adding an error; the
      // one recorded here still makes parse() refuse the file.
      if (!it->value.IsObject()) {
        if (error.empty()) error = std::string("\"") + group + "\" is not an object";
        return nullptr;
      }
      object = &it->value;
    }
    auto it = object->FindMember(field);
    return it == object->MemberEnd() ? nullptr : &it->value;
  }

  const rapidjson::Value& _root;
};

bool isEmptyOrWebUrl(const std::string& url) { return url.empty() || isWebUrl(url); }

// Two digits make one byte, high digit first: "1f" gives 1 * 16 + 15 = 31. Both letter cases are
// accepted. The length check comes first because the loop reads up to index 31.
std::optional<std::array<uint8_t, 16>> parseHexKey(const std::string& hex) {
  if (hex.size() != 32) return std::nullopt;
  std::array<uint8_t, 16> key{};
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < key.size(); ++i) {
    int high = digit(hex[2 * i]);
    int low = digit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    key[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return key;
}

// Guards the pointer gCurrent. The settings behind it are const, so readers use them without
// holding the lock.
std::mutex gCurrentMutex;
std::shared_ptr<const DeploymentSettings> gCurrent;

}  // namespace

std::optional<std::array<uint32_t, 4>> DeploymentSettings::textureKeyParts() const {
  if (!textureKey) return std::nullopt;
  std::array<uint32_t, 4> parts{};
  for (size_t i = 0; i < parts.size(); ++i) {
    const uint8_t* b = textureKey->data() + 4 * i;
    // Widening to 32 bits before the shift matters: a plain uint8_t would be promoted to signed
    // int, and a byte of 128 or more shifted by 24 would reach the sign bit. Bytes 1, 2, 3, 4 give
    // 0x01020304.
    parts[i] = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
  }
  return parts;
}

std::optional<DeploymentSettings> DeploymentSettings::parse(std::string_view json, std::string* error) {
  // `error` may be null when the caller does not want the reason.
  auto refuse = [error](std::string reason) -> std::optional<DeploymentSettings> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  rapidjson::Document document;
  // Iterative parsing: deep nesting in a broken file cannot exhaust the stack.
  document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
  if (document.HasParseError()) {
    return refuse("not JSON at byte " + std::to_string(document.GetErrorOffset()) + ": " +
                  rapidjson::GetParseError_En(document.GetParseError()));
  }
  if (!document.IsObject()) return refuse("the root is not an object");

  DeploymentSettings s;
  FieldReader read(document);
  read.flag(nullptr, "nothingLeavesTheDevice", s.nothingLeavesTheDevice);
  read.text("remote", "publisherInfoUrl", s.publisherInfoUrl);
  read.text("remote", "gameInfoUrl", s.gameInfoUrl);
  read.text("store", "packageId", s.packageId);
  read.text("store", "shareLink", s.shareLink);
  read.text("store", "detailsWebPrefix", s.storeDetailsWebPrefix);
  read.text("store", "searchWebPrefix", s.storeSearchWebPrefix);
  read.text("store", "otherStoreAppId", s.otherStoreAppId);
  read.text("store", "otherStoreReviewPrefix", s.otherStoreReviewPrefix);
  read.text("store", "otherStoreAppLinkPrefix", s.otherStoreAppLinkPrefix);
  read.text("publisherDefaults", "searchQuery", s.defaultPublisherSearchQuery);
  read.text("publisherDefaults", "publisherId", s.defaultPublisherId);
  read.text("publisherDefaults", "socialPageName", s.defaultSocialPageName);
  read.text("publisherDefaults", "socialPageId", s.defaultSocialPageId);
  read.text("social", "webPagePrefix", s.socialPageWebPrefix);
  read.text("ads", "bannerUnitId", s.bannerAdUnitId);
  read.text("ads", "interstitialUnitId", s.interstitialAdUnitId);
  read.text("ads", "rewardedUnitId", s.rewardedAdUnitId);
  read.textList("ads", "testDeviceIds", s.testDeviceIds);
  // The key is read as text first and converted further down, once the field types are known to be
  // right.
  std::string hexKey;
  read.text(nullptr, "textureKey", hexKey);
  if (!read.error.empty()) return refuse(read.error);

  // A bad URL here refuses the whole file, whereas a bad prefix in the next loop is just cleared.
  // The pairs hold pointers into `s` so that the next loop can change the field itself.
  for (const auto& [name, url] : {std::pair{"remote.publisherInfoUrl", &s.publisherInfoUrl},
                                  std::pair{"remote.gameInfoUrl", &s.gameInfoUrl}}) {
    if (!isEmptyOrWebUrl(*url)) return refuse(std::string("\"") + name + "\" is neither empty nor http(s)");
  }
  // The prefixes links are built on pass the same check as the links: a
  // "file:" or "javascript:" prefix would otherwise open as given. A bad
  // one switches its links off and leaves the rest of the file in use.
  for (const auto& [name, url] : {std::pair{"store.detailsWebPrefix", &s.storeDetailsWebPrefix},
                                  std::pair{"store.searchWebPrefix", &s.storeSearchWebPrefix},
                                  std::pair{"store.otherStoreReviewPrefix", &s.otherStoreReviewPrefix},
                                  std::pair{"store.otherStoreAppLinkPrefix", &s.otherStoreAppLinkPrefix},
                                  std::pair{"social.webPagePrefix", &s.socialPageWebPrefix}}) {
    if (isEmptyOrWebUrl(*url)) continue;
    logWithLevel(LogLevel::Warning, kTag, "\"%s\" is neither empty nor http(s); its links stay closed", name);
    url->clear();
  }
  // An absent or empty key is not an error; textureKey then stays nullopt.
  if (!hexKey.empty()) {
    s.textureKey = parseHexKey(hexKey);
    // The value itself stays out of the message.
    if (!s.textureKey) return refuse("\"textureKey\" is not 32 hex digits");
  }
  return s;
}

DeploymentSettings DeploymentSettings::loadFromFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    logWithLevel(LogLevel::Warning, kTag, "cannot open deployment settings \"%s\"; remote files off, no texture key",
                 path.c_str());
    return {};
  }
  // Asks for one byte more than the limit, so a file of exactly 1,048,576 bytes is accepted and a
  // longer one shows itself by filling the extra byte. Hitting the end of a shorter file is the
  // normal case, and gcount() gives the length really read.
  std::string text(kMaxFileBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(file.gcount()));
  if (text.size() > kMaxFileBytes) {
    logWithLevel(LogLevel::Warning, kTag, "deployment settings \"%s\" are larger than %zu bytes; using the defaults",
                 path.c_str(), kMaxFileBytes);
    return {};
  }
  std::string error;
  std::optional<DeploymentSettings> settings = parse(text, &error);
  if (!settings) {
    logWithLevel(LogLevel::Warning, kTag, "deployment settings \"%s\" are broken (%s); using the defaults",
                 path.c_str(), error.c_str());
    return {};
  }
  return std::move(*settings);
}

std::shared_ptr<const DeploymentSettings> DeploymentSettings::current() {
  // The lock is held while the file loads, so threads that arrive together load it once. Nothing
  // called during the load may come back to current() or setCurrent(), because std::mutex is not
  // recursive and the thread would block on itself.
  std::lock_guard lock(gCurrentMutex);
  if (!gCurrent) gCurrent = std::make_shared<const DeploymentSettings>(loadFromFile(defaultFilePath()));
  return gCurrent;
}

void DeploymentSettings::setCurrent(DeploymentSettings settings) {
  // The new object is built before the lock is taken, so other threads wait for little more than a
  // pointer swap.
  auto shared = std::make_shared<const DeploymentSettings>(std::move(settings));
  std::lock_guard lock(gCurrentMutex);
  gCurrent = std::move(shared);
}

void DeploymentSettings::useFile(const std::string& path) { setCurrent(loadFromFile(path)); }

// No separator is added, so the asset root has to end with one. current() asks for this path at
// its first load; a root changed after that has no effect on settings already loaded.
std::string DeploymentSettings::defaultFilePath() { return FileUtils::getInstance()->getAssetRoot() + "deployment.json"; }

}  // namespace eng
