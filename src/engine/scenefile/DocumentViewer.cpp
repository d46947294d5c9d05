/*
 * Builds a scene around one document's root and, if its timeline has any length, runs that
 * timeline on the root before starting the loop, so the tracks are already bound when frame 0 is
 * posed.
 */
#include "engine/scenefile/DocumentViewer.h"

#include "engine/scene/View.h"
#include "engine/scenefile/SceneDocument.h"

namespace eng {

RefPtr<Scene> createDocumentViewerScene(const std::string& documentPath) {
  RefPtr<Node> root = SceneDocument::load(documentPath);
  if (!root) return nullptr;
  RefPtr<Scene> scene = Scene::create();
  const ViewState& v = view();
  root->setAnchorPoint({0.5f, 0.5f});
  root->setPosition(v.visibleOrigin + Vec2{v.visibleSize.width * 0.5f, v.visibleSize.height * 0.5f});
  scene->addChild(root);
  RefPtr<ActionTimeline> timeline = SceneDocument::loadTimeline(documentPath);
  if (timeline && timeline->getDuration() > 0) {
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
  }
  return scene;
}

}  // namespace eng
