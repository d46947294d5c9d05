/*
 * Puts the game's shared singletons and static values back to their start state in one call. Game
 * end, audio, language and game services go first; the ads and analytics managers follow, then the
 * desktop ad placeholders, and the current SDK instances are dropped last.
 */
#include "game/app/SharedGameState.h"

#include "game/ads/FirebaseAdMobManager.h"
#include "game/ads/FirebaseAnalyticsManager.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/ads/sdk/AnalyticsSdk.h"
#include "game/ads/sdk/DesktopAdPlaceholders.h"
#include "game/app/GameEnd.h"
#include "game/app/GameManager.h"
#include "game/audio/AudioManager.h"
#include "game/language/LanguageManager.h"

void resetSharedGameState() {
  clearGameEnd();
  AudioManager::resetSharedState();
  LanguageManager::getInstance()->reset();
  GameManager::setLocalDateSource(nullptr);
  GameManager::resetForTests();
  // The managers let go of the SDK's objects before the SDKs go.
  FirebaseAdMobManager::getInstance()->resetForTests();
  FirebaseAnalyticsManager::getInstance()->resetForTests();
  sdk::DesktopAdPlaceholders::getInstance()->reset();
  sdk::AdsSdk::setCurrent(nullptr);
  sdk::AnalyticsSdk::setCurrent(nullptr);
}
