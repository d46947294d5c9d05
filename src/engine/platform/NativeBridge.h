#pragma once
// The calls that the app's native side answers on a phone (share sheet,
// social app, connectivity, analytics settings), done the desktop way.
// Main thread.

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/NetworkProbe.h"

namespace eng {

class NativeBridge {
 public:
  static NativeBridge* getInstance();

  // Nothing is shared, opened or logged beyond one line when the
  // deployment allows no links out of the game.
  // Desktop: the text goes to the clipboard (when a video subsystem runs)
  // and one log line names the title, the text and the picture.
  void shareText(const std::string& title, const std::string& text, const std::string& picturePath);
  // Opens the page's web address: the deployment's social web prefix +
  // the page name. False when there is no prefix or no name. The numeric
  // id is what a phone's social app would open; it is logged.
  bool openSocialPage(const std::string& name, const std::string& id);

  // Whether the host of the deployment's remote files answers (the game
  // info URL, else the publisher file URL; neither means offline). Never
  // blocks: the answer is cached and refreshed in the background, and is
  // false until the first check has finished. An override (--online,
  // --offline) replaces the check; nullopt removes it.
  // Always false in a deployment where nothing leaves the device.
  bool isNetworkAvailable();
  void setNetworkOverride(std::optional<bool> online);
  // Whether the game may make a connection at all: not with --offline,
  // nor in a deployment where nothing leaves the device. (Unlike
  // isNetworkAvailable() this never waits for the probe: a request made
  // before its first answer may still go out.)
  bool mayConnect() const;

  // How often analytics reports are sent, in seconds (kept for the
  // analytics layer; a phone hands it to its SDK).
  void setAnalyticsDispatchInterval(int seconds);
  int getAnalyticsDispatchInterval() const { return _analyticsDispatchInterval; }

  // Desktop set-up: starts the first network check early, so that its
  // answer is ready when the game asks. Later calls do nothing.
  void setUpPlatform();
  bool isPlatformSetUp() const { return _isSetUp; }

  // Forgets the probe, the override and the set-up (tests; the next
  // network question reads the current deployment settings again).
  void reset();

  // The probe's timing, for tests with a server of their own.
  void setNetworkProbeOptions(NetworkProbeOptions options) { _probeOptions = options; }

 private:
  NativeBridge() = default;
  NetworkProbe& probe();

  std::unique_ptr<NetworkProbe> _probe;
  NetworkProbeOptions _probeOptions;
  std::optional<bool> _networkOverride;
  int _analyticsDispatchInterval = 0;
  bool _isSetUp = false;
};

}  // namespace eng
