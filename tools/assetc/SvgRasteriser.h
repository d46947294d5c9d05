#pragma once
// Draws an SVG file into a picture. One SVG unit is one design unit; scale
// 1.0 gives the picture at the design resolution.

#include <string>

#include "assetc/Image.h"

namespace assetc {

// Throws BuildError naming the file when the SVG cannot be parsed, has no
// size, or fails to draw.
Image rasteriseSvgFile(const std::string& path, double scale = 1.0);
Image rasteriseSvgText(const std::string& svg, const std::string& nameForErrors, double scale = 1.0);
// Draws only the element with this id, where the whole document would draw
// it, on a picture of the document's size (times `scale`).
Image rasteriseSvgElement(const std::string& svg, const std::string& elementId, const std::string& nameForErrors,
                          double scale = 1.0);
// The same element on a picture as big as its ink, wherever it lies in the
// document (a part drawn off the canvas too); cut it to its visible pixels
// with cropImage.
Image rasteriseSvgElementWhole(const std::string& svg, const std::string& elementId, const std::string& nameForErrors,
                               double scale = 1.0);

}  // namespace assetc
