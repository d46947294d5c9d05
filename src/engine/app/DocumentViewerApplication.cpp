/*
 * Starts the engine on a single scene built from a document path, and ties the frame loop to the
 * window going to the background and coming back.
 */
#include "engine/app/DocumentViewerApplication.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/DocumentViewer.h"

namespace eng {

bool DocumentViewerApplication::applicationDidFinishLaunching() {
  Director* director = Director::getInstance();
  director->setAnimationInterval(0.02);
  director->setDesignResolutionFixedWidth(1334.f, 750.f);
  RefPtr<Scene> scene = createDocumentViewerScene(_documentPath);
  // Returning false here ends the run before any scene is handed to the director.
  if (!scene) {
    log("tinygarage: scene document %s could not be built", _documentPath.c_str());
    return false;
  }
  director->runWithScene(scene);
  return true;
}

void DocumentViewerApplication::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void DocumentViewerApplication::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }

}  // namespace eng
