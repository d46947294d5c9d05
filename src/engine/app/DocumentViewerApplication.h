#pragma once
// The application object of `tinygarage --document FILE`: the game's view
// (1334 x 750, fixed width, 50 frames a second) showing one scene
// document alone (see DocumentViewer.h). It does not start when the
// document cannot be built.

#include <string>

#include "engine/app/Application.h"

namespace eng {

class DocumentViewerApplication : public Application {
 public:
  explicit DocumentViewerApplication(std::string documentPath) : _documentPath(std::move(documentPath)) {}

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  std::string _documentPath;
};

}  // namespace eng
