#include "engine/platform/NativeBridge.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/Device.h"
#include "engine/platform/detail/StoreLink.h"

namespace eng {

namespace {
constexpr const char* kTag = "NativeBridge";
}

NativeBridge* NativeBridge::getInstance() {
  static NativeBridge instance;
  return &instance;
}

void NativeBridge::shareText(const std::string& title, const std::string& text, const std::string& picturePath) {
  bool copied = SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
  logWithLevel(LogLevel::Info, kTag, "share \"%s\": \"%s\" with picture \"%s\"%s", title.c_str(), text.c_str(),
               picturePath.c_str(), copied ? " (text copied to the clipboard)" : "");
}

bool NativeBridge::openSocialPage(const std::string& name, const std::string& id) {
  std::string prefix = DeploymentSettings::current()->socialPageWebPrefix;
  if (prefix.empty() || name.empty()) {
    logWithLevel(LogLevel::Warning, kTag, "cannot open the social page \"%s\" (%s): no web address", name.c_str(),
                 id.c_str());
    return false;
  }
  logWithLevel(LogLevel::Info, kTag, "social page \"%s\" (id %s)", name.c_str(), id.c_str());
  return Device::openURL(prefix + percentEncode(name));
}

NetworkProbe& NativeBridge::probe() {
  if (!_probe) {
    auto settings = DeploymentSettings::current();
    const std::string& url = settings->gameInfoUrl.empty() ? settings->publisherInfoUrl : settings->gameInfoUrl;
    _probe = std::make_unique<NetworkProbe>(url, _probeOptions);
  }
  return *_probe;
}

bool NativeBridge::isNetworkAvailable() {
  if (_networkOverride) return *_networkOverride;
  return probe().isReachable();
}

void NativeBridge::setNetworkOverride(std::optional<bool> online) { _networkOverride = online; }

void NativeBridge::setAnalyticsDispatchInterval(int seconds) {
  _analyticsDispatchInterval = seconds;
  logWithLevel(LogLevel::Info, kTag, "analytics dispatch interval %d s", seconds);
}

void NativeBridge::setUpPlatform() {
  if (_isSetUp) return;
  _isSetUp = true;
  if (!_networkOverride) probe().isReachable();
}

void NativeBridge::reset() {
  _probe.reset();
  _probeOptions = {};
  _networkOverride.reset();
  _analyticsDispatchInterval = 0;
  _isSetUp = false;
}

}  // namespace eng
