#pragma once
// The scripted child in the loader game: taps the loader whenever it can
// take a scoop, until the board's target is reached, then presses the
// truck's button once it answers. Places are read from the scene as it
// stands.

#include <memory>

#include "game/puzzle/ChildScript.h"

class Loader;

class LoaderChildScript : public ChildScript {
 public:
  explicit LoaderChildScript(Loader& loader);
  ~LoaderChildScript() override;
  void update(float dt, ChildHands& hands) override;

 private:
  std::unique_ptr<ChildScript> _paced;
};
