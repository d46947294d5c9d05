/*
 * Supplies skeletons as text and turns them into data by the ordinary parsers, atlas first and
 * skeleton second, so tests need no files. Each call parses anew, which lets a test set page sizes
 * or change the data without affecting another. Tests assert numbers worked out from these
 * strings, and the recorded frames depend on them as well, so an edit here shifts expectations
 * elsewhere.
 */
#pragma once
// A tiny two-bone skeleton shared by the skeleton tests: an arm ("upper"
// at (10, 0) turned 90 degrees, "lower" 20 units along it), one slot per
// bone, a default and a "red" skin, and three clips. Beside it a three-bone
// stalk on the same atlas whose clips have many keys (stepped and linear,
// keys sharing a time, a hidden attachment), for playback over many frames.

#include <string>

#include "engine/skeleton/SkeletonJson.h"

namespace eng::test {

// Pages are numbered in file order: arm.png is 0 and hand.png is 1, the indices given to
// setPageSize. A blank line ends a page, so the one before hand.png is needed. "upper_red" has the
// size of "upper" and lies 16 pixels to its right, so changing skin moves only u, from 0 to 16 /
// 64. One test renames the line "upper" by searching for it, so that line must stay.
inline const char* kArmAtlas = R"(arm.png
	size: 64, 64
upper
	bounds: 0, 0, 16, 32
upper_red
	bounds: 16, 0, 16, 32

hand.png
	size: 64, 64
hand
	bounds: 0, 0, 8, 8
fist
	bounds: 8, 0, 8, 8
)";

// Slot order is drawing order, so the upper arm gives the first four vertices. "wave" turns the
// upper bone 40 degrees in one second, added to its setup 90: at 0.5 s it stands at 110. "grab"
// holds the lower bone at x 0 until 0.5 s, where the stepped key lets it jump to 4 and the hand
// becomes a fist. "wave" and "grab" touch different bones, so they can play together on two
// tracks.
inline const char* kArmJson = R"({
  "bones": [
    {"name": "upper", "x": 10, "y": 0, "rotation": 90, "length": 20},
    {"name": "lower", "parent": "upper", "x": 20, "y": 0, "scaleX": 2}
  ],
  "slots": [
    {"name": "upper", "bone": "upper", "attachment": "upper"},
    {"name": "hand", "bone": "lower", "attachment": "hand", "color": "ffffff80"}
  ],
  "skins": {
    "default": {
      "upper": {"upper": {"width": 16, "height": 32}},
      "hand": {"hand": {"width": 8, "height": 8}, "fist": {"width": 8, "height": 8}}
    },
    "red": {
      "upper": {"upper": {"region": "upper_red", "width": 16, "height": 32}}
    }
  },
  "animations": {
    "wave": {
      "bones": {"upper": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 40}]}}
    },
    "grab": {
      "bones": {"lower": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"},
                                        {"time": 0.5, "x": 4, "y": 0}]}},
      "slots": {"hand": {"attachment": [{"time": 0, "name": "hand"}, {"time": 0.5, "name": "fist"}],
                         "color": [{"time": 0, "color": "ffffffff"}, {"time": 0.5, "color": "ff000000"}]}}
    },
    "nod": {
      "bones": {"upper": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 2, "x": 3, "y": 1}]}}
    }
  }
})";

// The skeleton's attachments look up their regions in the atlas, so that is parsed first; it is a
// temporary, and the result must not depend on it afterwards. The scale shrinks or enlarges
// positions: 0.5 puts the lower bone 10 units along instead of 20. "arm.json" is the name log
// messages carry, and a test compares it.
inline std::shared_ptr<SkeletonData> armData(float scale = 1.f) {
  return SkeletonJson::parse(kArmJson, SkeletonAtlas::parse(kArmAtlas, "arm.atlas"), scale, "arm.json");
}

// "sway" gathers the awkward timings. The stem has two keys at 0.4 s, so it jumps from (-3, 4) to
// (6, -2); a stepped key holds the base at 20 degrees from 0.45 to 0.6 s; some tracks start after
// time 0; and the null attachment hides the tip from 0.35 to 0.55 s, giving one quad fewer. "hop"
// also moves the stem, so playing both makes two tracks meet on one bone.
inline const char* kStalkJson = R"({
  "bones": [
    {"name": "base", "x": 5, "y": -3},
    {"name": "stem", "parent": "base", "x": 0, "y": 30, "rotation": 80},
    {"name": "tip", "parent": "stem", "x": 25, "y": 2, "rotation": -30, "scaleY": 0.5}
  ],
  "slots": [
    {"name": "base", "bone": "base", "attachment": "upper"},
    {"name": "stem", "bone": "stem", "attachment": "hand", "color": "ff8040ff"},
    {"name": "tip", "bone": "tip", "attachment": "fist"}
  ],
  "skins": {
    "default": {
      "base": {"upper": {"width": 16, "height": 32}},
      "stem": {"hand": {"x": 3, "rotation": 20, "width": 8, "height": 8}},
      "tip": {"fist": {"width": 8, "height": 8}, "hand": {"scaleX": 2, "width": 8, "height": 8}}
    }
  },
  "animations": {
    "sway": {
      "bones": {
        "base": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.15, "angle": 12}, {"time": 0.3, "angle": -8},
                            {"time": 0.45, "angle": 20, "curve": "stepped"}, {"time": 0.6, "angle": -15},
                            {"time": 0.75, "angle": 5}, {"time": 0.9, "angle": 5}, {"time": 1.2, "angle": 0}]},
        "stem": {"translate": [{"time": 0.1, "x": 2, "y": 0}, {"time": 0.4, "x": -3, "y": 4},
                               {"time": 0.4, "x": 6, "y": -2}, {"time": 0.8, "x": 0, "y": 1},
                               {"time": 1.1, "x": 1, "y": 1}]},
        "tip": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 1.5, "y": 0.8},
                          {"time": 0.7, "x": 0.6, "y": 1.3}, {"time": 1.2, "x": 1, "y": 1}],
                "rotate": [{"time": 0.2, "angle": 0}, {"time": 0.35, "angle": 45}, {"time": 0.5, "angle": -30},
                           {"time": 0.65, "angle": 10}, {"time": 0.95, "angle": -5}]}
      },
      "slots": {
        "stem": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 0.3, "color": "ff000080", "curve": "stepped"},
                           {"time": 0.6, "color": "00ff00ff"}, {"time": 1.0, "color": "ffffff00"}]},
        "tip": {"attachment": [{"time": 0.1, "name": "hand"}, {"time": 0.35, "name": null},
                               {"time": 0.55, "name": "fist"}, {"time": 0.85, "name": "hand"}]}
      }
    },
    "hop": {
      "bones": {
        "stem": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.1, "x": 0, "y": 6}, {"time": 0.2, "x": 1, "y": 9},
                               {"time": 0.3, "x": 0, "y": 6}, {"time": 0.4, "x": 0, "y": 0}]},
        "base": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.2, "x": 1.2, "y": 0.85}, {"time": 0.4, "x": 1, "y": 1}]}
      }
    }
  }
})";

// Uses the arm's atlas text, so this data has two pages as well, and both need a size before
// texture coordinates are compared.
inline std::shared_ptr<SkeletonData> stalkData() {
  return SkeletonJson::parse(kStalkJson, SkeletonAtlas::parse(kArmAtlas, "arm.atlas"), 1.f, "stalk.json");
}

}  // namespace eng::test
