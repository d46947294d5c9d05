#pragma once
// The house rules for what a small child touches, shared by every scene.

// Design units at the bottom of the screen where wrists rest: no touch
// target reaches into them.
constexpr float kWristBand = 40.f;
