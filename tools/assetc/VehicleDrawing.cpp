/*
 * Loads a vehicle drawing, checks its size and lists its groups with ids, then hands its SVG text
 * to the rasteriser. Leaving parts out works on a fresh parse of that text, so a VehicleDrawing
 * does not change after construction and can be drawn repeatedly with different exclusions. On top
 * of this, readPictureReference turns a JSON value into a request, and drawPictureReference loads
 * the drawing it names, draws it and trims it if asked. The loading is repeated for each reference
 * drawn.
 */
#include "assetc/VehicleDrawing.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <sstream>
#include <pugixml.hpp>

#include "assetc/BuildError.h"
#include "assetc/OutputFile.h"
#include "assetc/PuzzlePicture.h"
#include "assetc/SvgRasteriser.h"

namespace assetc {

namespace {

// Walks the tree depth first and appends to both vectors together, which keeps their indices
// matched. Elements that are not groups with an id are passed through: a group "b" inside a plain
// group inside "a" still gets "a" as its parent.
void collectParts(pugi::xml_node node, const std::string& parent, std::vector<std::string>& parts,
                  std::vector<std::string>& parents) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    std::string holder = parent;
    if (std::string(child.name()) == "g" && child.attribute("id")) {
      parts.emplace_back(child.attribute("id").value());
      parents.push_back(parent);
      // A copy, because the recursion grows `parts` and may move its strings.
      holder = parts.back();
    }
    collectParts(child, holder, parts, parents);
  }
}

// Searches the descendants of `within`, not the node itself, and returns a null node when nothing
// matches. Any element with the id counts, not just groups.
pugi::xml_node findById(pugi::xml_node within, const std::string& id) {
  return within.find_node([&id](pugi::xml_node node) { return node.attribute("id").value() == id; });
}

// The drawing's text with the parts `without` names removed from `within`
// ("" is the whole drawing); a part not inside it stops the build.
std::string textWithout(const std::string& text, const std::string& within, const std::vector<std::string>& without,
                        const std::string& path, const std::string& namedBy) {
  pugi::xml_document doc;
  // The result goes unchecked because the constructor has already parsed the same text.
  doc.load_string(text.c_str());
  const pugi::xml_node outer = within.empty() ? doc.child("svg") : findById(doc, within);
  // Parts are removed one after another from the same tree, so order matters when one listed part
  // holds another. Child before parent works; parent before child stops the build, because the
  // child is already gone when it is looked up.
  for (const std::string& left : without) {
    const pugi::xml_node inner = findById(outer, left);
    if (!inner) {
      throw BuildError(namedBy, "leaves out \"" + left + "\", which " +
                                    (within.empty() ? path + " does not have"
                                                    : "is not inside the part \"" + within + "\" of " + path));
    }
    inner.parent().remove_child(inner);
  }
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}

}  // namespace

VehicleDrawing::VehicleDrawing(const std::string& path) : _path(path), _text(readTextFile(path)) {
  pugi::xml_document doc;
  if (!doc.load_string(_text.c_str())) throw BuildError(path, "broken SVG");
  const pugi::xml_node svg = doc.child("svg");
  // A missing or non-numeric attribute reads as 0 and is refused by the size check below.
  _width = svg.attribute("width").as_double();
  _height = svg.attribute("height").as_double();
  if (_width <= 0 || _height <= 0) throw BuildError(path, "the SVG needs a width and a height in design units");
  // Consumers place the drawing by its own units, so one unit must be one design unit.
  if (pugi::xml_attribute viewBox = svg.attribute("viewBox")) {
    double x = -1, y = -1, w = 0, h = 0;
    // For a width of 460 and a height of 300 only "0 0 460 300" passes. "0 0 920 600" would make a
    // unit half a design unit, and a comma-separated box fails because sscanf stops at the first
    // comma.
    if (std::sscanf(viewBox.value(), "%lf %lf %lf %lf", &x, &y, &w, &h) != 4 || x != 0 || y != 0 || w != _width ||
        h != _height) {
      throw BuildError(path, "the viewBox must be \"0 0 width height\"");
    }
  }
  collectParts(svg, "", _parts, _parents);
  // Sorting brings equal names together, but it is done on a copy because _parts must keep
  // document order and stay matched with _parents. Unique names are what let a lookup by name find
  // the right parent.
  std::vector<std::string> sorted = _parts;
  std::sort(sorted.begin(), sorted.end());
  auto twice = std::adjacent_find(sorted.begin(), sorted.end());
  if (twice != sorted.end()) throw BuildError(path, "two parts are named \"" + *twice + "\"");
}

bool VehicleDrawing::hasPart(const std::string& part) const {
  return std::find(_parts.begin(), _parts.end(), part) != _parts.end();
}

// The part must exist, so callers with an unchecked name need hasPart or requirePart first. The
// returned reference lives as long as the drawing.
const std::string& VehicleDrawing::parentOf(const std::string& part) const {
  const auto found = std::find(_parts.begin(), _parts.end(), part);
  assert(found != _parts.end() && "parentOf: not a part of the drawing");
  return _parents[static_cast<size_t>(found - _parts.begin())];
}

void VehicleDrawing::requirePart(const std::string& part, const std::string& namedBy) const {
  if (!hasPart(part)) throw BuildError(namedBy, "names the part \"" + part + "\", which " + _path + " does not have");
}

Image VehicleDrawing::draw(const std::string& namedBy, const std::vector<std::string>& without) const {
  if (without.empty()) return rasteriseSvgText(_text, _path);
  return rasteriseSvgText(textWithout(_text, "", without, _path, namedBy), _path);
}

Image VehicleDrawing::drawPart(const std::string& part, const std::string& namedBy,
                               const std::vector<std::string>& without) const {
  // Must come first: textWithout relies on the outer part being in the drawing.
  requirePart(part, namedBy);
  if (without.empty()) return rasteriseSvgElement(_text, part, _path);
  return rasteriseSvgElement(textWithout(_text, part, without, _path, namedBy), part, _path);
}

PictureReference readPictureReference(const rapidjson::Value& value, const std::string& file) {
  PictureReference reference;
  std::string written;
  if (value.IsString()) {
    written = value.GetString();
    const size_t hash = written.find('#');
    // In "vehicles/Car.svg#body" the # is at 16, so the path is the first 16 characters and the
    // part is "body". Without a #, npos makes substr take the whole string.
    reference.svgPath = written.substr(0, hash);
    if (hash != std::string::npos) reference.part = written.substr(hash + 1);
  } else if (value.IsObject() && value.HasMember("picture") && value["picture"].IsString()) {
    reference.svgPath = value["picture"].GetString();
    if (value.HasMember("part")) {
      if (!value["part"].IsString()) throw BuildError(file, "a picture's \"part\" is a group id");
      reference.part = value["part"].GetString();
    }
    if (value.HasMember("without")) {
      const rapidjson::Value& without = value["without"];
      if (!without.IsArray()) throw BuildError(file, "a picture's \"without\" is a list of group ids");
      for (const rapidjson::Value& id : without.GetArray()) {
        if (!id.IsString()) throw BuildError(file, "a picture's \"without\" is a list of group ids");
        reference.without.emplace_back(id.GetString());
      }
    }
    if (value.HasMember("trim")) {
      if (!value["trim"].IsBool()) throw BuildError(file, "a picture's \"trim\" is true or false");
      reference.trim = value["trim"].GetBool();
    }
  } else {
    throw BuildError(file, "a picture is \"path.svg\", \"path.svg#part\" or { \"picture\": ..., \"part\": ... }");
  }
  // A trailing # would leave the part empty, which means the whole drawing, so it is refused as a
  // likely slip. The path test comes first and keeps back() from being called on an empty string.
  if (reference.svgPath.empty() || (value.IsString() && written.back() == '#')) {
    throw BuildError(file, "a picture names an SVG file and, after #, one of its parts");
  }
  return reference;
}

Image drawPictureReference(const PictureReference& reference, const std::string& sourceRoot,
                           const std::string& namedBy) {
  const VehicleDrawing drawing(sourceRoot + "/" + reference.svgPath);
  Image picture =
      reference.part.empty() ? drawing.draw(namedBy, reference.without)
                             : drawing.drawPart(reference.part, namedBy, reference.without);
  // Untrimmed pictures keep the full canvas, so several parts of one drawing still line up.
  if (!reference.trim) return picture;
  const PixelBox box = visibleBox(picture);
  if (box.empty()) throw BuildError(namedBy, "the part \"" + reference.part + "\" of " + reference.svgPath + " draws nothing");
  return cropImage(picture, box);
}

}  // namespace assetc
