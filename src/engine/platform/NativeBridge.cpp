/*
 * Answers sharing, social page and network requests on the desktop. These ask the current
 * deployment settings first, and a ban there wins over the network override. Network answers come
 * from one NetworkProbe, made on first need and kept until reset().
 */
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
  if (!DeploymentSettings::current()->linksAllowed()) {
    logWithLevel(LogLevel::Info, kTag, "sharing is off in this deployment");
    return;
  }
  // SDL's clipboard needs the video subsystem, so it is not tried without it; 0 means success.
  bool copied = SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
  logWithLevel(LogLevel::Info, kTag, "share \"%s\": \"%s\" with picture \"%s\"%s", escapedForLog(title).c_str(),
               escapedForLog(text).c_str(), escapedForLog(picturePath).c_str(),
               copied ? " (text copied to the clipboard)" : "");
}

bool NativeBridge::openSocialPage(const std::string& name, const std::string& id) {
  if (!DeploymentSettings::current()->linksAllowed()) {
    logWithLevel(LogLevel::Info, kTag, "links out of the game are off in this deployment; no social page");
    return false;
  }
  std::string prefix = DeploymentSettings::current()->socialPageWebPrefix;
  if (prefix.empty() || name.empty()) {
    logWithLevel(LogLevel::Warning, kTag, "cannot open the social page \"%s\" (%s): no web address",
                 escapedForLog(name).c_str(), escapedForLog(id).c_str());
    return false;
  }
  logWithLevel(LogLevel::Info, kTag, "social page \"%s\" (id %s)", escapedForLog(name).c_str(),
               escapedForLog(id).c_str());
  return Device::openURL(prefix + percentEncode(name));
}

// The URL and the options are fixed when the probe is made, so later changes need reset(). With
// both URLs empty the probe has no endpoint and its answer stays false.
NetworkProbe& NativeBridge::probe() {
  if (!_probe) {
    // Held in a local because url refers into it until the probe is built.
    auto settings = DeploymentSettings::current();
    const std::string& url = settings->gameInfoUrl.empty() ? settings->publisherInfoUrl : settings->gameInfoUrl;
    _probe = std::make_unique<NetworkProbe>(url, _probeOptions);
  }
  return *_probe;
}

bool NativeBridge::isNetworkAvailable() {
  if (!DeploymentSettings::current()->networkAllowed()) return false;  // never probed
  if (_networkOverride) return *_networkOverride;
  return probe().isReachable();
}

bool NativeBridge::mayConnect() const {
  // Without an override value_or gives true, so the deployment alone decides.
  return DeploymentSettings::current()->networkAllowed() && _networkOverride.value_or(true);
}

void NativeBridge::setNetworkOverride(std::optional<bool> online) { _networkOverride = online; }

void NativeBridge::setAnalyticsDispatchInterval(int seconds) {
  _analyticsDispatchInterval = seconds;
  logWithLevel(LogLevel::Info, kTag, "analytics dispatch interval %d s", seconds);
}

void NativeBridge::setUpPlatform() {
  if (_isSetUp) return;
  _isSetUp = true;
  // The answer is dropped; the call is made to start the background check. With an override the
  // check would not be used.
  if (!_networkOverride && DeploymentSettings::current()->networkAllowed()) probe().isReachable();
}

void NativeBridge::reset() {
  // Waits for a running check, since the probe's destructor joins its worker.
  _probe.reset();
  _probeOptions = {};
  _networkOverride.reset();
  _analyticsDispatchInterval = 0;
  _isSetUp = false;
}

}  // namespace eng
