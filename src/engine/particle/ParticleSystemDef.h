#pragma once
// Everything that shapes a particle system, with the defaults of an empty
// property list. Read from the particle-designer key set of a plist
// (docs/formats.md, "Particle systems") or filled in by code.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

namespace eng {

enum class EmitterMode {
  Gravity,  // particles fly off with a speed and fall with gravity
  Radius,   // particles circle the emitter, moving between two radii
};

// Which space particles live in once they are born.
enum class ParticlePositionType {
  Free,      // the world: they stay behind when the emitter or anything carrying it moves
  Relative,  // the emitter's parent: they move with the parent, not with the emitter
  Grouped,   // the emitter's own space: they move with it
};

struct ParticleSystemDef {
  int totalParticles = 0;    // alive at once, at most
  float duration = -1.f;     // seconds of emission; kDurationInfinity emits until stopped
  float emissionRate = 0.f;  // particles per second
  float life = 0.f, lifeVar = 0.f;
  float angle = 0.f, angleVar = 0.f;  // degrees, counter-clockwise from +x
  Vec2 positionVar;                   // birth spread around the emitter, each axis +-
  float startSize = 0.f, startSizeVar = 0.f;
  float endSize = 0.f, endSizeVar = 0.f;  // kStartSizeEqualToEndSize keeps the birth size
  float startSpin = 0.f, startSpinVar = 0.f;  // degrees, clockwise
  float endSpin = 0.f, endSpinVar = 0.f;
  Color4F startColor{0, 0, 0, 0}, startColorVar{0, 0, 0, 0};
  Color4F endColor{0, 0, 0, 0}, endColorVar{0, 0, 0, 0};
  bool additive = false;
  ParticlePositionType positionType = ParticlePositionType::Free;

  EmitterMode mode = EmitterMode::Gravity;
  // Gravity mode.
  Vec2 gravity;  // units per second squared, y up
  float speed = 0.f, speedVar = 0.f;
  float radialAccel = 0.f, radialAccelVar = 0.f;
  float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
  // Radius mode.
  float startRadius = 0.f, startRadiusVar = 0.f;
  float endRadius = 0.f, endRadiusVar = 0.f;
  float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;

  std::string textureFile;  // as the plist names it; empty draws flat squares

  static constexpr float kDurationInfinity = -1.f;
  static constexpr float kStartSizeEqualToEndSize = -1.f;

  // Reads the designer keys; missing or non-numeric values keep the
  // defaults above. `sourceName` names the file in log lines.
  static ParticleSystemDef fromValueMap(const ValueMap& map, const std::string& sourceName);
};

}  // namespace eng
