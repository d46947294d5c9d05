#include "game/app/SoakRun.h"

#include <dirent.h>

#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Button.h"
#include "game/app/SceneFactory.h"
#include "game/audio/AudioManager.h"
#include "game/home/ChooseScene.h"
#include "game/puzzle/PuzzelMode.h"

namespace {

// Not the scripted child's finger: both may touch in one frame.
constexpr int kFinger = 8;
// The home screen settles (bottom bar, carousel) before a vehicle is tapped.
constexpr float kHomeSettleSeconds = 2.f;

// Looks only at the scene's direct children, which is where SceneFactory::createScene puts a
// layer; a T nested deeper is not found.
template <class T>
T* layerOf(eng::Scene* scene) {
  for (const auto& child : scene->getChildren())
    if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
  return nullptr;
}

// strtol skips the blanks after the field name and stops at the unit, so "VmRSS:   51200 kB" gives
// 51200. A field that is absent gives 0.
long statusFieldKb(const char* status, const char* field) {
  const char* at = std::strstr(status, field);
  return at ? std::strtol(at + std::strlen(field), nullptr, 10) : 0;
}

// A stage with nothing to play: the won end layer comes at once.
class SoakStandIn : public eng::Layer {
 public:
  static eng::RefPtr<eng::Scene> createScene() { return SceneFactory::createScene<SoakStandIn>(); }
  static eng::RefPtr<SoakStandIn> create() { return SceneFactory::create<SoakStandIn>(); }

 private:
  // The leading :: names the global class. Without it the friend declaration would introduce a new
  // SceneFactory inside this unnamed namespace, and the real one could not reach the private
  // constructor and init().
  friend class ::SceneFactory;
  SoakStandIn() = default;
  bool init() {
    // createEndGame places its petals by the layer's content size, so the size is set before it is
    // called.
    setContentSize(eng::Director::getInstance()->getVisibleSize());
    // The end layer's buttons look for the home button on this same layer when pressed, and log a
    // line if it is not there.
    AudioManager::getInstance()->createHomeBtn(this);
    AudioManager::getInstance()->createEndGame(this);
    return true;
  }
};

}  // namespace

SoakRun::~SoakRun() {
  // The scheduled callback holds a bare `this`, so it has to be removed before the object goes.
  if (_started) eng::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void SoakRun::start() {
  if (_started) return;
  _started = true;
  eng::log("soak: %d games", _games);
  eng::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
}

eng::RefPtr<eng::Scene> SoakRun::createStandInScene(const std::string& gameName) {
  eng::log("soak: %s is not built; its end layer stands in for it", gameName.c_str());
  return SoakStandIn::createScene();
}

SoakRun::ProcessFigures SoakRun::processFigures() {
  ProcessFigures figures;
  if (FILE* file = std::fopen("/proc/self/status", "r")) {
    char status[8192];
    // One byte is kept back for the terminator that strstr needs.
    size_t length = std::fread(status, 1, sizeof status - 1, file);
    status[length] = '\0';
    std::fclose(file);
    figures.residentKb = statusFieldKb(status, "VmRSS:");
    figures.peakResidentKb = statusFieldKb(status, "VmHWM:");
  }
  if (DIR* fds = ::opendir("/proc/self/fd")) {
    int count = 0;
    while (const dirent* entry = ::readdir(fds))
      if (entry->d_name[0] != '.') ++count;
    ::closedir(fds);
    // Opening the folder takes a descriptor of its own, which is listed too: 13 entries mean 12
    // open files.
    figures.openFiles = count - 1;  // not the folder being read
  }
  return figures;
}

void SoakRun::update(float dt) {
  if (_finished) return;
  eng::Director* director = eng::Director::getInstance();
  eng::Scene* scene = director->getRunningScene();
  // Frames without a scene or inside a transition are skipped whole, so they do not count towards
  // the stall time either.
  if (!scene || director->isInTransition()) return;
  _sinceProgress += dt;

  if (layerOf<ChooseScene>(scene)) {
    tapAVehicleOnTheHomeScreen(scene, dt);
  } else if (layerOf<PuzzelMode>(scene) && scene != _lastPuzzleScene.get()) {
    _lastPuzzleScene = scene;
    _sinceProgress = 0.f;
    // Every puzzle after the first follows a finished game.
    if (_puzzlesSeen++ > 0) {
      // With _games at 3, the first puzzle counts nothing, the second makes 1, the third 2, and
      // the fourth makes 3 and ends the run.
      ++_gamesPlayed;
      logGame();
      if (_gamesPlayed >= _games) {
        eng::log("soak: done, %d games played", _gamesPlayed);
        _finished = 0;
        return;
      }
    }
  }
  // Only a new puzzle scene resets the time, so a home screen that is tapped in vain also ends
  // here.
  if (_sinceProgress > kStallSeconds) {
    eng::log("soak: stalled: nothing moved on for %.0f s after %d games", kStallSeconds, _gamesPlayed);
    _finished = 3;
  }
}

void SoakRun::tapAVehicleOnTheHomeScreen(eng::Scene* scene, float dt) {
  _homeWait += dt;
  if (_homeWait < kHomeSettleSeconds) return;
  // Starting the wait again spaces the taps: if this one opens nothing, the next follows after
  // another two seconds on the home screen.
  _homeWait = 0.f;
  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  for (eng::ui::Button* button : layerOf<ChooseScene>(scene)->getVehicleButtons()) {
    const eng::Size& size = button->getContentSize();
    const eng::Vec2 at = button->convertToWorldSpace({size.width / 2, size.height / 2});
    // Buttons whose centre lies off the screen, such as those on other carousel pages, are passed
    // over; the first one that qualifies is tapped.
    if (!button->isVisible() || at.x < 0 || at.y < 0 || at.x > visible.width || at.y > visible.height) continue;
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    dispatcher->handleTouchesBegan({kFinger}, {at});
    dispatcher->handleTouchesEnded({kFinger}, {at});
    return;
  }
}

void SoakRun::logGame() {
  const ProcessFigures figures = processFigures();
  // The end layer's next button has already moved strVehicleChoose on, so it names the game about
  // to be played.
  eng::log("soak: game %d of %d played, next %s; resident %ld kB, peak %ld kB, textures %zu, listeners %zu, "
           "open files %d",
           _gamesPlayed, _games, AudioManager::strVehicleChoose.c_str(), figures.residentKb, figures.peakResidentKb,
           eng::TextureCache::getInstance()->getTextureCount(),
           eng::Director::getInstance()->getEventDispatcher()->getListenerCount(), figures.openFiles);
}
