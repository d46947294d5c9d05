#pragma once
// The fish hanging in the claw while the rope reels it in: its weight
// slows the reel.

#include <string>

#include "engine/render/Sprite.h"

class Fish : public eng::Sprite {
 public:
  // A fish of kind `name` with a random scale in [0.7, 1.1); a name that
  // is no kind gives a fish without a picture, weight or value.
  static eng::RefPtr<Fish> create(const std::string& name);

  int getWeight() const { return _weight; }
  int getValue() const { return _value; }
  const std::string& getKind() const { return _kind; }

 private:
  Fish() = default;
  void init(const std::string& name);

  std::string _kind;
  int _weight = 0;
  int _value = 0;
};
