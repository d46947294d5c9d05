#pragma once
// Nodes that can mirror their picture left-right (sprites) implement this,
// so that FlipX can reach them without knowing their class.

namespace eng {

class Flippable {
 public:
  virtual void setFlippedX(bool flipped) = 0;
  virtual bool isFlippedX() const = 0;

 protected:
  ~Flippable() = default;
};

}  // namespace eng
