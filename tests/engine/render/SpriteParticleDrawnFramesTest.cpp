// What sprites and particle systems put into the draw queue, frame after
// frame, against a recording kept in tests/fixtures/render/drawn-frames.txt.
// The text is compared exactly: a change to how quads are built or added
// must leave every vertex, index and command as it was. A change meant to
// alter the output writes the new frames beside the test binary
// (sprite-particle-drawn-frames.txt) for review before the recording is
// replaced.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/DrawQueue.h"
#include "harness/DrawnFrames.h"

namespace eng {
namespace {

constexpr float kFrame = 1.f / 60.f;

ParticleSystemDef sparks(ParticlePositionType positionType, EmitterMode mode) {
  ParticleSystemDef def;
  def.totalParticles = 12;
  def.emissionRate = 90.f;
  def.life = 0.6f, def.lifeVar = 0.2f;
  def.angle = 80.f, def.angleVar = 40.f;
  def.positionVar = {6.f, 3.f};
  def.startSize = 9.f, def.startSizeVar = 3.f;
  def.endSize = 2.f;
  def.startSpin = 10.f, def.startSpinVar = 90.f;
  def.endSpin = 200.f;
  def.startColor = {1.f, 0.8f, 0.2f, 1.f}, def.startColorVar = {0.f, 0.2f, 0.2f, 0.f};
  def.endColor = {1.f, 0.1f, 0.f, 0.f};
  def.positionType = positionType;
  def.mode = mode;
  def.gravity = {0.f, -300.f};
  def.speed = 140.f, def.speedVar = 30.f;
  def.radialAccel = 20.f, def.tangentialAccel = -15.f;
  def.startRadius = 10.f, def.endRadius = 40.f, def.rotatePerSecond = 180.f;
  return def;
}

// A few sprites (whole texture, trimmed and rotated frames, mirrored one
// way and both, tinted, additive, hidden, outside the view) and four
// particle systems (world, parent and own space; radius mode; untextured),
// all under a moving, turning root, half of it under a clip.
std::vector<std::string> playAndRecord() {
  RefPtr<Texture> texture = Texture::createWithImage(Image(128, 64, {200, 100, 50, 255}), "atlas");
  auto root = Node::create();
  auto clipped = Node::create();

  auto whole = Sprite::createWithTexture(texture);
  whole->setPosition(100.f, 80.f);
  whole->setRotation(30.f);
  whole->setScale(1.5f, 0.75f);
  whole->setColor(Color3B{255, 128, 64});
  whole->setOpacity(200);
  root->addChild(whole);

  SpriteFrame::Def trimmed;
  trimmed.rect = {10.f, 4.f, 20.f, 30.f};
  trimmed.rotated = true;
  trimmed.offset = {3.f, -2.f};
  trimmed.originalSize = {28.f, 40.f};
  auto turned = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, trimmed));
  turned->setPosition(-60.f, 20.f);
  turned->setFlippedX(true);
  root->addChild(turned);

  SpriteFrame::Def offsetOnly = trimmed;
  offsetOnly.rotated = false;
  auto mirrored = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, offsetOnly));
  mirrored->setPosition(30.f, -40.f);
  mirrored->setFlippedX(true);
  mirrored->setFlippedY(true);
  mirrored->setBlendMode(BlendMode::Additive);
  mirrored->setGlobalZOrder(2.f);
  clipped->addChild(mirrored);

  auto upsideDown = Sprite::createWithTexture(texture, {64.f, 0.f, 64.f, 32.f});
  upsideDown->setPosition(-20.f, 60.f);
  upsideDown->setFlippedY(true);
  upsideDown->setRotation(-110.f);
  clipped->addChild(upsideDown);

  auto hidden = Sprite::createWithTexture(texture);
  hidden->setOpacity(0);
  root->addChild(hidden);

  auto faraway = Sprite::createWithTexture(texture);
  faraway->setPosition(5000.f, 0.f);
  root->addChild(faraway);

  ParticleSystem::setRandomSeed(7);
  std::vector<RefPtr<ParticleSystem>> systems;
  auto addSystem = [&](Node& parent, ParticlePositionType type, EmitterMode mode, Texture* picture, Vec2 at) {
    auto system = ParticleSystem::createWithDef(sparks(type, mode));
    system->setTexture(picture);
    system->setPosition(at);
    system->setRotation(20.f);
    parent.addChild(system);
    systems.push_back(system);
  };
  addSystem(*root, ParticlePositionType::Free, EmitterMode::Gravity, texture, {40.f, 10.f});
  addSystem(*root, ParticlePositionType::Relative, EmitterMode::Gravity, texture, {-30.f, -10.f});
  addSystem(*clipped, ParticlePositionType::Grouped, EmitterMode::Gravity, nullptr, {0.f, 30.f});
  addSystem(*root, ParticlePositionType::Free, EmitterMode::Radius, texture, {-80.f, 70.f});
  systems[1]->setOpacity(120);

  const Rect view{-200.f, -150.f, 400.f, 300.f};
  const Rect clip{-100.f, -60.f, 150.f, 120.f};
  std::vector<std::string> lines;
  DrawQueue queue;
  for (int frame = 0; frame <= 24; ++frame) {
    root->setPosition(frame * 2.f, frame * -1.f);
    root->setRotation(frame * 1.5f);
    clipped->setPosition(frame * -1.f, 0.f);
    for (const auto& system : systems) system->update(kFrame);
    if (frame % 8 != 0) continue;
    queue.clear();
    queue.setView(&view);
    root->visit(queue, AffineTransform::identity());
    queue.pushClip(clip);
    clipped->visit(queue, AffineTransform::identity());
    queue.popClip();
    queue.sort();
    harness::recordDrawnFrame(queue, frame, lines);
    // What recordDrawnFrame leaves out: each command's state and the quads
    // that were left out.
    for (const DrawCommand& command : queue.commands())
      lines.push_back("state " + std::to_string(command.sequence) + " " + (command.texture ? "textured" : "flat") +
                      " " + std::to_string(static_cast<int>(command.blend)) + " " +
                      std::to_string(command.clipIndex));
    lines.push_back("unseen " + std::to_string(queue.unseenCount()));
  }
  return lines;
}

TEST(SpriteParticleDrawnFramesTest, SpritesAndParticlesDrawTheRecordedFrames) {
  setStderrLogging(false);
  std::vector<std::string> drawn = playAndRecord();
  setStderrLogging(true);

  std::vector<std::string> recorded = harness::readRecording(TG_SOURCE_DIR "/tests/fixtures/render/drawn-frames.txt");
  ASSERT_FALSE(recorded.empty()) << "the recording cannot be read";
  harness::expectRecordedFrames(drawn, recorded, TG_TEST_OUTPUT_DIR "/sprite-particle-drawn-frames.txt",
                                [](const std::string& d, const std::string& r) { return d == r; });
}

}  // namespace
}  // namespace eng
