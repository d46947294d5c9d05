// Feeds arbitrary bytes to the skeleton readers and plays what they give:
// every animation on two tracks, every skin, a few frames, one draw. The
// input is an atlas and a JSON document separated by a line "----"; without
// that line all of it is the JSON and the atlas is a small fixed one.

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/DrawQueue.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {
const char* kAtlas = "a.png\n\tsize: 32, 32\nbody\n\tbounds: 0, 0, 16, 16\nhand\n\tbounds: 16, 0, 8, 8\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (eng::setStderrLogging(false), true);
  (void)quiet;
  std::string input(reinterpret_cast<const char*>(data), size);
  std::string atlasText = kAtlas, json = input;
  if (size_t cut = input.find("\n----\n"); cut != std::string::npos) {
    atlasText = input.substr(0, cut);
    json = input.substr(cut + 6);
  }
  eng::SkeletonAtlas atlas = eng::SkeletonAtlas::parse(atlasText, "fuzz.atlas");
  auto skeleton = eng::SkeletonAnimation::createWithData(eng::SkeletonJson::parse(json, atlas, 1.f, "fuzz.json"));
  const eng::SkeletonData& skeletonData = skeleton->getSkeleton().data();
  for (const eng::Skin& skin : skeletonData.skins) skeleton->setSkin(skin.name);
  for (size_t i = 0; i < skeletonData.animations.size(); ++i) {
    const std::string& name = skeletonData.animations[i].name;
    skeleton->setAnimation(0, name, i % 2 == 0);
    skeleton->addAnimation(1, name, true, 0.1f * static_cast<float>(i));
  }
  eng::DrawQueue queue;
  for (int frame = 0; frame < 5; ++frame) skeleton->update(0.3f);
  skeleton->visit(queue, eng::AffineTransform::identity());
  skeleton->clearTracks();
  skeleton->update(0.02f);
  return 0;
}
