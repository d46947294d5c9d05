#pragma once
// The engine demo's scene (see DemoApplication.h).

#include "engine/scene/Scene.h"

namespace eng {

RefPtr<Scene> createDemoScene();

}  // namespace eng
