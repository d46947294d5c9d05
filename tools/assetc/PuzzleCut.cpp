/*
 * Draws each puzzle piece by deleting from a fresh copy of the SVG whatever that piece does not
 * own, then placing the rest on the screen and rasterising it. Ownership is decided by group ids
 * and passed down the tree, and the same walk numbers the drawn elements to find each piece's
 * place in the stacking. The whole vehicle takes the same path with a special index that keeps all
 * but the left-out parts. The coverage check can therefore compare the pictures pixel by pixel.
 */
#include "assetc/PuzzleCut.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>

#include "assetc/BuildError.h"
#include "assetc/SvgRasteriser.h"

namespace assetc {

namespace {

constexpr int kScreenWidth = 1334;
constexpr int kScreenHeight = 750;
// Stands in for a piece index, so it must be ruled out before source.pieces is indexed.
constexpr size_t kWholeVehicle = std::numeric_limits<size_t>::max();
constexpr int kSeamWidth = 3;  // each side of a cut: two pieces side by side show one 6-unit outline
constexpr int kAllowedGapPixels = 30;
// Strokes up to this width are outlines and keep their drawn width at any
// scale; wider ones are shapes (an arm, a rail) and grow with the drawing.
constexpr double kWidestOutline = 8.0;

const std::set<std::string> kDrawnElements = {"rect", "circle", "ellipse", "path", "line", "polyline",
                                              "polygon", "text", "use", "image"};
// These are left whole, contents included, so that references to them from the kept elements still
// resolve.
const std::set<std::string> kNotDrawnDirectly = {"defs", "clipPath", "mask", "pattern", "linearGradient",
                                                 "radialGradient", "symbol", "marker", "title", "desc", "metadata"};

// Who shows a part of the drawing. Free means that neither the group nor any group around it is
// named by a piece or left out; Taken may list several pieces, each of which then shows the part.
struct Ownership {
  enum class Kind { Free, LeftOut, Taken } kind = Kind::Free;
  std::vector<size_t> pieces;  // for Taken
};

struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

// Maps the clip (x, y, width, height in drawing units) to whole screen pixels. The edges are
// rounded, not the size, so clips that share an edge meet without a gap. With placeX 10 and scale
// 1.5, a clip from 5 to 12 covers 18 to 28, and a neighbour starting at 12 begins at 28.
ScreenRect clipOnScreen(const PuzzleSource& source, const PuzzlePieceSource& piece) {
  const float s = source.placeScale;
  auto at = [](float v) { return static_cast<int>(std::lround(v)); };
  return {at(source.placeX + piece.clip[0] * s), at(source.placeY + piece.clip[1] * s),
          at(source.placeX + (piece.clip[0] + piece.clip[2]) * s), at(source.placeY + (piece.clip[1] + piece.clip[3]) * s)};
}

class PieceDrawing {
 public:
  PieceDrawing(const PuzzleSource& source, size_t piece) : _source(source), _piece(piece) {}

  // Removes what the piece does not show and keeps outlines at their drawn width.
  void prune(pugi::xml_node node, const Ownership& inherited) {
    // The children are copied first because the loop removes nodes from the list it would
    // otherwise be walking.
    std::vector<pugi::xml_node> children(node.children().begin(), node.children().end());
    for (pugi::xml_node child : children) {
      if (child.type() != pugi::node_element || kNotDrawnDirectly.count(child.name())) continue;
      const std::string name = child.name();
      Ownership here = inherited;
      // Only the ids of groups count; an id on a single shape does not change who owns it.
      if (name == "g" && child.attribute("id")) here = ownershipOf(child.attribute("id").value(), inherited);
      pugi::xml_attribute stroke = child.attribute("stroke-width");
      // The scale applied later multiplies the width again, so dividing here cancels it: 3 at
      // scale 1.5 is stored as 2 and drawn as 3. A stroke of 12 is left alone and drawn as 18.
      // Groups are adjusted too, as their children can inherit the width.
      if (stroke && stroke.as_double() <= kWidestOutline) stroke.set_value(stroke.as_double() / _source.placeScale);
      if (name == "g") {
        prune(child, here);
      } else if (kDrawnElements.count(name)) {
        // Counted before the ownership test, so an element has the same number in the run of every
        // piece and the results can be compared. A piece that keeps elements 4 and 9 reports 4.
        ++_elementIndex;
        if (keeps(here)) {
          _firstKept = std::min(_firstKept, _elementIndex);
        } else {
          node.remove_child(child);
        }
      }
    }
  }

  int firstKept() const { return _firstKept; }

 private:
  Ownership ownershipOf(const std::string& id, const Ownership& inherited) const {
    const auto& leaveOut = _source.leaveOut;
    // Being left out wins over being taken when one id is in both lists. The innermost named group
    // decides, so a taken group inside a left-out one is shown again.
    if (std::find(leaveOut.begin(), leaveOut.end(), id) != leaveOut.end()) return {Ownership::Kind::LeftOut, {}};
    Ownership taken{Ownership::Kind::Taken, {}};
    for (size_t i = 0; i < _source.pieces.size(); ++i) {
      const auto& take = _source.pieces[i].take;
      if (std::find(take.begin(), take.end(), id) != take.end()) taken.pieces.push_back(i);
    }
    return taken.pieces.empty() ? inherited : taken;
  }

  bool keeps(const Ownership& owner) const {
    if (owner.kind == Ownership::Kind::LeftOut) return false;
    if (_piece == kWholeVehicle) return true;
    if (owner.kind == Ownership::Kind::Taken) {
      return std::find(owner.pieces.begin(), owner.pieces.end(), _piece) != owner.pieces.end();
    }
    // Free parts go to the pieces that take nothing by name; those usually differ only by their
    // clips.
    return _source.pieces[_piece].take.empty();
  }

  const PuzzleSource& _source;
  size_t _piece;
  int _elementIndex = 0;
  int _firstKept = std::numeric_limits<int>::max();
};

// The drawing reduced to one piece (or the whole vehicle), placed on the screen.
std::string screenSvg(const PuzzleSource& source, size_t piece, int& drawnAt) {
  // Parsed anew on each call, because prune changes the tree and the next piece needs the full
  // drawing.
  pugi::xml_document library;
  if (!library.load_string(source.drawingText.c_str())) throw BuildError(source.drawingPath, "broken SVG");
  pugi::xml_node drawing = library.child("svg");
  PieceDrawing pruner(source, piece);
  pruner.prune(drawing, {});
  drawnAt = pruner.firstKept();

  pugi::xml_document out;
  pugi::xml_node svg = out.append_child("svg");
  svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
  svg.append_attribute("width") = kScreenWidth;
  svg.append_attribute("height") = kScreenHeight;
  svg.append_attribute("viewBox") = "0 0 1334 750";
  pugi::xml_node parent = svg;
  if (piece != kWholeVehicle && source.pieces[piece].clipped) {
    const ScreenRect r = clipOnScreen(source, source.pieces[piece]);
    // The clip rectangle is in screen pixels and sits on a group outside the scaled one, so the
    // scale does not touch it. Its whole-pixel edges are the ones outlineCutEdges follows.
    pugi::xml_node rect = svg.append_child("defs").append_child("clipPath");
    rect.append_attribute("id") = "puzzle-piece-clip";
    rect = rect.append_child("rect");
    rect.append_attribute("x") = r.left;
    rect.append_attribute("y") = r.top;
    rect.append_attribute("width") = r.right - r.left;
    rect.append_attribute("height") = r.bottom - r.top;
    parent = svg.append_child("g");
    parent.append_attribute("clip-path") = "url(#puzzle-piece-clip)";
  }
  pugi::xml_node placed = parent.append_child("g");
  std::ostringstream transform;
  // A drawing point x lands at placeX + x * placeScale, the same mapping that clipOnScreen uses;
  // the two must stay in step.
  transform << "translate(" << source.placeX << " " << source.placeY << ") scale(" << source.placeScale << ")";
  placed.append_attribute("transform") = transform.str().c_str();
  for (pugi::xml_node child : drawing.children()) placed.append_copy(child);

  std::ostringstream text;
  out.save(text, "", pugi::format_raw);
  return text.str();
}

// An outline along every edge of the clip that runs through the piece.
void outlineCutEdges(Image& picture, const ScreenRect& r) {
  const uint8_t plum[3] = {0x2E, 0x2A, 0x3B};
  // The loops are held to the picture, while the edges are measured from the unclamped clip, so an
  // edge that lies off the screen leaves no false seam at the border. For a clip from 100 to 200,
  // columns 100 to 102 and 197 to 199 are coloured.
  for (int y = std::max(0, r.top); y < std::min(picture.height, r.bottom); ++y) {
    for (int x = std::max(0, r.left); x < std::min(picture.width, r.right); ++x) {
      const bool nearEdge = x < r.left + kSeamWidth || x >= r.right - kSeamWidth || y < r.top + kSeamWidth ||
                            y >= r.bottom - kSeamWidth;
      uint8_t* p = picture.pixel(x, y);
      if (!nearEdge || p[3] == 0) continue;
      // Only the colour is replaced. The alpha stays, so the piece's soft rim remains soft under
      // the seam.
      std::copy(plum, plum + 3, p);
    }
  }
}

}  // namespace

std::vector<CutPiece> cutPuzzlePieces(const PuzzleSource& source) {
  std::vector<CutPiece> pieces;
  for (size_t i = 0; i < source.pieces.size(); ++i) {
    CutPiece piece;
    const std::string svg = screenSvg(source, i, piece.drawnAt);
    piece.screen = rasteriseSvgText(svg, source.jsonPath + " (piece \"" + source.pieces[i].id + "\")");
    if (source.pieces[i].clipped) outlineCutEdges(piece.screen, clipOnScreen(source, source.pieces[i]));
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

Image drawPuzzleVehicle(const PuzzleSource& source) {
  int drawnAt = 0;
  return rasteriseSvgText(screenSvg(source, kWholeVehicle, drawnAt), source.jsonPath);
}

// All pictures must have the same size, since one x, y is used for the vehicle and each piece.
void checkEveryPixelHasAPiece(const PuzzleSource& source, const Image& vehicle, const std::vector<CutPiece>& pieces) {
  int uncovered = 0;
  int firstX = 0, firstY = 0;
  for (int y = 0; y < vehicle.height; ++y) {
    for (int x = 0; x < vehicle.width; ++x) {
      // Faint rim pixels of the vehicle are not demanded, while any trace of a piece counts as
      // cover. This keeps soft edges from being reported as gaps.
      if (vehicle.pixel(x, y)[3] < 200) continue;
      const bool covered =
          std::any_of(pieces.begin(), pieces.end(), [&](const CutPiece& p) { return p.screen.pixel(x, y)[3] > 0; });
      if (covered) continue;
      if (uncovered++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  }
  if (uncovered <= kAllowedGapPixels) return;
  // Undoes the placement so that the author can find the spot: screen x 310 with placeX 10 and
  // scale 1.5 is 200 in the drawing.
  const int drawingX = static_cast<int>(std::lround((firstX - source.placeX) / source.placeScale));
  const int drawingY = static_cast<int>(std::lround((firstY - source.placeY) / source.placeScale));
  throw BuildError(source.jsonPath, std::to_string(uncovered) + " pixels of the drawing belong to no piece, the first at " +
                                        std::to_string(drawingX) + ", " + std::to_string(drawingY) +
                                        " in the drawing (take the part or widen a clip)");
}

}  // namespace assetc
