#pragma once
// The application object: configures the view when launching has finished
// and runs the loading scene; pauses and resumes with the app.

#include "engine/app/Application.h"

class AppDelegate : public eng::Application {
 public:
  AppDelegate();
  ~AppDelegate() override;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // The frame rate and design resolution every scene lays itself out from.
  static constexpr double kAnimationInterval = 0.02;
  static constexpr float kDesignWidth = 1334.f;
  static constexpr float kDesignHeight = 750.f;
};
