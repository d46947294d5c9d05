// Feeds arbitrary bytes to the scene-document loader: a tree or nullptr,
// never a crash. What loads is drawn once and its timeline played on it.

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/DrawQueue.h"
#include "engine/scenefile/SceneDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool initialised = [] {
    eng::setStderrLogging(false);
    // Nested documents are looked up here: nothing, so they stay empty.
    eng::FileUtils::getInstance()->setAssetRoot("/nonexistent-tinygarage-fuzz/");
    return true;
  }();
  (void)initialised;

  std::string text(reinterpret_cast<const char*>(data), size);
  eng::RefPtr<eng::Node> root = eng::SceneDocument::loadFromString(text, "fuzz.csb");
  eng::RefPtr<eng::ActionTimeline> timeline = eng::SceneDocument::loadTimelineFromString(text, "fuzz.csb");
  if (root) {
    eng::DrawQueue queue;
    root->visit(queue, eng::AffineTransform::identity());
  }
  if (root && timeline) {
    timeline->bindTracks(root);
    timeline->setFrameEventCallback([](const eng::FrameEvent&) {});
    timeline->gotoFrameAndPlay(0, true);
    for (float dt : {0.016f, 0.5f, 7.f, 0.016f}) timeline->advance(dt);
    timeline->unbindTracks();
  }
  return 0;
}
