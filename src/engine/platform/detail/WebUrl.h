#pragma once
// The one check every URL passes before it is fetched or opened: http or
// https (in any case), something after the scheme, and no space or
// control character anywhere (a newline could split a request or a log
// line; a space is not part of a URL).

#include <string_view>

namespace eng {

bool isWebUrl(std::string_view url);

}  // namespace eng
