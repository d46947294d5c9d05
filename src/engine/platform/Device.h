#pragma once
// The device the game runs on: its language and its URL opener.
// Main thread.

#include <functional>
#include <string>

namespace eng {

class Device {
 public:
  // The device's language as a lowercase ISO 639 code ("en", "fr", "zh";
  // three letters only where the system names no two-letter code). The
  // override (--lang) wins; on desktop the environment is read in the
  // order LANGUAGE (first entry), LC_ALL, LC_MESSAGES, LANG; "C", "POSIX"
  // and unreadable values are skipped; "en" when nothing is left.
  static std::string getLanguageCode();
  // Empty clears the override. A value that is not a language code is
  // ignored with a log line.
  static void setLanguageOverride(const std::string& code);

  // Opens a link the game builds: http(s) pages, and store links
  // (market://details?id=X, market://search?q=Y), which on desktop become
  // the store's web pages from the deployment settings. Any other scheme,
  // or a URL with spaces or control characters, is refused with a log
  // line (a store link's query may hold spaces). The URL goes to the
  // opener as one argument, never to a shell. False when refused or when
  // the opener fails.
  static bool openURL(const std::string& url);

  // What actually opens a checked web URL. The default is SDL_OpenURL,
  // except in headless runs (SDL_VIDEODRIVER offscreen or dummy), where it
  // only logs. Tests install a recorder; an empty function restores the
  // default.
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void setUrlOpener(UrlOpener opener);
};

}  // namespace eng
