/*
 * Runs a particle emitter as a scene node and turns its living particles into quads for the draw
 * queue. A definition comes from a plist or from code, and the constructor schedules the per-frame
 * update. That update ages and moves the living particles first, then emits what the rate and the
 * free room allow, and last may take the node off its parent. Particles store an offset from their
 * birth point, which drawing places in the world by position type. Random values come from the
 * system's own generator, so the order of the draws decides what a given seed produces.
 */
#include "engine/particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawQueue.h"

namespace eng {

namespace {

// Each new system takes the current value as its seed and steps it by one: after setRandomSeed(7)
// the next two systems get 7 and 8.
long gNextSeed = ParticleSystem::kFirstRandomSeed;

Color4F add(const Color4F& a, const Color4F& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// The folder part of a path, with its trailing '/', or empty.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistPath) {
  ValueMap map = FileUtils::getInstance()->getValueMapFromFile(plistPath);
  ParticleSystemDef def = ParticleSystemDef::fromValueMap(map, plistPath);
  RefPtr<ParticleSystem> system = createWithDef(def);
  if (!def.textureFile.empty()) {
    // Designer files name their picture relative to themselves.
    std::string beside = folderOf(plistPath) + def.textureFile;
    // The picture beside the plist wins. With "fx/fire.plist" and "dot.png", "fx/dot.png" is
    // looked for first, and plain "dot.png" is used when it does not exist.
    const std::string& path = FileUtils::getInstance()->isFileExist(beside) ? beside : def.textureFile;
    Texture* texture = TextureCache::getInstance()->addImage(path);
    if (!texture) log("particles %s: texture \"%s\" cannot be loaded, drawing flat squares", plistPath.c_str(),
                      def.textureFile.c_str());
    system->setTexture(texture);
  }
  return system;
}

RefPtr<ParticleSystem> ParticleSystem::createWithDef(const ParticleSystemDef& def) {
  return makeRef<ParticleSystem>(def);
}

ParticleSystem::ParticleSystem(const ParticleSystemDef& def) : _def(def), _random(gNextSeed++) {
  // A definition filled in by code may hold a negative count, which would turn into a huge size_t
  // without the max.
  _particles.reserve(static_cast<size_t>(std::max(0, _def.totalParticles)));
  scheduleUpdate();
}

void ParticleSystem::setRandomSeed(long seed) { gNextSeed = seed; }

// Lowering the limit below the living count drops the particles at the end of the list at once,
// without letting them play out.
void ParticleSystem::setTotalParticles(int count) {
  _def.totalParticles = std::max(0, count);
  size_t total = static_cast<size_t>(_def.totalParticles);
  if (_particles.size() > total) _particles.resize(total);
}

void ParticleSystem::setTexture(Texture* texture) { _texture = texture; }

// The random generator is not reseeded, so a restarted system does not repeat its first run.
void ParticleSystem::resetSystem() {
  _active = true;
  _elapsed = 0.f;
  _emitBudget = 0.f;
  _particles.clear();
}

void ParticleSystem::stopSystem() {
  _active = false;
  _emitBudget = 0.f;
}

void ParticleSystem::update(float dt) {
  // Written as a negation so that NaN is turned away together with zero and negative steps.
  if (!(dt > 0.f)) return;
  for (size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0.f) {
      // The last particle fills the gap, which avoids shifting the rest but does not keep their
      // order. The index stays put so that the moved particle is also aged in this frame.
      p = _particles.back();
      _particles.pop_back();
      continue;
    }
    advance(p, dt);
    ++i;
  }

  if (_active) {
    // Emit only for the part of the frame that lies inside the duration, so
    // a finite system emits rate * duration particles whatever the frame rate.
    float emitting = dt;
    // With a duration of 1 s, 0.9 s elapsed and a frame of 0.25 s, only 0.1 s counts; at 100
    // particles per second that is 10 more, not 25.
    if (_def.duration >= 0.f) emitting = std::clamp(_def.duration - _elapsed, 0.f, dt);
    _elapsed += dt;
    size_t capacity = static_cast<size_t>(std::max(0, _def.totalParticles));
    size_t room = capacity > _particles.size() ? capacity - _particles.size() : 0;
    if (_def.emissionRate > 0.f && room > 0) {
      // Fractions carry over between frames: a rate of 90 at 60 frames per second adds 1.5 each
      // time, so one particle is emitted, then two, then one again.
      _emitBudget += _def.emissionRate * emitting;
      size_t due = static_cast<size_t>(std::min(_emitBudget, static_cast<float>(room)));
      _emitBudget -= static_cast<float>(due);
      // A full system does not save up a burst for when it has room again.
      if (due == room) _emitBudget = 0.f;
      emit(due);
    }
    if (_def.duration >= 0.f && _elapsed >= _def.duration) stopSystem();
  }

  if (_autoRemoveOnFinish && isFinished() && getParent()) {
    RefPtr<ParticleSystem> keepAlive(this);  // the parent may hold the last reference
    removeFromParent(true);
  }
}

void ParticleSystem::emit(size_t count) {
  if (count == 0) return;
  // One birth point serves the whole batch, taken from where the node stands now. Grouped
  // particles keep a zero origin because drawing applies the node's full transform to them.
  Vec2 origin;
  switch (_def.positionType) {
    case ParticlePositionType::Free: origin = getNodeToWorldTransform().apply(Vec2{}); break;
    case ParticlePositionType::Relative: origin = getNodeToParentTransform().apply(Vec2{}); break;
    case ParticlePositionType::Grouped: break;
  }
  for (size_t i = 0; i < count; ++i) {
    _particles.emplace_back();
    initParticle(_particles.back(), origin);
  }
}

void ParticleSystem::initParticle(Particle& p, const Vec2& origin) {
  const ParticleSystemDef& d = _def;
  float life = std::max(0.f, d.life + d.lifeVar * spread());
  // The floor keeps the per-second rates below from dividing by zero when the spread brings a life
  // down to 0.
  p.timeToLive = std::max(life, 1e-6f);
  p.origin = origin;
  p.pos = {d.positionVar.x * spread(), d.positionVar.y * spread()};

  Color4F start = spreadColor(d.startColor, d.startColorVar);
  Color4F end = spreadColor(d.endColor, d.endColorVar);
  p.color = start;
  p.deltaColor = {(end.r - start.r) / p.timeToLive, (end.g - start.g) / p.timeToLive,
                  (end.b - start.b) / p.timeToLive, (end.a - start.a) / p.timeToLive};

  float startSize = std::max(0.f, d.startSize + d.startSizeVar * spread());
  // The marker value is compared exactly. In that case endSizeVar has no effect and no random
  // value is drawn for it, which shifts the draws that follow.
  float endSize = d.endSize == ParticleSystemDef::kStartSizeEqualToEndSize
                      ? startSize
                      : std::max(0.f, d.endSize + d.endSizeVar * spread());
  p.size = startSize;
  // Rates are change per second over the whole life: from size 10 to 4 in 2 s gives -3 per second.
  p.deltaSize = (endSize - startSize) / p.timeToLive;

  float startSpin = d.startSpin + d.startSpinVar * spread();
  float endSpin = d.endSpin + d.endSpinVar * spread();
  p.spin = startSpin;
  p.deltaSpin = (endSpin - startSpin) / p.timeToLive;

  // One angle serves both modes: the heading of the velocity in Gravity mode, the starting place
  // on the circle in Radius mode.
  float direction = degreesToRadians(d.angle + d.angleVar * spread());
  if (d.mode == EmitterMode::Gravity) {
    float speed = d.speed + d.speedVar * spread();
    p.velocity = Vec2{std::cos(direction), std::sin(direction)} * speed;
    p.radialAccel = d.radialAccel + d.radialAccelVar * spread();
    p.tangentialAccel = d.tangentialAccel + d.tangentialAccelVar * spread();
  } else {
    float startRadius = d.startRadius + d.startRadiusVar * spread();
    float endRadius = d.endRadius + d.endRadiusVar * spread();
    p.radius = startRadius;
    p.deltaRadius = (endRadius - startRadius) / p.timeToLive;
    p.angle = direction;
    // Held in radians per second, since advance adds it straight to the angle in radians.
    p.degreesPerSecond = degreesToRadians(d.rotatePerSecond + d.rotatePerSecondVar * spread());
    // Replaces the spread position set above, so positionVar does not move particles in Radius
    // mode.
    p.pos = Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
  }
}

Color4F ParticleSystem::spreadColor(const Color4F& base, const Color4F& variance) {
  // Braced initialisation draws in order: red, green, blue, alpha.
  Color4F c{base.r + variance.r * spread(), base.g + variance.g * spread(), base.b + variance.b * spread(),
            base.a + variance.a * spread()};
  return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)};
}

void ParticleSystem::advance(Particle& p, float dt) const {
  if (_def.mode == EmitterMode::Gravity) {
    // Radial and tangential pulls are measured from the particle's birth point, not from the
    // emitter's present place. Tangential is radial turned a quarter counter-clockwise: (1, 0)
    // gives (0, 1).
    Vec2 radial = p.pos.normalized();
    Vec2 tangential{-radial.y, radial.x};
    Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + _def.gravity;
    p.velocity += accel * dt;
    p.pos += p.velocity * dt;
  } else {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    p.pos = Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
  }
  p.color = add(p.color, Color4F{p.deltaColor.r * dt, p.deltaColor.g * dt, p.deltaColor.b * dt, p.deltaColor.a * dt});
  p.size = std::max(0.f, p.size + p.deltaSize * dt);
  p.spin += p.deltaSpin * dt;
}

void ParticleSystem::visit(DrawQueue& queue, const AffineTransform& parentToWorld) {
  // Kept because draw receives only the node's own transform, while the birth points of Relative
  // particles are in the parent's space.
  _parentToWorld = parentToWorld;
  Node::visit(queue, parentToWorld);
}

void ParticleSystem::draw(DrawQueue& queue, const AffineTransform& nodeToWorld) {
  if (_particles.empty()) return;
  BlendMode blend = _def.additive ? BlendMode::Additive : BlendMode::Normal;
  float opacity = getDisplayedOpacity() / 255.f;
  Vertex quad[4];
  quad[0].uv = {0.f, 1.f};
  quad[1].uv = {1.f, 1.f};
  quad[2].uv = {1.f, 0.f};
  quad[3].uv = {0.f, 0.f};
  for (const Particle& p : _particles) {
    Vec2 centre;
    switch (_def.positionType) {
      // The birth point is already in world units and stays fixed; only the offset from it follows
      // the node's present rotation and scale.
      case ParticlePositionType::Free: centre = p.origin + nodeToWorld.applyVector(p.pos); break;
      case ParticlePositionType::Relative:
        centre = _parentToWorld.apply(p.origin) + nodeToWorld.applyVector(p.pos);
        break;
      case ParticlePositionType::Grouped: centre = nodeToWorld.apply(p.pos); break;
    }
    float half = p.size * 0.5f;
    Vec2 right{half, 0.f}, up{0.f, half};
    if (p.spin != 0.f) {
      // Spin is clockwise, like node rotation.
      float radians = degreesToRadians(p.spin);
      // At a spin of 90 degrees c is 0 and s is half, so right becomes (0, -half) and up becomes
      // (half, 0), a clockwise quarter turn.
      float c = std::cos(radians) * half, s = std::sin(radians) * half;
      right = {c, -s};
      up = {s, c};
    }
    // Both are directions, so the node's translation is left out; the centre already contains it.
    right = nodeToWorld.applyVector(right);
    up = nodeToWorld.applyVector(up);
    quad[0].position = centre - right - up;
    quad[1].position = centre + right - up;
    quad[2].position = centre + right + up;
    quad[3].position = centre - right + up;
    Color4B color = Color4F{p.color.r, p.color.g, p.color.b, p.color.a * opacity}.toColor4B();
    for (Vertex& v : quad) v.color = color;
    queue.addQuad(_texture, quad, blend, _globalZOrder);
  }
}

}  // namespace eng
