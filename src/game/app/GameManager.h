#pragma once
// The game's facade for everything that leaves it: settings it owns, the
// two remote files, store, share and social links, network status, and
// the ads and analytics gates. A node only so that it can take part in the
// engine's update like other objects; it is never added to a scene.

#include <ctime>
#include <functional>
#include <string>

#include "engine/scene/Node.h"

class GameManager : public eng::Node {
 public:
  static GameManager* getInstance();

  // --- validity (stored remote switches, else the date rule)
  bool isValid();
  bool getIsValidate();
  bool getIsValidateForAndroid();
  // The date rule on a given local date (year counted from 1900, month
  // from 0), so that it can be checked on any day.
  static bool isValidOn(int yearSince1900, int monthFrom0, int dayOfMonth);
  // Where isValid() reads the local date; tests set a fixed day. An empty
  // function restores the system clock.
  static void setLocalDateSource(std::function<std::tm()> source);

  // --- bridge and links
  // False in a deployment where nothing leaves the device: every button
  // that opens a page, a store or a share sheet is hidden then, and the
  // calls below do nothing but log.
  static bool canLeaveGame();
  bool isConnectedInternet();
  void shareSocial();
  void openFanpage();
  void openMoreGame();
  void openAppOnStore(const std::string& appId, const std::string& name);
  // The app's page on the other platform's store (its web link).
  void openAppOnOtherStore(const std::string& appId);
  // This app's ids on the two stores (deployment settings).
  std::string getPackageId() const;
  std::string getOtherStoreAppId() const;
  void setUpIOS();

  // --- remote files, fetched at most once per run after a success and
  // never while offline or in a deployment where nothing leaves the
  // device. An answer of the wrong shape is refused with a log line and
  // asked for again on the next visit to the home scene.
  void getPubId();
  void getGameInfo();
  void getPubInfoHttpComplete(long responseCode, const std::string& body);
  void getGameInfoHttpComplete(long responseCode, const std::string& body);
  bool isPubInfoLoaded() const { return _isPubInfoLoaded; }
  bool isGameInfoLoaded() const { return _isGameInfoLoaded; }

  // --- analytics facade: dropped while offline
  void setCurrentScreen(const std::string& screenName, const std::string& screenClass);
  void setLogEvent(const std::string& name, const std::string& parameterName, const std::string& value);

  // --- ads facade: gated on the network and the ad switch
  void initFirebase();
  void showBanner(int position);
  void hideBanners();
  void showInterstial();
  // The per-frame step of the ad manager; the puzzle scene calls it.
  void update(float dt) override;

  static bool _is_setup_ios;

  // Forgets the loaded flags and rebuilds the stored defaults, as a fresh
  // process would (tests).
  static void resetForTests();

 private:
  GameManager();
  void writeStartDefaults();
  // Whether the remote files may be asked for now (logs the first "no").
  bool mayFetchRemoteFiles();
  void sendRemoteRequest(const std::string& url, void (GameManager::*handler)(long, const std::string&));

  // Key names, kept as fields rather than literals at the use sites.
  std::string _keyIsValid = "GMIsValid";
  std::string _keyIsValidAndroid = "GMisValidAndroid";
  std::string _keyPercentShowInterstitial = "GMPercentShowInterStial";
  std::string _keyLanguage = "GMLanguage";
  std::string _keySoundOn = "GMSoundOn";
  std::string _keyPlayPub = "GMPlayPubKey";
  std::string _keyAppstorePub = "GMAppstorePubKey";
  std::string _keyFanpageName = "fanpageNameKey";
  std::string _keyFanpageId = "fanpageIDKey";

  // Store and link strings; the ids and the other store's prefixes are
  // deployment settings.
  std::string _otherStoreAppId;
  std::string _packageId;
  std::string _marketSearch = "market://search?q=";
  std::string _marketDetails = "market://details?id=";
  std::string _reviewSuffix = "&reviewId=0";
  std::string _otherStoreReviewPrefix;
  std::string _otherStoreAppPrefix;

  bool _isPubInfoLoaded = false;
  bool _isGameInfoLoaded = false;
  bool _saidRemoteFilesAreOff = false;
};
