/*
 * Turns one puzzle's source into its pictures and a JSON scene document. The pieces are cut from
 * the drawing first, and the checks on size, stacking and twins run on them before any picture is
 * written. The document is then built in one pass through a streaming writer, so nodes appear in
 * the order of the calls: tray, ghost, smoke node, outlines, then pieces group by group. The
 * finished text is checked against a manifest that uses the same names and tags, and is written
 * last.
 */
#include "assetc/PuzzleBuilder.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "assetc/BuildError.h"
#include "assetc/OutputFile.h"
#include "assetc/PngFile.h"
#include "assetc/PuzzleCut.h"
#include "assetc/PuzzlePicture.h"
#include "assetc/SceneDocument.h"

namespace assetc {

namespace {

constexpr float kScreenWidth = 1334.f;
constexpr float kScreenHeight = 750.f;
// Outline i gets tag 111 + i and piece i gets 1 + i, so the two ranges stay apart for up to 110
// pieces.
constexpr int kOutlineTagBase = 111;
constexpr int kVisibleOverlap = 40;  // differing pixels that make stacking order show
// Pieces whose pictures differ in at most this share of pixels look alike
// to a child (the same wheel drawn a fraction of a pixel elsewhere differs
// in up to about 1%; the nearest pieces that differ, by a corner, in 1.8%).
constexpr float kTwinDifference = 0.015f;

// One cut piece in both coordinate systems. The picture is cropped to box, assembled is that same
// box with y turned up, and outline is the box grown by the outline style's padding.
struct Piece {
  std::string id;
  std::string name;
  Image picture;
  PixelBox box;  // in the drawing, y down
  eng::Rect assembled;  // in the root's space, y up
  eng::Rect outline;
  int zOrder = 0;
};

// Flips a pixel box into root space and pads it on all four sides. A box at 100, 200 of 80 x 90
// becomes y 750 - 290 = 460 without padding; with padding 4 it becomes 96, 456 of 88 x 98. The
// centre is 140, 505 both times, which lets padded pictures share a position with the bare piece.
eng::Rect rootRect(const PixelBox& box, int padding) {
  return {static_cast<float>(box.x - padding), kScreenHeight - static_cast<float>(box.y + box.height + padding),
          static_cast<float>(box.width + 2 * padding), static_cast<float>(box.height + 2 * padding)};
}

std::string pictureFolder(const PuzzleSource& source) { return "res/CSB_Puzzle/" + source.vehicle + "/"; }

// Pieces in the drawing's order, bottom first.
std::vector<Piece> cutPieces(const PuzzleSource& source, const SilhouetteStyle& outline, const Image& vehicle) {
  std::vector<CutPiece> cuts = cutPuzzlePieces(source);
  checkEveryPixelHasAPiece(source, vehicle, cuts);
  // Indices are sorted instead of the cuts, because cuts[i] and source.pieces[i] belong together
  // by index. The stable sort keeps source order for pieces that start at the same drawn element,
  // as two clips of one part do.
  std::vector<size_t> order(cuts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cuts[a].drawnAt < cuts[b].drawnAt; });
  std::vector<Piece> pieces;
  for (size_t i : order) {
    Piece piece;
    piece.id = source.pieces[i].id;
    piece.name = source.pieces[i].name;
    piece.box = visibleBox(cuts[i].screen);
    // Without a visible pixel there is no box to crop, and the later checks and the layout need a
    // real size.
    if (piece.box.empty()) throw BuildError(source.jsonPath, "piece \"" + piece.id + "\" draws nothing");
    piece.picture = cropImage(cuts[i].screen, piece.box);
    piece.assembled = rootRect(piece.box, 0);
    piece.outline = rootRect(piece.box, outline.padding);
    piece.zOrder = source.zOrderOf(piece.id);
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

void checkSizes(const PuzzleSource& source, const std::vector<Piece>& pieces, const TrayGeometry& tray) {
  for (const Piece& piece : pieces) {
    const eng::Rect& r = piece.assembled;
    if (std::min(r.size.width, r.size.height) < tray.minPieceSide) {
      throw BuildError(source.jsonPath, "piece \"" + piece.id + "\" is " + std::to_string(piece.box.width) + " x " +
                                           std::to_string(piece.box.height) + "; a child needs 80 units on each side");
    }
    // The comparison is in root space with y up, while the message turns the limits back into y
    // down. The default band of 290 to 615 is reported as SVG y 135 to 460.
    if (r.getMinY() < tray.vehicleBottom || r.getMaxY() > tray.vehicleTop || r.getMinX() < tray.vehicleLeft ||
        r.getMaxX() > tray.vehicleRight) {
      throw BuildError(source.jsonPath, "piece \"" + piece.id +
                                           "\" leaves the band every screen shows above the tray (SVG y " +
                                           std::to_string(static_cast<int>(kScreenHeight - tray.vehicleTop)) + " to " +
                                           std::to_string(static_cast<int>(kScreenHeight - tray.vehicleBottom)) + ")");
    }
  }
}

// Pieces later in the drawing lie on top; the game must stack them the same
// way whatever order the child places them in.
void checkStacking(const PuzzleSource& source, const std::vector<Piece>& pieces) {
  // The pieces come bottom first, so in each pair i lies under j.
  for (size_t i = 0; i < pieces.size(); ++i) {
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      const Piece& under = pieces[i];
      const Piece& over = pieces[j];
      // Up to 40 clearly different pixels are ignored, since seams and soft edges may overlap
      // without showing which piece is on top. From 41 on, the lower piece must have the strictly
      // lower z-order.
      if (differingOverlap(under.picture, under.box, over.picture, over.box) <= kVisibleOverlap) continue;
      if (under.zOrder == over.zOrder) {
        throw BuildError(source.jsonPath, "pieces \"" + under.id + "\" and \"" + over.id +
                                             "\" overlap with the same z-order; they would stack in the order "
                                             "the child places them");
      }
      if (under.zOrder > over.zOrder) {
        throw BuildError(source.jsonPath, "piece \"" + under.id + "\" is drawn under \"" + over.id +
                                             "\" but its z-order " + std::to_string(under.zOrder) + " puts it above " +
                                             std::to_string(over.zOrder));
      }
    }
  }
}

// The game accepts a piece on any showing outline of its name, and it
// shows one group's outlines at a time: pieces that share a name must look
// the same, and pieces of one group that look the same must share a name,
// or a right-looking drop springs back.
void checkTwins(const PuzzleSource& source, const std::vector<Piece>& pieces) {
  // Maps each piece id to its group. The lookups below use at(), so a piece that is in no group
  // ends in an exception instead of being counted in group 0.
  std::map<std::string, size_t> groupOf;
  for (size_t g = 0; g < source.groups.size(); ++g)
    for (const std::string& id : source.groups[g]) groupOf[id] = g;
  for (size_t i = 0; i < pieces.size(); ++i) {
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      const Piece& a = pieces[i];
      const Piece& b = pieces[j];
      const bool sameName = a.name == b.name;
      // Pieces with different names matter only inside one group. Pieces that share a name are
      // compared across groups too.
      if (!sameName && groupOf.at(a.id) != groupOf.at(b.id)) continue;
      const float difference = pictureDifference(a.picture, b.picture);
      const bool alike = difference <= kTwinDifference;
      if (sameName && !alike) {
        // The share is rounded to whole percent for the message: 0.018 is shown as 2%.
        throw BuildError(source.jsonPath, "pieces \"" + a.id + "\" and \"" + b.id + "\" share the name \"" + a.name +
                                             "\" but " + std::to_string(static_cast<int>(difference * 100.f + 0.5f)) +
                                             "% of their pixels differ; a child would see a wrong piece fit");
      }
      if (!sameName && alike) {
        throw BuildError(source.jsonPath, "pieces \"" + a.id + "\" and \"" + b.id +
                                             "\" of one group look alike; give them one name so either fits "
                                             "either outline");
      }
    }
  }
}

// Returns the padded ghost picture and sets box to the unpadded visible box. The picture is 8
// pixels wider and taller than the box but has the same centre, so the caller can place it by the
// box alone. The padding of 4 is just enough for the 1 pixel of growth plus the 3 of blur.
Image vehicleGhost(const Image& vehicle, PixelBox& box) {
  box = visibleBox(vehicle);
  SilhouetteStyle ghost;
  ghost.padding = 4;
  ghost.grow = 1;
  ghost.blur = 3;
  ghost.alpha = 0.16f;
  return silhouetteOf(cropImage(vehicle, box), ghost);
}

// Snaps to the nearest multiple of step, which must not be zero: 12.3 with step 0.5 gives 12.5.
float rounded(float value, float step) { return std::round(value / step) * step; }

// A thin layer over the streaming JSON writer. Nothing is held back or reordered, so the caller
// must pair each begin with its end and write a node's own fields before or after its children
// array, never inside it.
class DocumentWriter {
 public:
  DocumentWriter() : _out(_buffer) { _out.SetIndent(' ', 1); }

  // Leaves the object open so that the caller can add fields until endNode. A negative tag means
  // that the node has none, and no "tag" key is written.
  void beginNode(const char* type, const std::string& name, int tag = -1) {
    _out.StartObject();
    key("type");
    _out.String(type);
    key("name");
    _out.String(name.c_str());
    if (tag >= 0) {
      key("tag");
      _out.Int(tag);
    }
  }
  void image(const std::string& path) {
    key("image");
    _out.String(path.c_str());
  }
  // Positions are kept to half units, so a centre such as 140.5 survives exactly.
  void position(eng::Vec2 p) {
    key("position");
    _out.StartArray();
    _out.Double(rounded(p.x, 0.5f));
    _out.Double(rounded(p.y, 0.5f));
    _out.EndArray();
  }
  // Keeps three decimals, the same precision to which layoutTrayGroup cuts the tray scale, so the
  // value checked is the value stored.
  void number(const char* name, double value) {
    key(name);
    _out.Double(std::round(value * 1000.0) / 1000.0);
  }
  void integer(const char* name, int value) {
    key(name);
    _out.Int(value);
  }
  void boolean(const char* name, bool value) {
    key(name);
    _out.Bool(value);
  }
  void beginChildren() {
    key("children");
    _out.StartArray();
  }
  void endChildren() { _out.EndArray(); }
  void endNode() { _out.EndObject(); }
  void key(const char* name) { _out.Key(name); }
  rapidjson::PrettyWriter<rapidjson::StringBuffer>& raw() { return _out; }
  std::string text() const { return std::string(_buffer.GetString(), _buffer.GetSize()) + "\n"; }

 private:
  // The buffer must stay declared before the writer: members are built in this order, and the
  // writer is given the buffer in the constructor.
  rapidjson::StringBuffer _buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> _out;
};

void writeTray(DocumentWriter& doc, const std::string& root, const TrayGeometry& tray) {
  // The picture is read for its height alone, since a sprite is placed by its centre. With a
  // height of 400 and the default tray the centre is at 290 + 10 - 200 = 100, which puts the top
  // edge at 300, 10 units inside the vehicle's band.
  const Image back = readPng(root + "/Shadow/2.png");
  // The back's top edge meets the vehicle's band; it reaches down past the
  // bottom of the tallest screens.
  doc.beginNode("sprite", "BG_CHOOSE");
  doc.image("Shadow/2.png");
  doc.position({kScreenWidth / 2, tray.vehicleBottom + 10 - back.height / 2.f});
  doc.integer("zOrder", -5);
  doc.beginChildren();
  // The four bolts sit in the back's corners, clear of the table, high
  // enough to show on the shortest screens.
  const float inset = 48.f;
  const float w = static_cast<float>(back.width);
  const float h = static_cast<float>(back.height);
  // Children are placed in the back's own space, measured from its lower left corner with y up, so
  // the bolts follow the size of the picture.
  const eng::Vec2 bolts[4] = {{inset, h - inset}, {w - inset, h - inset}, {inset, h - 170.f}, {w - inset, h - 170.f}};
  for (int i = 0; i < 4; ++i) {
    // The tags 76 to 79 are repeated in puzzleManifest; change both together.
    doc.beginNode("sprite", "decoration_" + std::to_string(i + 1), 76 + i);
    doc.image("Shadow/4.png");
    doc.position(bolts[i]);
    doc.endNode();
  }
  doc.endChildren();
  doc.endNode();

  doc.beginNode("sprite", "CHOOSE_TABLE");
  doc.image("Shadow/1.png");
  doc.position({kScreenWidth / 2, tray.y});
  doc.integer("zOrder", -4);
  doc.endNode();
}

// Lists what the finished document must contain. For three pieces the loop adds the tags 1, 111,
// 2, 112, 3 and 113, matching the numbers buildPuzzle hands out.
SceneManifest puzzleManifest(int pieceCount) {
  SceneManifest manifest;
  manifest.nodes = {"BG_CHOOSE", "CHOOSE_TABLE", "Vehicle_Shadow", "SpritePar"};
  manifest.types = {{"BG_CHOOSE", "sprite"}, {"CHOOSE_TABLE", "sprite"}};
  for (int i = 0; i < pieceCount; ++i) {
    manifest.tags[""].push_back(1 + i);
    manifest.tags[""].push_back(kOutlineTagBase + i);
  }
  manifest.tags["BG_CHOOSE"] = {76, 77, 78, 79};
  return manifest;
}

}  // namespace

void buildPuzzle(const PuzzleSource& source, const std::string& assetRoot, const TrayGeometry& tray) {
  const SilhouetteStyle outlineStyle;
  const Image vehicle = drawPuzzleVehicle(source);
  // The vector must not grow or be reordered after this, because byId below keeps pointers to its
  // elements.
  std::vector<Piece> pieces = cutPieces(source, outlineStyle, vehicle);
  checkSizes(source, pieces, tray);
  checkStacking(source, pieces);
  checkTwins(source, pieces);

  std::map<std::string, const Piece*> byId;
  for (const Piece& piece : pieces) byId[piece.id] = &piece;

  const std::string folder = pictureFolder(source);
  for (const Piece& piece : pieces) {
    // The pictures are written before the asset root is indexed for the document check at the end,
    // as the document refers to them by path.
    writePng(piece.picture, assetRoot + "/" + folder + piece.id + ".png");
    writePng(silhouetteOf(piece.picture, outlineStyle), assetRoot + "/" + folder + piece.id + "_sd.png");
  }
  PixelBox ghostBox;
  // This call also fills ghostBox, which the node below needs for its position.
  writePng(vehicleGhost(vehicle, ghostBox), assetRoot + "/" + folder + "shadow.png");

  DocumentWriter doc;
  doc.raw().StartObject();
  doc.key("format");
  doc.raw().String("tinygarage-scene");
  doc.integer("version", 1);
  doc.key("root");
  doc.beginNode("node", "Root_Node");
  doc.key("size");
  doc.raw().StartArray();
  doc.raw().Double(kScreenWidth);
  doc.raw().Double(kScreenHeight);
  doc.raw().EndArray();
  doc.beginChildren();

  writeTray(doc, assetRoot, tray);

  const eng::Rect ghost = rootRect(ghostBox, 0);
  doc.beginNode("sprite", "Vehicle_Shadow");
  doc.image(folder + "shadow.png");
  doc.position(ghost.center());
  doc.integer("zOrder", -3);
  doc.endNode();

  doc.beginNode("node", "SpritePar");
  // The smoke point is given with y down from the top of the screen, so it is flipped like the
  // boxes.
  doc.position({source.smokeX, kScreenHeight - source.smokeY});
  doc.integer("zOrder", 20);
  doc.endNode();

  const std::vector<std::string> order = source.trayOrder();
  for (size_t i = 0; i < order.size(); ++i) {
    const Piece& piece = *byId.at(order[i]);
    doc.beginNode("sprite", piece.name, kOutlineTagBase + static_cast<int>(i));
    doc.image(folder + piece.id + "_sd.png");
    // The outline picture is larger than the piece by its padding, but both share one centre, so a
    // piece placed here covers its outline evenly.
    doc.position(piece.outline.center());
    doc.endNode();
  }

  // Runs on across the groups without restarting, which keeps the piece tags unique in the whole
  // document.
  size_t index = 0;
  for (size_t group = 0; group < source.groups.size(); ++group) {
    std::vector<eng::Size> sizes;
    // The full assembled sizes go in; layoutTrayGroup works out the shrinking itself.
    for (const std::string& id : source.groups[group]) sizes.push_back(byId.at(id)->assembled.size);
    const std::vector<TrayPlace> places = layoutTrayGroup(sizes, static_cast<int>(group), tray);
    for (size_t k = 0; k < places.size(); ++k, ++index) {
      const Piece& piece = *byId.at(source.groups[group][k]);
      // The test uses the place where the piece lies while offered, not the document's place, so
      // later groups are tested as if it were their turn. With the default tray, a piece 240 units
      // high when held reaches y 190 + 120 = 310 and can meet an outline that starts at 290.
      const eng::Rect held = heldRect(places[k], piece.assembled.size, source.heldScale);
      // Looks at all pieces of that name, the piece itself and those of other groups included,
      // since any of their outlines could accept it.
      const bool touchesAnOutlineOfItsName = std::any_of(pieces.begin(), pieces.end(), [&](const Piece& other) {
        return other.name == piece.name && held.intersectsRect(other.outline);
      });
      if (touchesAnOutlineOfItsName) {
        throw BuildError(source.jsonPath, "piece \"" + piece.id +
                                             "\" touches an outline of its name while it lies in the tray; a tap would "
                                             "place it (make it smaller or keep it higher in the drawing)");
      }
      doc.beginNode("sprite", piece.name, 1 + static_cast<int>(index));
      doc.image(folder + piece.id + ".png");
      doc.position(places[k].document);
      doc.number("scale", places[k].scale);
      doc.integer("zOrder", piece.zOrder);
      doc.endNode();
    }
  }

  doc.endChildren();
  doc.endNode();
  doc.raw().EndObject();

  const std::string documentPath = "res/CSB_Puzzle/" + source.vehicle + ".csb";
  const std::string text = doc.text();
  // The check comes before the write, so a document that fails it does not replace the one on
  // disk.
  checkSceneDocument(text, documentPath, indexAssetRoot(assetRoot), puzzleManifest(static_cast<int>(order.size())));
  writeTextFile(assetRoot + "/" + documentPath, text);
}

}  // namespace assetc
