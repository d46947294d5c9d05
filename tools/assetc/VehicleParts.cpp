/*
 * Turns one vehicle drawing into an atlas of its parts and a JSON file of their positions. A
 * single loop over the parts draws each one, writes its JSON entry and queues its picture for
 * packing, so both outputs cover the same parts. The texture, plist and JSON are written only
 * after every part is drawn and the atlas is packed, so an error before that leaves no new output.
 */
#include "assetc/VehicleParts.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <filesystem>

#include "assetc/AtlasPacker.h"
#include "assetc/AtlasPlist.h"
#include "assetc/BuildError.h"
#include "assetc/OutputFile.h"
#include "assetc/PngFile.h"
#include "assetc/PuzzlePicture.h"
#include "assetc/VehicleDrawing.h"

namespace assetc {

void buildVehicleParts(const std::string& drawingPath, const std::string& assetRoot) {
  const VehicleDrawing drawing(drawingPath);
  if (drawing.parts().empty()) throw BuildError(drawingPath, "a library vehicle has its parts as groups with ids");
  const std::string name = std::filesystem::path(drawingPath).stem().string();

  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> out(buffer);
  out.SetIndent(' ', 1);
  out.StartObject();
  out.Key("width");
  out.Double(drawing.width());
  out.Key("height");
  out.Double(drawing.height());
  out.Key("parts");
  out.StartObject();
  std::vector<AtlasInput> inputs;
  for (const std::string& part : drawing.parts()) {
    Image picture = drawing.drawPart(part, drawingPath);
    const PixelBox box = visibleBox(picture);
    if (box.empty()) continue;  // off the canvas, drawn for the puzzle only (the train's wagons)
    out.Key(part.c_str());
    out.StartObject();
    out.Key("x");
    // Parts are drawn at scale 1, so pixels equal drawing units. A box at x = 83 with width 94 has
    // its centre at 130.
    out.Double(box.x + box.width / 2.0);
    out.Key("y");
    // Image rows count downwards and the output counts upwards: in a picture 300 high, a box at y
    // = 185 with height 94 has its centre at 232, written as 68.
    out.Double(picture.height - (box.y + box.height / 2.0));
    out.Key("width");
    out.Int(box.width);
    out.Key("height");
    out.Int(box.height);
    out.EndObject();
    // The picture is moved from here, so its height has to be read before this.
    inputs.push_back(AtlasInput{name + "_" + part + ".png", std::move(picture)});
  }
  out.EndObject();
  out.EndObject();
  if (inputs.empty()) throw BuildError(drawingPath, "no part of the drawing shows on its canvas");

  const Atlas atlas = packAtlas(inputs, drawingPath);
  const std::string base = assetRoot + "/Vehicles/" + name;
  writePng(atlas.texture, base + ".png");
  writeTextFile(base + ".plist", atlasPlistText(atlas, name + ".png"));
  writeTextFile(base + ".json", std::string(buffer.GetString(), buffer.GetSize()) + "\n");
}

}  // namespace assetc
