#include "assetc/DrawingCoverage.h"

#include <algorithm>

#include "assetc/PuzzlePicture.h"

namespace assetc {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

bool isInside(const VehicleDrawing& drawing, const std::string& part, const std::string& holder) {
  for (std::string at = drawing.parentOf(part); !at.empty(); at = drawing.parentOf(at)) {
    if (at == holder) return true;
  }
  return false;
}

// Walks from the part up to the picture's own part (or the drawing's top):
// a part the picture draws "without", or one of its holders, is not drawn.
bool draws(const VehicleDrawing& drawing, const PictureReference& picture, const std::string& part) {
  for (std::string at = part; !at.empty(); at = drawing.parentOf(at)) {
    if (contains(picture.without, at)) return false;
    if (at == picture.part) return true;
  }
  return picture.part.empty();
}

bool isPartTaken(const VehicleDrawing& drawing, const std::string& part, const std::vector<PictureReference>& taken) {
  return std::any_of(taken.begin(), taken.end(),
                     [&](const PictureReference& picture) { return draws(drawing, picture, part); });
}

}  // namespace

std::vector<std::string> visiblePartsLeftOut(const VehicleDrawing& drawing, const std::vector<PictureReference>& taken,
                                             const std::string& namedBy) {
  const std::vector<std::string>& parts = drawing.parts();
  std::vector<bool> isTaken;
  for (const std::string& part : parts) isTaken.push_back(isPartTaken(drawing, part, taken));
  const auto takenAt = [&](const std::string& part) {
    return isTaken[static_cast<size_t>(std::find(parts.begin(), parts.end(), part) - parts.begin())];
  };
  std::vector<std::string> leftOut;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& holder = drawing.parentOf(parts[i]);
    if (isTaken[i] || (!holder.empty() && !takenAt(holder))) continue;  // taken, or inside a part left out
    // What the part shows of its own: the parts nested in it that a
    // picture takes are drawn there, not here.
    std::vector<std::string> shownElsewhere;
    for (size_t j = i + 1; j < parts.size(); ++j) {
      if (isTaken[j] && isInside(drawing, parts[j], parts[i]) && !takenAt(drawing.parentOf(parts[j]))) {
        shownElsewhere.push_back(parts[j]);
      }
    }
    if (!visibleBox(drawing.drawPart(parts[i], namedBy, shownElsewhere)).empty()) leftOut.push_back(parts[i]);
  }
  return leftOut;
}

}  // namespace assetc
