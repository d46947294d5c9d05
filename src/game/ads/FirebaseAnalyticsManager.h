#pragma once
// Screen names and events of the game, handed to the process's analytics
// SDK layer. Reports are not filtered here: GameManager's facade drops
// them while the device is offline.

#include <string>

class FirebaseAnalyticsManager {
 public:
  static FirebaseAnalyticsManager* getInstance();

  static constexpr int kMinimumSessionMilliseconds = 1000;

  // Switches collection on and sets the minimum session length, once per
  // process; later calls do nothing.
  void init();
  bool isStarted() const { return _isStarted; }

  void setCurrentScreen(const std::string& screenName, const std::string& screenClass);
  void setLogEvent(const std::string& name, const std::string& parameterName, const std::string& value);

  // As a fresh process (tests).
  void resetForTests() { _isStarted = false; }

 private:
  FirebaseAnalyticsManager() = default;

  bool _isStarted = false;
};
