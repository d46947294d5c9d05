#pragma once
// A scene that shows one scene document alone, the way art is checked
// without the game: the document's root centred on the visible area
// (anchor (0.5, 0.5), as the game places its documents) and its timeline
// playing from frame 0 in a loop.

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace eng {

// nullptr (logged by the loader) when the document cannot be built.
RefPtr<Scene> createDocumentViewerScene(const std::string& documentPath);

}  // namespace eng
