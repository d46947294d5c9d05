#pragma once
// A fish swimming under the ship. It breathes (a slow pulse of its scale)
// for ever; the ship makes it swim and gives it a body when it is tapped.

#include <string>

#include "engine/render/Sprite.h"

class FishSpBody : public eng::Sprite {
 public:
  // A fish of kind `name` at a random scale in [0.5, 1.2), which is also
  // stored in AudioManager::fishScale; a name that is no kind gives a fish
  // without a picture and with speed 0.
  static eng::RefPtr<FishSpBody> create(const std::string& name);

  // Swimming speed in units per second.
  int getVanToc() const { return _speed; }
  // The scale it was drawn at (its breathing swings around it).
  float getBaseScale() const { return _baseScale; }

 private:
  FishSpBody() = default;
  void init(const std::string& name);

  int _speed = 0;
  float _baseScale = 1.f;
};
