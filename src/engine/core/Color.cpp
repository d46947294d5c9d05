/*
 * Converts float colours to bytes, clamping each channel to 0..1 and rounding to nearest: 0.5
 * becomes 128.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

Color4B Color4F::toColor4B() const { return {toByte(r), toByte(g), toByte(b), toByte(a)}; }

}  // namespace eng
