/*
 * Finds the player's language and opens links outside the game. The language comes from the
 * override, then from the locale environment variables, then falls back to "en". A link passes the
 * deployment switch, a character check, the conversion of store links to web pages and a final web
 * URL check before it reaches the installed opener or the SDL one. The override and the opener are
 * shared state guarded by one mutex.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/detail/StoreLink.h"
#include "engine/platform/detail/WebUrl.h"

namespace eng {

namespace {

constexpr const char* kTag = "Device";

std::mutex gMutex;
std::string gLanguageOverride;
Device::UrlOpener gOpener;

// "fr_CA.UTF-8@euro" -> "fr"; empty when the value names no language.
std::string languageOf(const std::string& locale) {
  // Without a separator `end` is npos and substr() takes the whole text, so a plain "fr" works as
  // well as "fr_CA".
  size_t end = locale.find_first_of("_.@-:");
  std::string language = locale.substr(0, end);
  if (language.size() < 2 || language.size() > 3) return {};
  for (char& c : language) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return language;
}

// Reads the environment variable rather than asking SDL, so the answer does not depend on SDL's
// video system being started.
bool isHeadless() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
}

bool defaultOpener(const std::string& url) {
  if (isHeadless()) {
    // Reports success although no page opens, so callers carry on as they would after a real
    // opening.
    logWithLevel(LogLevel::Info, kTag, "headless run: not opening %s", url.c_str());
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    logWithLevel(LogLevel::Warning, kTag, "cannot open %s: %s", url.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

bool hasControlCharacters(const std::string& url, bool spaceToo) {
  for (char c : url) {
    // Where char is signed, the bytes of UTF-8 text are negative and would count as below 0x20;
    // the cast keeps them from being taken for control characters.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || (spaceToo && byte == ' ')) return true;
  }
  return false;
}

}  // namespace

std::string Device::getLanguageCode() {
  {
    std::lock_guard lock(gMutex);
    if (!gLanguageOverride.empty()) return gLanguageOverride;
  }
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset. "C" and "POSIX" name no language, so the search moves on:
    // with LC_ALL set to "C" and LANG to "de_DE.UTF-8", the result is "de".
    if (!value || !*value) continue;
    std::string text = value;
    if (text == "C" || text.rfind("C.", 0) == 0 || text == "POSIX") continue;
    std::string language = languageOf(text);  // LANGUAGE is "fr:en"; the first entry counts
    if (!language.empty()) return language;
  }
  return "en";
}

void Device::setLanguageOverride(const std::string& code) {
  std::string language = code.empty() ? std::string() : languageOf(code);
  // The size comparison demands a bare code: "pt-BR" shortens to "pt", 2 characters against 5, and
  // is refused, while "DE" is stored as "de". An empty code clears the override; a refused one
  // leaves the previous override in place.
  if (!code.empty() && (language.empty() || language.size() != code.size())) {
    logWithLevel(LogLevel::Warning, kTag, "ignoring language override \"%s\": not a language code", code.c_str());
    return;
  }
  std::lock_guard lock(gMutex);
  gLanguageOverride = language;
}

void Device::setUrlOpener(UrlOpener opener) {
  std::lock_guard lock(gMutex);
  gOpener = std::move(opener);
}

bool Device::openURL(const std::string& url) {
  if (!DeploymentSettings::current()->linksAllowed()) {
    logWithLevel(LogLevel::Info, kTag, "links out of the game are off in this deployment; not opening a link");
    return false;
  }
  // A store link may carry a search query with spaces (they are encoded
  // for its web page); a web URL has none.
  bool isStoreLink = url.rfind("market://", 0) == 0;
  if (hasControlCharacters(url, !isStoreLink)) {
    logWithLevel(LogLevel::Warning, kTag, "refused to open a URL with spaces or control characters: %s",
                 escapedForLog(url).c_str());
    return false;
  }
  std::string target = url;
  if (isStoreLink) {
    std::optional<std::string> page = storeLinkToWebPage(url, *DeploymentSettings::current());
    if (!page) {
      logWithLevel(LogLevel::Warning, kTag, "refused to open %s: not a store link with a web page",
                   escapedForLog(url).c_str());
      return false;
    }
    target = *page;
  }
  // The page a store link becomes passes the same check as any link.
  if (!isWebUrl(target)) {
    logWithLevel(LogLevel::Warning, kTag, "refused to open %s: only http, https and market links are opened",
                 escapedForLog(target).c_str());
    return false;
  }
  // The opener is copied under the lock and called after it is released, so an opener that itself
  // calls setUrlOpener() or getLanguageCode() does not block on the mutex.
  UrlOpener opener;
  {
    std::lock_guard lock(gMutex);
    opener = gOpener;
  }
  // An installed opener replaces the default entirely, including its headless check, and receives
  // the converted web page rather than the store link.
  return opener ? opener(target) : defaultOpener(target);
}

}  // namespace eng
