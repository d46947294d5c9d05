#pragma once
// Pictures of what the harness runs, as the game draws them: a headless
// display whose renderer the director draws into while the object lives.
// For contact sheets and for looking at a scene from a test.

#include <memory>
#include <string>

namespace eng {
class SdlDisplay;
}

namespace harness {

class Harness;

class Screenshots {
 public:
  // A display of the frame size; nullptr (logged) where none can be opened.
  static std::unique_ptr<Screenshots> open(int widthPixels, int heightPixels);
  ~Screenshots();

  // Steps one frame and writes it as a PNG; false when nothing was drawn
  // or the file cannot be written.
  bool capture(Harness& game, const std::string& pngPath);

 private:
  Screenshots() = default;
  std::unique_ptr<eng::SdlDisplay> _display;
};

}  // namespace harness
