#pragma once
// The application object: configures the view when launching has finished
// and runs the loading scene (or, with --vehicle, that vehicle's puzzle,
// with --autoplay a scripted child, with --soak N a soak of N games);
// pauses and resumes with the app.

#include <memory>

#include "engine/app/Application.h"
#include "engine/scene/Scene.h"

class ScriptedChild;
class SoakRun;

class AppDelegate : public eng::Application {
 public:
  AppDelegate();
  ~AppDelegate() override;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  std::optional<int> finishedWithCode() const override;

  // The frame rate and design resolution every scene lays itself out from.
  static constexpr double kAnimationInterval = 0.02;
  static constexpr float kDesignWidth = 1334.f;
  static constexpr float kDesignHeight = 750.f;

 private:
  // The first scene: the loading scene, or the puzzle of --vehicle.
  eng::RefPtr<eng::Scene> createFirstScene();

  std::unique_ptr<ScriptedChild> _scriptedChild;  // --autoplay
  std::unique_ptr<SoakRun> _soak;                 // --soak
};
