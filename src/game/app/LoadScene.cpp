#include "game/app/LoadScene.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/ui/LoadingBar.h"
#include "game/app/GameEnd.h"
#include "game/home/ChooseScene.h"
#include "game/home/ChooseScenePreload.h"

namespace {

constexpr const char* kTickKey = "unload";

struct AtlasPair {
  const char* frames;
  const char* texture;
};

// Loaded in this order, one per tick from the fiftieth; they stay for the
// whole run.
constexpr int kFirstAtlasTick = 50;
const AtlasPair kSharedAtlases[] = {
    {"Plist/TRUCK.plist", "Plist/TRUCK.pvr.ccz"},
    {"Plist/VEHICLE.plist", "Plist/VEHICLE.png"},
    {"Plist/TRUCK_CHAR.plist", "Plist/TRUCK_CHAR.png"},
    {"Home/spriteSmall.plist", "Home/spriteSmall.png"},
};

constexpr int kAtlasCount = static_cast<int>(std::size(kSharedAtlases));
constexpr int kHomeTick = 100;

}  // namespace

LoadScene::LoadScene() = default;
LoadScene::~LoadScene() = default;

bool LoadScene::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  const float w = _visibleSize.width, h = _visibleSize.height;

  eng::RefPtr<eng::Node> root = eng::SceneDocument::load("Home/Loading/Loading.csb");
  if (!root) {
    eng::log("LoadScene: cannot build Home/Loading/Loading.csb");
    return false;
  }
  _root = root;
  root->setAnchorPoint({0.5f, 0.5f});
  root->setPosition(w / 2, h / 2);
  addChild(root, 100, "loadingScene");

  // The picture keeps its shape on every screen: one scale that covers the
  // visible area, centred on it; the picture's sky and grass bleed past the
  // edges on screens wider or narrower than it.
  if (eng::Node* bg = root->getChildByName("bg_1")) {
    const eng::Size& rootSize = root->getContentSize();
    bg->setPosition(rootSize.width / 2, rootSize.height / 2);
    const eng::Size& size = bg->getContentSize();
    if (size.width > 0 && size.height > 0) bg->setScale(std::max(w / size.width, h / size.height));
  } else {
    eng::log("LoadScene: no node bg_1");
  }

  if (eng::Node* dad = root->getChildByName("dad")) {
    _loadingBar = dynamic_cast<eng::ui::LoadingBar*>(dad->getChildByName("LoadingBar"));
    _marker = dad->getChildByName("Node_1");
  }
  if (!_loadingBar) eng::log("LoadScene: no loading bar dad/LoadingBar");
  if (_loadingBar) _loadingBar->setPercent(0);

  _homePreload = std::make_unique<ChooseScenePreload>();
  schedule([this](float) { tick(); }, 0.01f, kTickKey);
  return true;
}

float LoadScene::getPercent() const { return _loadingBar ? _loadingBar->getPercent() : 0.f; }

void LoadScene::tick() {
  // Equality tests on a count that only grows: however many ticks one long
  // frame fires, each atlas tick and the hundredth happen exactly once.
  const int percent = static_cast<int>(getPercent()) + 1;
  giveTextureKeyToEngine();
  loadPiece(percent);
  if (_loadingBar) _loadingBar->setPercent(static_cast<float>(percent));
  if (percent == kHomeTick) {
    unschedule(kTickKey);
    // What the preparation has not reached the home scene makes itself.
    eng::RefPtr<eng::Scene> home = ChooseScene::createScene();
    _homePreload.reset();  // the home scene's skeletons hold their data now
    // Every way through the game comes back home: without it there is no
    // game to play.
    if (!SceneFactory::replaceScene(home, 0.4f, eng::Color3B::white(), "LoadScene: the home scene"))
      endGameForBrokenContent("the home scene could not be built from res/Home.csb");
  }
  if (_marker && _loadingBar) {
    _marker->setPositionX(_loadingBar->getContentSize().width / 100.f * static_cast<float>(percent));
  }
}

void LoadScene::giveTextureKeyToEngine() {
  const auto parts = eng::DeploymentSettings::current()->textureKeyParts();
  if (!parts) return;
  eng::TextureCache* cache = eng::TextureCache::getInstance();
  for (int i = 0; i < 4; ++i) cache->setEncryptionKeyPart(i, (*parts)[static_cast<size_t>(i)]);
}

void LoadScene::loadPiece(int percent) {
  const uint64_t frame = eng::Director::getInstance()->getTotalFrames();
  const int atlas = percent - kFirstAtlasTick;
  if (atlas >= 0 && atlas < kAtlasCount) {
    const AtlasPair& pair = kSharedAtlases[atlas];
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(pair.frames, pair.texture);
    _lastPieceFrame = frame;
  } else if (atlas >= kAtlasCount && percent < kHomeTick && _homePreload && frame != _lastPieceFrame) {
    // One piece per frame, however many ticks it fires: two ticks make a
    // frame at the game's 50 frames per second.
    if (_homePreload->step()) _lastPieceFrame = frame;
  }
}
