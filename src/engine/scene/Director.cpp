/*
 * Runs the game a frame at a time: mainLoop drains posted tasks, updates the scheduler, applies a
 * scene change and draws. replaceScene only records a pending change, which advanceSceneChange
 * hands to startChange once the scheduler has finished. A cut is completed there at once, while a
 * fade keeps two scenes alive until finishTransition. Design size, frame size and projection feed
 * updateView, which writes the shared view() that drawing and convertToGL read. Drawing visits the
 * scene into the draw queue, sorts it and passes it to the renderer if one is set.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/action/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/View.h"

namespace eng {

namespace {
constexpr double kDefaultAnimationInterval = 1.0 / 60.0;
constexpr float kDefaultDesignWidth = 1334.f;
constexpr float kDefaultDesignHeight = 750.f;
constexpr int kDefaultFrameWidth = 1334;
constexpr int kDefaultFrameHeight = 750;

using Clock = std::chrono::steady_clock;
double secondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}
}  // namespace

struct Director::Impl {
  Scheduler scheduler;
  ActionManager actionManager;
  EventDispatcher dispatcher;
  MainThreadQueue queue;

  // Already the incoming scene during a fade; the old one is then held by `outgoing`.
  RefPtr<Scene> running;
  struct Change {
    RefPtr<Scene> scene;
    float fadeDuration = 0.f;
    Color3B fadeColor;
  };
  // At most one change waits here. It stays through a fade in progress and starts in the frame
  // that ends it.
  std::optional<Change> pending;
  // The scene a final change takes away, until it has ended; not owned.
  const Scene* leaving = nullptr;

  // The fade in progress: `outgoing` is shown for the first half.
  RefPtr<Scene> outgoing;
  bool inTransition = false;
  float fadeDuration = 0.f;
  float fadeElapsed = 0.f;
  Color3B fadeColor;

  double animationInterval = kDefaultAnimationInterval;
  bool animating = true;
  float deltaTime = 0.f;
  uint64_t totalFrames = 0;
  FramePhases phases;

  Size designSize{kDefaultDesignWidth, kDefaultDesignHeight};
  int frameWidth = kDefaultFrameWidth;
  int frameHeight = kDefaultFrameHeight;
  Projection projection = Projection::TwoD;

  Renderer* renderer = nullptr;
  Color4B clearColor{0, 0, 0, 255};
  DrawQueue drawQueue;

  // The callback keeps a pointer to this Impl, which works because the Director and its Impl are
  // never destroyed.
  void scheduleActionManager() {
    scheduler.scheduleUpdate(&actionManager, Scheduler::kPrioritySystem, false,
                             [this](float dt) { actionManager.update(dt); });
  }

  // Must run after each change to the design size, frame size or projection, since everyone else
  // reads the results from view(). Only the design width counts: a 1920 x 1080 frame with width
  // 1334 gives scale 1.439 and height 750.375, rounded up to 751.
  void updateView() {
    ViewState& v = view();
    const float scale = static_cast<float>(frameWidth) / designSize.width;
    // Fixed width: the whole design width shows; the height follows the
    // screen's shape, rounded up so no row of the screen is left uncovered.
    const double height = static_cast<double>(frameHeight) * designSize.width / frameWidth;
    // The small subtraction keeps rounding noise from adding a row: a height computed as
    // 750.0000001 stays 750 instead of becoming 751.
    const float visibleHeight = static_cast<float>(std::ceil(height - 1e-6));
    v.designSize = {designSize.width, visibleHeight};
    v.visibleSize = {designSize.width, visibleHeight};
    v.visibleOrigin = {0.f, 0.f};
    v.contentScale = scale;
    v.perspective = projection == Projection::ThreeD;
  }

  void enterScene(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
  }

  // Takes the scene out of its slot before calling it, so its exit callbacks find the slot empty
  // and the local reference keeps it alive until the end. An empty slot is left alone.
  void endScene(RefPtr<Scene>& scene) {
    if (!scene) return;
    RefPtr<Scene> ending = std::move(scene);
    if (ending->isRunning()) ending->onExit();
    ending->cleanup();
    // Cleared only after onExit and cleanup, so a scene change requested from within either is
    // still dropped by replaceScene.
    if (ending == leaving) leaving = nullptr;
  }

  void startChange(Change change) {
    // replaceScene lets the running scene through when another change is pending. With A running,
    // requests for B and then A in one frame leave A pending, and it simply goes on running here.
    if (change.scene == running) {
      log("Director: the scene is already running; not replaced by itself");
      return;
    }
    // With no scene to fade from, the new one enters at once and any fade duration is ignored.
    if (!running) {
      running = change.scene;
      enterScene(running);
      return;
    }
    if (change.fadeDuration <= 0.f) {
      // In a cut the old scene has ended completely before the new one enters, so the two never
      // run side by side. `running` is set before enterScene so that callbacks asking for the
      // running scene get the new one.
      running->onExitTransitionDidStart();
      endScene(running);
      running = change.scene;
      enterScene(running);
      return;
    }
    // From here both scenes are held. The new scene gets onEnter now, but its
    // onEnterTransitionDidFinish waits for finishTransition.
    outgoing = running;
    running = change.scene;
    inTransition = true;
    fadeDuration = change.fadeDuration;
    fadeElapsed = 0.f;
    fadeColor = change.fadeColor;
    dispatcher.setTouchEnabled(false);  // no taps land on half-faded scenes
    outgoing->onExitTransitionDidStart();
    running->onEnter();
  }

  // The old scene ends while touches are still off. The new scene's callback comes last, when
  // isInTransition is already false and touches work again.
  void finishTransition() {
    inTransition = false;
    endScene(outgoing);
    dispatcher.setTouchEnabled(true);
    if (running) running->onEnterTransitionDidFinish();
  }

  // Called once per frame after the scheduler, so no scene is taken down while its own scheduled
  // callbacks are running. A fade started here keeps an elapsed time of 0 for this frame's drawing
  // and begins to advance in the next frame.
  void advanceSceneChange(float dt) {
    if (inTransition) {
      fadeElapsed += dt;
      if (fadeElapsed + 1e-6f >= fadeDuration) finishTransition();
    }
    // Tested after the fade has had its chance to finish, so a waiting change, or one requested by
    // the finish callbacks, starts without an extra frame between.
    if (!inTransition && pending) {
      Change change = std::move(*pending);
      // Emptied before startChange, because the scene callbacks may call replaceScene and their
      // new request must survive for the next frame.
      pending.reset();
      startChange(std::move(change));
    }
  }

  // Covers the view with the fade colour, rising to opaque at the midpoint and falling again. In a
  // 1 s fade, 0.25 s gives strength 0.5 and alpha 128, 0.5 s gives 255, and 0.75 s gives 128
  // again. The full cover at the middle hides the switch of scenes in draw.
  void addFadeQuad() {
    const float progress = fadeDuration > 0.f ? fadeElapsed / fadeDuration : 1.f;
    const float strength = progress < 0.5f ? progress * 2.f : (1.f - progress) * 2.f;
    const auto alpha = static_cast<uint8_t>(std::lround(std::clamp(strength, 0.f, 1.f) * 255.f));
    const ViewState& v = view();
    const Vec2 o = v.visibleOrigin;
    const Size s = v.visibleSize;
    const Color4B color{fadeColor.r, fadeColor.g, fadeColor.b, alpha};
    const Vertex quad[4] = {{{o.x, o.y}, {0.f, 1.f}, color},
                            {{o.x + s.width, o.y}, {1.f, 1.f}, color},
                            {{o.x + s.width, o.y + s.height}, {1.f, 0.f}, color},
                            {{o.x, o.y + s.height}, {0.f, 0.f}, color}};
    // The largest float as global z sorts the quad above the scene; a node using the same value
    // was added earlier and stays below.
    drawQueue.addQuad(nullptr, quad, BlendMode::Normal, std::numeric_limits<float>::max());
  }

  void draw() {
    const Clock::time_point start = Clock::now();
    drawQueue.clear();
    // Both projections show the visible rectangle: the perspective's depth
    // zoom is part of each node's transform, so the queue already holds
    // screen positions and the renderer maps them as it maps a flat frame.
    const ViewState& v = view();
    const Rect visible(v.visibleOrigin, v.visibleSize);
    // Set again each frame because the view may have changed; the queue copies the rectangle, so a
    // local is enough.
    drawQueue.setView(&visible);
    Scene* shown = running;
    // Uses the same midpoint as addFadeQuad, so the scenes swap when the colour is opaque.
    if (inTransition && fadeElapsed < fadeDuration * 0.5f) shown = outgoing;
    if (shown) shown->visit(drawQueue, AffineTransform::identity());
    if (inTransition) addFadeQuad();
    const Clock::time_point visited = Clock::now();
    drawQueue.sort();
    const Clock::time_point sorted = Clock::now();
    if (renderer) {
      renderer->beginFrame(clearColor);
      renderer->draw(drawQueue);
      renderer->endFrame();
    }
    phases.visit = secondsBetween(start, visited);
    phases.sort = secondsBetween(visited, sorted);
    phases.submit = secondsBetween(sorted, Clock::now());
  }
};

Director* Director::getInstance() {
  // Never destroyed: nodes released during static destruction still reach
  // their scheduler and dispatcher.
  static Director* instance = new Director();
  return instance;
}

Director::Director() : _impl(new Impl()) {
  _impl->scheduleActionManager();
  _impl->updateView();
}

// --- scenes

void Director::runWithScene(const RefPtr<Scene>& scene) {
  assert(scene && "runWithScene needs a scene");
  // The assert vanishes in release builds, where a null scene is ignored instead.
  if (!scene) return;
  if (_impl->running || _impl->pending) {
    log("Director: runWithScene while a scene runs; replacing it instead");
    replaceScene(scene);
    return;
  }
  _impl->startChange({scene, 0.f, {}});
}

void Director::replaceScene(const RefPtr<Scene>& scene) { replaceScene(scene, 0.f, Color3B::black()); }

void Director::replaceScene(const RefPtr<Scene>& scene, float fadeDuration, Color3B fadeColor) {
  assert(scene && "replaceScene needs a scene");
  if (!scene) return;
  if (_impl->leaving) {
    log("Director: the scene is leaving for good; a later scene change is dropped");
    return;
  }
  if (scene == _impl->running && !_impl->pending) {
    log("Director: the scene is already running; not replaced by itself");
    return;
  }
  // A later request in the same frame wins; the earlier scene is dropped unseen.
  _impl->pending = Impl::Change{scene, fadeDuration, fadeColor};
}

void Director::replaceSceneFinal(const RefPtr<Scene>& scene, float fadeDuration, Color3B fadeColor) {
  replaceScene(scene, fadeDuration, fadeColor);
  // replaceScene may have refused the request, so the scene is marked as leaving only if this one
  // is really pending. The mark is what makes later requests fail.
  if (_impl->pending && _impl->pending->scene == scene) _impl->leaving = _impl->running;
}

bool Director::isLeavingScene() const { return _impl->leaving != nullptr; }

Scene* Director::getRunningScene() const { return _impl->running; }

bool Director::isInTransition() const { return _impl->inTransition; }

// --- time

void Director::setAnimationInterval(double seconds) {
  // Written as a negation so that NaN is refused along with zero and negative values. The interval
  // is only stored here; mainLoop advances by its own dt.
  if (!(seconds > 0.0)) {
    log("Director: animation interval %g is not positive; keeping %g", seconds, _impl->animationInterval);
    return;
  }
  _impl->animationInterval = seconds;
}

double Director::getAnimationInterval() const { return _impl->animationInterval; }
void Director::stopAnimation() { _impl->animating = false; }
void Director::startAnimation() { _impl->animating = true; }
bool Director::isAnimating() const { return _impl->animating; }

void Director::mainLoop(float dt) {
  // Returns before the queue is drained, so posted tasks wait until startAnimation, and the frame
  // count and phases keep their last values.
  if (!_impl->animating) return;
  // A negative or NaN step becomes 0, so the frame still runs but time stands still.
  if (!(dt >= 0.f)) dt = 0.f;
  _impl->deltaTime = dt;
  ++_impl->totalFrames;
  const Clock::time_point start = Clock::now();
  _impl->queue.drain();
  _impl->scheduler.update(dt);
  _impl->advanceSceneChange(dt);
  _impl->phases.update = secondsBetween(start, Clock::now());
  _impl->draw();
}

float Director::getDeltaTime() const { return _impl->deltaTime; }
uint64_t Director::getTotalFrames() const { return _impl->totalFrames; }
const Director::FramePhases& Director::getLastFramePhases() const { return _impl->phases; }

// --- view

void Director::setDesignResolutionFixedWidth(float designWidth, float designHeight) {
  if (!(designWidth > 0.f) || !(designHeight > 0.f)) {
    log("Director: design resolution %gx%g is not valid; keeping %gx%g", static_cast<double>(designWidth),
        static_cast<double>(designHeight), static_cast<double>(_impl->designSize.width),
        static_cast<double>(_impl->designSize.height));
    return;
  }
  _impl->designSize = {designWidth, designHeight};
  _impl->updateView();
}

void Director::setFrameSize(int widthPixels, int heightPixels) {
  if (widthPixels <= 0 || heightPixels <= 0) {
    log("Director: frame size %dx%d is not valid; keeping %dx%d", widthPixels, heightPixels, _impl->frameWidth,
        _impl->frameHeight);
    return;
  }
  _impl->frameWidth = widthPixels;
  _impl->frameHeight = heightPixels;
  _impl->updateView();
}

Size Director::getFrameSize() const {
  return {static_cast<float>(_impl->frameWidth), static_cast<float>(_impl->frameHeight)};
}
Size Director::getVisibleSize() const { return view().visibleSize; }
Vec2 Director::getVisibleOrigin() const { return view().visibleOrigin; }
Size Director::getWinSize() const { return view().visibleSize; }

void Director::setProjection(Projection projection) {
  _impl->projection = projection;
  _impl->updateView();
}

Director::Projection Director::getProjection() const { return _impl->projection; }

// With a 1920 x 1080 frame and design width 1334, the window's top left (0, 0) maps to (0,
// 750.375), and the bottom row's edge at y 1080 maps to 0.
Vec2 Director::convertToGL(const Vec2& windowPoint) const {
  const ViewState& v = view();
  const float scale = v.contentScale;
  // The visible area sits on the frame's bottom edge (as the renderer draws
  // it); its rounded-up height overhangs the top by under a pixel.
  return {v.visibleOrigin.x + windowPoint.x / scale,
          v.visibleOrigin.y + (static_cast<float>(_impl->frameHeight) - windowPoint.y) / scale};
}

// --- services

Scheduler* Director::getScheduler() const { return &_impl->scheduler; }
ActionManager* Director::getActionManager() const { return &_impl->actionManager; }
EventDispatcher* Director::getEventDispatcher() const { return &_impl->dispatcher; }
MainThreadQueue& Director::getMainThreadQueue() { return _impl->queue; }

// --- drawing

void Director::setRenderer(Renderer* renderer) { _impl->renderer = renderer; }
Renderer* Director::getRenderer() const { return _impl->renderer; }
void Director::setClearColor(Color4B color) { _impl->clearColor = color; }
const DrawQueue& Director::getDrawQueue() const { return _impl->drawQueue; }

// The order matters: scenes end while the scheduler, actions and dispatcher still work, since
// their exit code may use them, and only then are those services emptied. The queue is cleared
// afterwards so tasks posted during exit are dropped too.
void Director::reset() {
  Impl& impl = *_impl;
  impl.pending.reset();
  impl.leaving = nullptr;
  impl.inTransition = false;
  // Listeners and touches go first and quietly: no cancel callback runs
  // while the world is being taken down.
  impl.dispatcher.removeAllEventListeners();
  impl.dispatcher.cancelAllTouches();
  impl.endScene(impl.outgoing);
  impl.endScene(impl.running);
  impl.actionManager.removeAllActions();
  impl.scheduler.unscheduleAll();
  impl.dispatcher.removeAllEventListeners();  // any the scenes' exit added
  impl.dispatcher.setTouchEnabled(true);
  impl.queue.clear();
  // Registered again after unscheduleAll, so actions keep advancing in the frames that follow a
  // reset.
  impl.scheduleActionManager();

  impl.animationInterval = kDefaultAnimationInterval;
  impl.animating = true;
  impl.deltaTime = 0.f;
  impl.totalFrames = 0;
  impl.phases = {};
  impl.designSize = {kDefaultDesignWidth, kDefaultDesignHeight};
  impl.frameWidth = kDefaultFrameWidth;
  impl.frameHeight = kDefaultFrameHeight;
  impl.projection = Projection::TwoD;
  impl.renderer = nullptr;
  impl.clearColor = {0, 0, 0, 255};
  impl.drawQueue.clear();
  impl.updateView();
}

}  // namespace eng
