#pragma once
// A node that emits and draws particles as textured squares. Made from a
// particle plist (`create`) or a ParticleSystemDef; every property can be
// changed afterwards. The system starts emitting at once and runs its own
// update every frame.
//
// Particles are born at the node's origin (plus the position spread) and,
// by default, live in the world: they stay behind when the emitter moves
// (see ParticlePositionType for the other choices).

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/particle/ParticleSystemDef.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class ParticleSystem : public Node {
 public:
  // Reads the plist and its texture. A file that cannot be read gives a
  // system that emits nothing (logged).
  static RefPtr<ParticleSystem> create(const std::string& plistPath);
  static RefPtr<ParticleSystem> createWithDef(const ParticleSystemDef& def);

  explicit ParticleSystem(const ParticleSystemDef& def);

  // --- emission
  // Starts emitting anew: clears living particles and the elapsed time.
  void resetSystem();
  // Stops emitting; living particles play out.
  void stopSystem();
  // True while the system emits (not stopped, duration not over).
  bool isActive() const { return _active; }
  // True once the system has stopped and its last particle has died.
  bool isFinished() const { return !_active && _particles.empty(); }
  // Removes the node from its parent once finished.
  void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
  bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
  size_t getParticleCount() const { return _particles.size(); }

  // --- properties (see ParticleSystemDef for units)
  const ParticleSystemDef& getDef() const { return _def; }
  void setTotalParticles(int count);
  int getTotalParticles() const { return _def.totalParticles; }
  void setDuration(float seconds) { _def.duration = seconds; }
  float getDuration() const { return _def.duration; }
  void setEmissionRate(float perSecond) { _def.emissionRate = perSecond; }
  float getEmissionRate() const { return _def.emissionRate; }
  void setLife(float seconds) { _def.life = seconds; }
  float getLife() const { return _def.life; }
  void setLifeVar(float seconds) { _def.lifeVar = seconds; }
  void setAngle(float degrees) { _def.angle = degrees; }
  float getAngle() const { return _def.angle; }
  void setAngleVar(float degrees) { _def.angleVar = degrees; }
  void setSpeed(float speed) { _def.speed = speed; }
  float getSpeed() const { return _def.speed; }
  void setSpeedVar(float speed) { _def.speedVar = speed; }
  void setGravity(const Vec2& gravity) { _def.gravity = gravity; }
  const Vec2& getGravity() const { return _def.gravity; }
  void setRadialAccel(float accel) { _def.radialAccel = accel; }
  void setTangentialAccel(float accel) { _def.tangentialAccel = accel; }
  void setPosVar(const Vec2& spread) { _def.positionVar = spread; }
  const Vec2& getPosVar() const { return _def.positionVar; }
  void setStartSize(float size) { _def.startSize = size; }
  float getStartSize() const { return _def.startSize; }
  void setStartSizeVar(float size) { _def.startSizeVar = size; }
  void setEndSize(float size) { _def.endSize = size; }
  float getEndSize() const { return _def.endSize; }
  void setEndSizeVar(float size) { _def.endSizeVar = size; }
  void setStartSpin(float degrees) { _def.startSpin = degrees; }
  void setStartSpinVar(float degrees) { _def.startSpinVar = degrees; }
  void setEndSpin(float degrees) { _def.endSpin = degrees; }
  void setEndSpinVar(float degrees) { _def.endSpinVar = degrees; }
  void setStartColor(const Color4F& color) { _def.startColor = color; }
  const Color4F& getStartColor() const { return _def.startColor; }
  void setStartColorVar(const Color4F& color) { _def.startColorVar = color; }
  void setEndColor(const Color4F& color) { _def.endColor = color; }
  const Color4F& getEndColor() const { return _def.endColor; }
  void setEndColorVar(const Color4F& color) { _def.endColorVar = color; }
  void setBlendAdditive(bool additive) { _def.additive = additive; }
  bool isBlendAdditive() const { return _def.additive; }
  void setPositionType(ParticlePositionType type) { _def.positionType = type; }
  ParticlePositionType getPositionType() const { return _def.positionType; }
  void setEmitterMode(EmitterMode mode) { _def.mode = mode; }
  EmitterMode getEmitterMode() const { return _def.mode; }

  // nullptr draws flat squares. The system keeps the texture alive.
  void setTexture(Texture* texture);
  Texture* getTexture() const { return _texture; }

  // Seeds the generator that the next systems take their seeds from, so a
  // test can repeat a run. Particles never draw from the game's generator.
  static void setRandomSeed(long seed);
  // The seed counter's value in a fresh process.
  static constexpr long kFirstRandomSeed = 1;

  void update(float dt) override;
  void visit(DrawQueue& queue, const AffineTransform& parentToWorld) override;
  void draw(DrawQueue& queue, const AffineTransform& nodeToWorld) override;

 private:
  struct Particle {
    Vec2 pos;     // from the birth point, in the emitter's axes
    Vec2 origin;  // the birth point: world (Free), parent (Relative) or unused (Grouped)
    Color4F color, deltaColor;
    float size, deltaSize;
    float spin, deltaSpin;
    float timeToLive;
    // Gravity mode.
    Vec2 velocity;
    float radialAccel, tangentialAccel;
    // Radius mode.
    float angle, degreesPerSecond, radius, deltaRadius;
  };

  void emit(size_t count);
  void initParticle(Particle& p, const Vec2& origin);
  void advance(Particle& p, float dt) const;
  // `base` widened by `variance` per channel, within [0, 1].
  Color4F spreadColor(const Color4F& base, const Color4F& variance);
  // A uniform draw in [-1, 1).
  float spread() { return static_cast<float>(_random.drand48() * 2.0 - 1.0); }

  ParticleSystemDef _def;
  std::vector<Particle> _particles;
  bool _active = true;
  bool _autoRemoveOnFinish = false;
  float _elapsed = 0.f;
  float _emitBudget = 0.f;  // particles owed by the emission rate, fractional
  Random48 _random;
  RefPtr<Texture> _texture;
  AffineTransform _parentToWorld;  // from the last visit, for Relative particles
};

}  // namespace eng
