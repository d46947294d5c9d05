#pragma once
// The drawing surface: an SDL window (a real one, or the offscreen video
// driver's when headless) with its SDL renderer and our SdlRenderer on
// top. The video driver and the renderer are always named, never left to
// SDL's defaults: headless runs use "offscreen" with the OpenGL renderer
// (Mesa through EGL) and fall back to the software renderer, with one log
// line, where GL cannot start.

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/render/SdlRenderer.h"

namespace eng {

struct DisplayDef {
  int width = 1334;   // pixels
  int height = 750;
  bool headless = false;
  bool resizable = true;
  std::string title = "Tiny Garage";
  // Skip GL and draw with SDL's software renderer (tests of the fallback).
  bool forceSoftware = false;
};

class SdlDisplay {
 public:
  // nullptr after one log line when no surface can be made.
  static std::unique_ptr<SdlDisplay> open(const DisplayDef& def);
  // Whether a real screen can be reached: SDL's video starts with a
  // driver other than "offscreen" or "dummy".
  static bool isScreenAvailable();
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  SDL_Window* getWindow() const { return _window; }
  SdlRenderer& getRenderer() { return *_renderer; }
  bool isHeadless() const { return _headless; }
  const std::string& getVideoDriverName() const { return _videoDriver; }
  const std::string& getRendererName() const { return _rendererName; }
  // The drawing surface in pixels (for a window on a high-density screen
  // this may exceed the window's size in screen units).
  void getOutputSize(int& width, int& height) const;

 private:
  SdlDisplay() = default;

  SDL_Window* _window = nullptr;
  SDL_Renderer* _sdlRenderer = nullptr;
  std::unique_ptr<SdlRenderer> _renderer;
  bool _headless = false;
  bool _videoStarted = false;
  std::string _videoDriver;
  std::string _rendererName;
};

}  // namespace eng
