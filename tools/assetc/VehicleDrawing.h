#pragma once
// A drawing of the vehicle library (assets/vehicles/<Name>.svg) and the
// pictures the asset build takes from it. A drawing's parts are its groups
// with an id (`<g id="wheel1">`), top-level or nested; every consumer (the
// atlas, the carousel skeletons, the puzzle, the games' parts) names the
// parts it takes, and a part that is not in the drawing stops the build.
//
// A source names a picture of a drawing as a string, "vehicles/Car.svg" (the
// whole drawing) or "vehicles/Car.svg#body" (one part, on the drawing's
// canvas so that it lines up with the rest), or as an object
// { "picture": "vehicles/Car.svg", "part": "wheel1", "trim": true } whose
// "trim" cuts the picture to the part's visible pixels and whose "without"
// lists parts nested in it that are left out (a loader's body drawn without
// the arm a game moves, while the carousel still takes the whole body).
// Without a "part", "without" leaves parts out of the whole drawing:
// { "picture": "vehicles/Car.svg", "without": ["shadow", "wheel1", "wheel2"] }
// is the car's whole look but what turns, so a part moved out of the body
// later is still drawn.

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "assetc/Image.h"

namespace assetc {

class VehicleDrawing {
 public:
  // Throws BuildError naming the file when it cannot be read or parsed or has no size.
  explicit VehicleDrawing(const std::string& path);

  const std::string& path() const { return _path; }
  const std::string& text() const { return _text; }
  double width() const { return _width; }
  double height() const { return _height; }
  // Every group id in document order (a parent before its children).
  const std::vector<std::string>& parts() const { return _parts; }
  bool hasPart(const std::string& part) const;
  // The id of the group that holds `part` ("" for a top-level part).
  const std::string& parentOf(const std::string& part) const;

  // Throws BuildError naming the drawing and `namedBy` when the part is missing.
  void requirePart(const std::string& part, const std::string& namedBy) const;

  // The whole drawing without the parts `without` names; a part the drawing
  // lacks stops the build with a line naming `namedBy`.
  Image draw(const std::string& namedBy, const std::vector<std::string>& without = {}) const;
  // The part alone on the drawing's canvas, without the parts nested in it
  // that `without` names (each must lie inside `part`).
  Image drawPart(const std::string& part, const std::string& namedBy,
                 const std::vector<std::string>& without = {}) const;

 private:
  std::string _path;
  std::string _text;
  double _width = 0;
  double _height = 0;
  std::vector<std::string> _parts;
  std::vector<std::string> _parents;  // parallel to _parts
};

struct PictureReference {
  std::string svgPath;  // below the source root, as written
  std::string part;     // empty: the whole drawing
  bool trim = false;
  std::vector<std::string> without;  // parts nested in `part` (or in the drawing) that are left out
};

// Reads the string or object form; throws BuildError naming `file`.
PictureReference readPictureReference(const rapidjson::Value& value, const std::string& file);

// Draws the referenced picture; a missing file or part stops the build with
// a line naming `namedBy`.
Image drawPictureReference(const PictureReference& reference, const std::string& sourceRoot,
                           const std::string& namedBy);

}  // namespace assetc
