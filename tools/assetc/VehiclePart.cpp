/*
 * Reads a JSON request for one group of a vehicle drawing and produces that group as a cropped
 * picture. Without a slide the drawing's text goes straight to the rasteriser. With one,
 * slideGroup first edits the SVG as plain text, replacing the nested group by two shifted copies
 * under a fixed clip. The edit relies on string searches, so it expects ids in double quotes and
 * group tags that begin with "<g ".
 */
#include "assetc/VehiclePart.h"

#include <filesystem>

#include "assetc/BuildError.h"
#include "assetc/JsonFile.h"
#include "assetc/OutputFile.h"
#include "assetc/PuzzlePicture.h"
#include "assetc/SvgRasteriser.h"

namespace assetc {

VehiclePartSource readVehiclePartSource(const std::string& path) {
  const rapidjson::Document json = readJsonFile(path);
  VehiclePartSource part;
  part.vehiclePath = requireString(json, "vehicle", path);
  part.group = requireString(json, "group", path);
  part.scale = numberOr(json, "scale", 1.0, path);
  // Written as a negated range so that NaN is refused as well.
  if (!(part.scale > 0 && part.scale <= 8)) throw BuildError(path, "\"scale\" must be above 0 and at most 8");
  if (json.HasMember("slide")) {
    const rapidjson::Value& slide = json["slide"];
    if (!slide.IsObject()) throw BuildError(path, "\"slide\" must be an object");
    VehiclePartSlide moved;
    moved.group = requireString(slide, "group", path);
    moved.inside = requireString(slide, "inside", path);
    // `by` may be zero or negative; only `every` has to be positive.
    moved.by = numberOr(slide, "by", 0.0, path);
    moved.every = numberOr(slide, "every", 0.0, path);
    if (!(moved.every > 0)) throw BuildError(path, "\"slide\" needs \"every\" above 0");
    part.slide = moved;
  }
  return part;
}

namespace {

// Where the element with this id starts ('<') and ends (past its closing
// tag); npos when it is not a group of the text.
std::pair<size_t, size_t> groupSpan(const std::string& svg, const std::string& id) {
  const size_t at = svg.find("id=\"" + id + "\"");
  if (at == std::string::npos) return {std::string::npos, std::string::npos};
  const size_t open = svg.rfind('<', at);
  if (open == std::string::npos || svg.compare(open, 3, "<g ") != 0) return {std::string::npos, std::string::npos};
  // Counts group tags from just after the opening one until the depth is back to 0. For an outer
  // group holding one nested group the depth runs 1, 2, 1, 0, and the cursor ends past the outer
  // closing tag. Running out of closing tags reports the group as not found.
  size_t depth = 1, cursor = svg.find('>', at) + 1;
  while (depth > 0) {
    const size_t nextOpen = svg.find("<g", cursor), nextClose = svg.find("</g>", cursor);
    if (nextClose == std::string::npos) return {std::string::npos, std::string::npos};
    if (nextOpen != std::string::npos && nextOpen < nextClose) {
      ++depth;
      cursor = nextOpen + 2;
    } else {
      --depth;
      cursor = nextClose + 4;
    }
  }
  return {open, cursor};
}

}  // namespace

std::string slideGroup(const std::string& svg, const VehiclePartSlide& slide, const std::string& drawing) {
  const auto [open, end] = groupSpan(svg, slide.group);
  if (open == std::string::npos) throw BuildError(drawing, "no group with the id \"" + slide.group + "\" to slide");
  if (svg.find("id=\"" + slide.inside + "\"") == std::string::npos)
    throw BuildError(drawing, "no element with the id \"" + slide.inside + "\" to slide inside");
  const size_t contentStart = svg.find('>', open) + 1;
  const size_t contentEnd = end - std::string("</g>").size();
  const std::string content = svg.substr(contentStart, contentEnd - contentStart);
  // The content is written twice below, so an id in it would no longer be unique.
  if (content.find("id=") != std::string::npos)
    throw BuildError(drawing, "the group \"" + slide.group + "\" holds ids and cannot be repeated");
  const std::string clipId = "assetc-slide-" + slide.group;
  auto copyAt = [&content](double x) { return "<g transform=\"translate(" + std::to_string(x) + " 0)\">" + content + "</g>"; };
  // With by = 23.3 and every = 70 the copies sit at -46.7 and 23.3, so the left one fills in what
  // the right one leaves behind. The clip is on the outer group and the shifts on the inner ones,
  // so the clip stays still while the content moves. The outer group keeps its id and can still be
  // found.
  const std::string slid = "<g id=\"" + slide.group + "\" clip-path=\"url(#" + clipId + ")\">" +
                           copyAt(slide.by - slide.every) + copyAt(slide.by) + "</g>";
  // `open` and `end` are offsets into the original text, so the splice is done before the clip
  // definition is inserted and moves everything after it.
  std::string text = svg.substr(0, open) + slid + svg.substr(end);
  const size_t svgOpen = text.find("<svg");
  const size_t svgOpenEnd = svgOpen == std::string::npos ? std::string::npos : text.find('>', svgOpen);
  if (svgOpenEnd == std::string::npos) throw BuildError(drawing, "no <svg> element");
  // The clip refers to the shape through <use>, so it follows whatever outline the drawing gives
  // that element.
  text.insert(svgOpenEnd + 1,
              "<defs><clipPath id=\"" + clipId + "\"><use href=\"#" + slide.inside + "\"/></clipPath></defs>");
  return text;
}

Image drawVehiclePart(const VehiclePartSource& part, const std::string& sourceRoot) {
  const std::string drawing = (std::filesystem::path(sourceRoot) / part.vehiclePath).string();
  std::string text = readTextFile(drawing);
  if (part.slide) text = slideGroup(text, *part.slide, drawing);
  // The group is drawn on the document's canvas, so anything outside it is lost, and a group lying
  // wholly outside ends in the error below.
  const Image whole = rasteriseSvgElement(text, part.group, drawing, part.scale);
  const PixelBox box = visibleBox(whole);
  if (box.empty()) throw BuildError(drawing, "the group \"" + part.group + "\" draws nothing");
  return cropImage(whole, box);
}

}  // namespace assetc
