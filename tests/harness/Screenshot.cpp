#include "harness/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/SdlDisplay.h"
#include "engine/scene/Director.h"
#include "harness/Harness.h"

namespace harness {

std::unique_ptr<Screenshots> Screenshots::open(int widthPixels, int heightPixels) {
  eng::DisplayDef def;
  def.width = widthPixels;
  def.height = heightPixels;
  def.headless = true;
  def.resizable = false;
  std::unique_ptr<eng::SdlDisplay> display = eng::SdlDisplay::open(def);
  if (!display) return nullptr;
  std::unique_ptr<Screenshots> shots(new Screenshots());
  shots->_display = std::move(display);
  eng::Director::getInstance()->setRenderer(&shots->_display->getRenderer());
  return shots;
}

Screenshots::~Screenshots() {
  eng::Director* director = eng::Director::getInstance();
  if (_display && director->getRenderer() == &_display->getRenderer()) director->setRenderer(nullptr);
}

bool Screenshots::capture(Harness& game, const std::string& pngPath) {
  eng::SdlRenderer& renderer = _display->getRenderer();
  renderer.captureNextFrame();
  game.step();
  if (!renderer.hasCapturedFrame()) {
    eng::log("screenshots: nothing was drawn for %s", pngPath.c_str());
    return false;
  }
  return renderer.takeCapturedFrame().savePng(pngPath);
}

}  // namespace harness
