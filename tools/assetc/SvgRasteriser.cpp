/*
 * Parses SVG text with librsvg, draws it through cairo onto an ARGB32 surface and copies that
 * surface into an Image. The public functions are thin wrappers around rasterise and differ in
 * where the text comes from, whether one element or the document is drawn, and whether the canvas
 * is the document's or the element's own ink box. The librsvg handle, the cairo objects and the
 * GError are plain C resources, so rasterise releases what it holds by hand before each of its
 * throws. Parse, size, lookup, measuring and drawing errors leave as BuildError with the caller's
 * nameForErrors.
 */
#include "assetc/SvgRasteriser.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

#include "assetc/BuildError.h"
#include "assetc/OutputFile.h"

namespace assetc {

namespace {

// Cairo keeps premultiplied BGRA words; pictures are straight RGBA bytes.
Image imageFromSurface(cairo_surface_t* surface) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by the stride in bytes, because cairo may pad a row beyond width * 4. Each
    // pixel is read as a native-endian word, so the shifts below work on either byte order.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t argb = row[x];
      const unsigned a = argb >> 24;
      uint8_t* out = image.pixel(x, y);
      // A zero alpha would divide by zero below, so such a pixel keeps what the Image was
      // constructed with.
      if (a == 0) {
        continue;
      }
      // Adding a / 2 rounds to nearest: c = 64 at a = 128 gives (16320 + 64) / 128 = 128. A
      // premultiplied channel is at most a, so the result stays within 255.
      auto unpremultiply = [a](unsigned c) { return static_cast<uint8_t>((c * 255 + a / 2) / a); };
      out[0] = unpremultiply((argb >> 16) & 0xFF);
      out[1] = unpremultiply((argb >> 8) & 0xFF);
      out[2] = unpremultiply(argb & 0xFF);
      out[3] = static_cast<uint8_t>(a);
    }
  }
  return image;
}

}  // namespace

namespace {

// Draws the whole document (elementId empty) or one element of it. With
// `whole`, the picture is the element's own ink box (moved by whole pixels,
// so an element on the canvas draws as it would there), wherever the
// element lies, off the canvas too.
Image rasterise(const std::string& svg, const std::string& elementId, const std::string& nameForErrors, double scale,
                bool whole = false) {
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (!handle) {
    std::string reason = std::string("broken SVG: ") + (error ? error->message : "unknown parse error");
    if (error) g_error_free(error);
    throw BuildError(nameForErrors, reason);
  }
  gdouble width = 0;
  gdouble height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width <= 0 || height <= 0) {
    g_object_unref(handle);
    throw BuildError(nameForErrors, "the SVG needs a width and a height in design units");
  }
  // librsvg takes an element id in its fragment form, with the leading #.
  const std::string id = "#" + elementId;
  if (!elementId.empty() && !rsvg_handle_has_sub(handle, id.c_str())) {
    g_object_unref(handle);
    throw BuildError(nameForErrors, "has no element with the id \"" + elementId + "\"");
  }
  // The canvas is rounded up so a fractional edge is not cut off (100.5 becomes 101 pixels), while
  // the viewport keeps the exact size so the drawing is not stretched.
  int pixelWidth = static_cast<int>(std::ceil(width * scale));
  int pixelHeight = static_cast<int>(std::ceil(height * scale));
  RsvgRectangle viewport{0, 0, width * scale, height * scale};
  if (whole) {
    RsvgRectangle ink{}, logical{};
    if (!rsvg_handle_get_geometry_for_layer(handle, id.c_str(), &viewport, &ink, &logical, &error)) {
      std::string reason = std::string("cannot measure \"") + elementId + "\": " + (error ? error->message : "unknown");
      if (error) g_error_free(error);
      g_object_unref(handle);
      throw BuildError(nameForErrors, reason);
    }
    // Only the whole-pixel part of the offset is removed. Ink from x = -12.3 with width 20 gives
    // left = -13 and a viewport shift of 13, so the ink starts at 0.7 with its antialiasing
    // unchanged; the width becomes ceil(20.7) + 1 = 22.
    const double left = std::floor(ink.x), top = std::floor(ink.y);
    pixelWidth = std::max(1, static_cast<int>(std::ceil(ink.x + ink.width - left)) + 1);
    pixelHeight = std::max(1, static_cast<int>(std::ceil(ink.y + ink.height - top)) + 1);
    viewport.x = -left;
    viewport.y = -top;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
  cairo_t* cr = cairo_create(surface);
  const bool drawn = elementId.empty() ? rsvg_handle_render_document(handle, cr, &viewport, &error)
                                       : rsvg_handle_render_layer(handle, cr, id.c_str(), &viewport, &error);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!drawn) {
    cairo_surface_destroy(surface);
    std::string reason = std::string("SVG fails to draw: ") + (error ? error->message : "unknown error");
    if (error) g_error_free(error);
    throw BuildError(nameForErrors, reason);
  }
  // Cairo requires a flush before its pixel memory is read directly. The surface must live until
  // the copy is done, since the data pointer belongs to it.
  cairo_surface_flush(surface);
  Image image = imageFromSurface(surface);
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace

Image rasteriseSvgText(const std::string& svg, const std::string& nameForErrors, double scale) {
  return rasterise(svg, "", nameForErrors, scale);
}

// An empty elementId selects the whole document here rather than failing.
Image rasteriseSvgElement(const std::string& svg, const std::string& elementId, const std::string& nameForErrors,
                          double scale) {
  return rasterise(svg, elementId, nameForErrors, scale);
}

// The offset of the ink box is not returned, so the result alone does not tell where the element
// lay.
Image rasteriseSvgElementWhole(const std::string& svg, const std::string& elementId, const std::string& nameForErrors,
                               double scale) {
  return rasterise(svg, elementId, nameForErrors, scale, true);
}

Image rasteriseSvgFile(const std::string& path, double scale) {
  return rasteriseSvgText(readTextFile(path), path, scale);
}

}  // namespace assetc
