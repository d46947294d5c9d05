#pragma once
// Store links as the game writes them, and their web pages for desktops
// that have no store app.

#include <optional>
#include <string>

#include "engine/platform/DeploymentSettings.h"

namespace eng {

// market://details?id=X  -> settings.storeDetailsWebPrefix + X
// market://search?q=Y    -> settings.storeSearchWebPrefix + Y
// X and Y are percent-encoded for the web page (after decoding what the
// link already encoded); other parameters (&reviewId=0) are dropped.
// nullopt for other links, a missing id or query, or an empty prefix.
std::optional<std::string> storeLinkToWebPage(const std::string& link, const DeploymentSettings& settings);

// RFC 3986 percent-encoding of everything but unreserved characters.
std::string percentEncode(const std::string& text);
// Decodes %XX and '+' (a space in query strings); malformed escapes stay.
std::string percentDecode(const std::string& text);

}  // namespace eng
