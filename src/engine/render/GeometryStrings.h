#pragma once
// Geometry written as text in property lists: "{x,y}" and "{{x,y},{w,h}}".

#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace eng {

// Each returns nothing when the text does not hold the expected count of
// numbers; spaces and braces are free.
std::optional<Vec2> vec2FromString(const std::string& text);
std::optional<Size> sizeFromString(const std::string& text);
std::optional<Rect> rectFromString(const std::string& text);

}  // namespace eng
