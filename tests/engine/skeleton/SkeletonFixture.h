#pragma once
// A tiny two-bone skeleton shared by the skeleton tests: an arm ("upper"
// at (10, 0) turned 90 degrees, "lower" 20 units along it), one slot per
// bone, a default and a "red" skin, and three clips.

#include <string>

#include "engine/skeleton/SkeletonJson.h"

namespace eng::test {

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

inline std::shared_ptr<SkeletonData> armData(float scale = 1.f) {
  return SkeletonJson::parse(kArmJson, SkeletonAtlas::parse(kArmAtlas, "arm.atlas"), scale, "arm.json");
}

}  // namespace eng::test
