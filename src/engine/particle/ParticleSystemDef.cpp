#include "engine/particle/ParticleSystemDef.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {

namespace {

// The mean of max(0, life + variance * u) for u even in [-1, 1]: each
// particle's life, spread as the emitter spreads it and never below 0.
float meanLife(float life, float variance) {
  variance = std::abs(variance);
  if (life >= variance) return life;
  return (life + variance) * (life + variance) / (4.f * variance);
}

constexpr int kGlOne = 1;
// Larger systems are clamped: the designer tools stop far below this, and a
// stray value must not allocate gigabytes.
constexpr int kMaxParticles = 100000;

// A numeric value, or a string that holds nothing but a number (designer
// files write both); anything else keeps `fallback`.
float number(const ValueMap& map, const char* key, float fallback) {
  const Value& v = valueAt(map, key);
  double d = 0.0;
  if (v.getType() == Value::Type::Integer || v.getType() == Value::Type::Real) {
    d = v.asDouble();
  } else if (v.getType() == Value::Type::String) {
    std::string text = v.asString();
    char* end = nullptr;
    d = std::strtod(text.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    if (end == text.c_str() || !end || *end != '\0') return fallback;
  } else {
    return fallback;
  }
  return std::isfinite(d) && std::fabs(d) < 1e30 ? static_cast<float>(d) : fallback;
}

Color4F colour(const ValueMap& map, const std::string& prefix) {
  return {number(map, (prefix + "Red").c_str(), 0.f), number(map, (prefix + "Green").c_str(), 0.f),
          number(map, (prefix + "Blue").c_str(), 0.f), number(map, (prefix + "Alpha").c_str(), 0.f)};
}

}  // namespace

ParticleSystemDef ParticleSystemDef::fromValueMap(const ValueMap& map, const std::string& sourceName) {
  ParticleSystemDef def;
  float total = number(map, "maxParticles", 0.f);
  if (total > kMaxParticles) {
    log("particles %s: maxParticles %.0f clamped to %d", sourceName.c_str(), total, kMaxParticles);
    total = kMaxParticles;
  }
  def.totalParticles = total > 0.f ? static_cast<int>(total) : 0;
  def.duration = number(map, "duration", kDurationInfinity);
  def.life = std::max(0.f, number(map, "particleLifespan", 0.f));
  def.lifeVar = number(map, "particleLifespanVariance", 0.f);
  def.angle = number(map, "angle", 0.f);
  def.angleVar = number(map, "angleVariance", 0.f);
  def.positionVar = {number(map, "sourcePositionVariancex", 0.f), number(map, "sourcePositionVariancey", 0.f)};
  def.startSize = number(map, "startParticleSize", 0.f);
  def.startSizeVar = number(map, "startParticleSizeVariance", 0.f);
  def.endSize = number(map, "finishParticleSize", 0.f);
  def.endSizeVar = number(map, "finishParticleSizeVariance", 0.f);
  def.startSpin = number(map, "rotationStart", 0.f);
  def.startSpinVar = number(map, "rotationStartVariance", 0.f);
  def.endSpin = number(map, "rotationEnd", 0.f);
  def.endSpinVar = number(map, "rotationEndVariance", 0.f);
  def.startColor = colour(map, "startColor");
  def.startColorVar = colour(map, "startColorVariance");
  def.endColor = colour(map, "finishColor");
  def.endColorVar = colour(map, "finishColorVariance");
  def.additive = static_cast<int>(number(map, "blendFuncDestination", 771.f)) == kGlOne;

  switch (static_cast<int>(number(map, "positionType", 0.f))) {
    case 1: def.positionType = ParticlePositionType::Relative; break;
    case 2: def.positionType = ParticlePositionType::Grouped; break;
    default: def.positionType = ParticlePositionType::Free; break;
  }

  def.mode = static_cast<int>(number(map, "emitterType", 0.f)) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
  def.gravity = {number(map, "gravityx", 0.f), number(map, "gravityy", 0.f)};
  def.speed = number(map, "speed", 0.f);
  def.speedVar = number(map, "speedVariance", 0.f);
  def.radialAccel = number(map, "radialAcceleration", 0.f);
  def.radialAccelVar = number(map, "radialAccelVariance", 0.f);
  def.tangentialAccel = number(map, "tangentialAcceleration", 0.f);
  def.tangentialAccelVar = number(map, "tangentialAccelVariance", 0.f);
  def.startRadius = number(map, "maxRadius", 0.f);
  def.startRadiusVar = number(map, "maxRadiusVariance", 0.f);
  def.endRadius = number(map, "minRadius", 0.f);
  def.endRadiusVar = number(map, "minRadiusVariance", 0.f);
  def.rotatePerSecond = number(map, "rotatePerSecond", 0.f);
  def.rotatePerSecondVar = number(map, "rotatePerSecondVariance", 0.f);

  // Without an explicit rate the system keeps itself full: one particle
  // replaced per lifetime, on average over the spread lives (a lifespan of
  // 0 with a variance still gives particles lives of up to the variance).
  float rate = number(map, "emissionRate", 0.f);
  const float life = meanLife(def.life, def.lifeVar);
  def.emissionRate = rate > 0.f ? rate : (life > 0.f ? def.totalParticles / life : 0.f);

  def.textureFile = valueAt(map, "textureFileName").asString();
  if (!valueAt(map, "textureImageData").asString().empty())
    log("particles %s: embedded textureImageData is not read; using textureFileName \"%s\"", sourceName.c_str(),
        def.textureFile.c_str());
  return def;
}

}  // namespace eng
