#pragma once
// The director: the running scene, scene changes with fades, the frame
// clock, the view (design resolution and projection) and the engine's
// per-frame services. One per process; tests reset it between cases.

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/DrawQueue.h"
#include "engine/scene/MainThreadQueue.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

class Director {
 public:
  static Director* getInstance();

  // --- scenes
  // Starts the first scene at once (enter and enter-transition-finished).
  void runWithScene(const RefPtr<Scene>& scene);
  // Takes effect between frames. With a fade, the old scene fades out to
  // `color` over the first half of `duration`, the new one fades in over
  // the second half; the old scene is released when the fade ends and the
  // new one then gets onEnterTransitionDidFinish. Both scenes run during
  // the fade; new touches are ignored until it ends. A second request in
  // the same frame replaces the first.
  void replaceScene(const RefPtr<Scene>& scene);
  void replaceScene(const RefPtr<Scene>& scene, float fadeDuration, Color3B fadeColor);
  // The running scene's last change (leaving for home): it replaces any
  // request of the same frame, and every request made after it until the
  // running scene has gone (a change its actions scheduled, a second
  // button) is dropped with a log line.
  void replaceSceneFinal(const RefPtr<Scene>& scene, float fadeDuration, Color3B fadeColor);
  // From replaceSceneFinal() until the scene it takes away has ended.
  bool isLeavingScene() const;
  // The current scene; during a fade, the incoming one.
  Scene* getRunningScene() const;
  bool isInTransition() const;

  // --- time
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const;
  // While stopped, mainLoop() does nothing (the app is in the background).
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const;
  // One frame of `dt` seconds: main-thread queue, scheduler (actions,
  // schedules, updates), pending scene changes, then drawing.
  void mainLoop(float dt);
  float getDeltaTime() const;
  uint64_t getTotalFrames() const;
  // Where the last mainLoop() spent its time, in seconds of the steady
  // clock (profiling and the whole-scene benchmarks).
  struct FramePhases {
    double update = 0.0;  // main-thread queue, scheduler, scene change
    double visit = 0.0;   // the scene graph into the draw queue
    double sort = 0.0;
    double submit = 0.0;  // the renderer's begin, draw and end of frame
  };
  const FramePhases& getLastFramePhases() const;

  // --- view
  // Design resolution with the fixed-width policy: the scale is
  // frameWidth / designWidth and the visible height is
  // ceil(frameHeight / scale).
  void setDesignResolutionFixedWidth(float designWidth, float designHeight);
  // The window's or the headless frame's size in pixels.
  void setFrameSize(int widthPixels, int heightPixels);
  Size getFrameSize() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  Size getWinSize() const;  // same as the visible size with this policy
  enum class Projection { TwoD, ThreeD };
  void setProjection(Projection projection);
  Projection getProjection() const;
  // Window coordinates (pixels, y down) to design coordinates (y up).
  Vec2 convertToGL(const Vec2& windowPoint) const;

  // --- services
  Scheduler* getScheduler() const;
  ActionManager* getActionManager() const;
  EventDispatcher* getEventDispatcher() const;
  MainThreadQueue& getMainThreadQueue();

  // --- drawing
  // Not owned. Without a renderer the scene is still visited (tests).
  void setRenderer(Renderer* renderer);
  Renderer* getRenderer() const;
  void setClearColor(Color4B color);
  // The queue of the last drawn frame.
  const DrawQueue& getDrawQueue() const;

  // Ends the running scene and every pending change, empties the
  // scheduler, actions, listeners and queue (touches end without cancel
  // callbacks), and restores the defaults
  // (no renderer, 1334 x 750 design and frame, 1/60 s, 2D).
  void reset();

 private:
  Director();
  struct Impl;
  Impl* _impl;
};

}  // namespace eng
