#pragma once
// The values that differ between deployments of the game (store and
// publisher identifiers, remote file URLs, ad units, the key of the
// encrypted atlas), read from one JSON file. The repository's default is
// config/deployment.json; `tinygarage --deployment FILE` names another.
// Code reads these values from here; none of them is written into the code.
//
// The file is needed to run the game: without it (or when it is broken)
// the built-in defaults switch every remote request off and hold no
// texture key, so the encrypted atlas cannot be opened.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct DeploymentSettings {
  // The privacy deployment ("nothingLeavesTheDevice": true): no ad is
  // requested or drawn, no analytics report is recorded or sent, neither
  // remote file is fetched, the network is never probed, and no link out
  // of the game opens (the buttons that would open one are hidden).
  bool nothingLeavesTheDevice = false;
  // Whether the game may open a page, a store or a share sheet; a button
  // that leads out of the game is shown only while this is true.
  bool linksAllowed() const { return !nothingLeavesTheDevice; }
  // Whether the game may connect anywhere at all (remote files, the
  // network probe, ads, analytics).
  bool networkAllowed() const { return !nothingLeavesTheDevice; }

  // The two small files fetched once per run. Empty means "off": no
  // transfer is made (HttpClient answers such a request with code 0 and
  // logs nothing). Otherwise an http:// or https:// URL.
  std::string publisherInfoUrl;
  std::string gameInfoUrl;

  // This app on its store, and the other platform's store.
  std::string packageId;
  std::string shareLink;
  // Web pages that stand in for store links on desktop: prefix + package
  // id, prefix + URL-encoded search query.
  std::string storeDetailsWebPrefix;
  std::string storeSearchWebPrefix;
  std::string otherStoreAppId;
  std::string otherStoreReviewPrefix;
  std::string otherStoreAppLinkPrefix;

  // First values of the publisher's store and social identifiers, used
  // until the remote publisher file replaces them.
  std::string defaultPublisherSearchQuery;
  std::string defaultPublisherId;
  std::string defaultSocialPageName;
  std::string defaultSocialPageId;
  // The social page on the web: prefix + page name.
  std::string socialPageWebPrefix;

  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::vector<std::string> testDeviceIds;

  // AES-128 key of the encrypted atlas. In the file: 32 hex digits, the
  // key's bytes in order. Never logged.
  std::optional<std::array<uint8_t, 16>> textureKey;
  // The same key as four 32-bit parts, each from four bytes in big-endian
  // order (bytes 0-3 give part 0). nullopt without a key.
  std::optional<std::array<uint32_t, 4>> textureKeyParts() const;

  // The file's settings; nullopt with a reason when the text is not JSON,
  // the root is not an object, a known field has the wrong type, a remote
  // URL is neither empty nor http(s), or the texture key is not 32 hex
  // digits. Fields that are absent keep their empty defaults; unknown
  // fields are ignored.
  static std::optional<DeploymentSettings> parse(std::string_view json, std::string* error = nullptr);
  // The settings of a file given by path (the command line's, not
  // content's). Missing, too large or broken: one log line and the
  // built-in defaults.
  static DeploymentSettings loadFromFile(const std::string& path);

  // The settings of this process. Until useFile() or setCurrent() is
  // called, the first call loads defaultFilePath().
  static std::shared_ptr<const DeploymentSettings> current();
  static void setCurrent(DeploymentSettings settings);
  // For the executable's --deployment option.
  static void useFile(const std::string& path);
  // "deployment.json" in the asset root.
  static std::string defaultFilePath();
};

}  // namespace eng
