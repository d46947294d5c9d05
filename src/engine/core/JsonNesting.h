#pragma once
// A bound on how deeply a JSON text nests, checked before it is parsed:
// a recursive parse (or free) of a hostile, deeply nested file would
// overflow the stack, and no file of ours nests more than a few levels.

#include <string_view>

namespace eng {

// False when arrays and objects nest deeper than `limit` anywhere in
// `text` (brackets inside strings do not count).
bool jsonNestingWithin(std::string_view text, int limit);

}  // namespace eng
