// Feeds arbitrary bytes to the particle reader: whatever plist dictionary
// comes out is read as a particle system, run for a few frames in every
// position type and drawn.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/Plist.h"
#include "engine/scene/DrawQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (eng::setStderrLogging(false), true);
  (void)quiet;
  std::optional<eng::ValueMap> map =
      eng::parsePlistDictionary(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!map) return 0;
  eng::ParticleSystemDef def = eng::ParticleSystemDef::fromValueMap(*map, "fuzz.plist");
  auto parent = eng::Node::create();
  auto system = eng::ParticleSystem::createWithDef(def);
  system->setAutoRemoveOnFinish(true);
  parent->addChild(system);
  eng::DrawQueue queue;
  const eng::ParticlePositionType types[] = {eng::ParticlePositionType::Free, eng::ParticlePositionType::Relative,
                                             eng::ParticlePositionType::Grouped};
  for (int frame = 0; frame < 6; ++frame) {
    system->setPositionType(types[frame % 3]);
    system->setPosition(static_cast<float>(frame) * 10.f, 0.f);
    system->update(0.25f);
    queue.clear();
    parent->visit(queue, eng::AffineTransform::identity());
  }
  return 0;
}
