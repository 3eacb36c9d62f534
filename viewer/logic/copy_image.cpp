/*
 * Turns a percentage text into a zoom factor held between 0.1 and 4, and works out the image
 * window's image and outer size from that factor and the frame's margins. It also gives the
 * image's new top-left after a drag and the bitmap path that sits beside a page metafile. The
 * functions keep no state and do not depend on each other, so they can be called in any order.
 */
#include "viewer/logic/copy_image.h"

#include <algorithm>
#include <cmath>

#include "viewer/logic/page_names.h"

namespace kumi::viewer {

double imageFactor(std::string_view percentText) {
  // The text is read leniently, so "150%" gives 1.5 and "5" gives 0.05, which is raised to 0.1. An
  // empty box, "0" or a text without digits reads as 0, which means 1.
  const double f = leadingNumber(percentText) / 100;
  if (f == 0) return 1;
  if (f < 0.1) return 0.1;
  if (f > 4) return 4;
  return f;
}

SizeD imageWindowMargins(SizeD frame) {
  // The outer size's spare room around the designed image is kept, so a frame of 0 leaves only the
  // client's own room.
  return {kImageWindowClient.width + frame.width - kImageDesigned.width,
          kImageWindowClient.height + frame.height - kImageDesigned.height};
}

ImageWindowLayout layoutImageWindow(SizeD natural, double factor, SizeD margins) {
  ImageWindowLayout l;
  l.image = natural;
  if (factor != 1) {
    l.image.height *= factor;
    l.image.width *= factor;
  }
  // The size is rounded before it is clamped, so a value in range is already whole twips; anything
  // above the maximum height becomes 8550.
  l.window.height = std::clamp(std::round(l.image.height + margins.height), kImageWindowMinHeight,
                               kImageWindowMaxHeight);
  l.window.width = std::clamp(std::round(l.image.width + margins.width), kImageWindowMinWidth,
                              kImageWindowMaxWidth);
  return l;
}

DragStart dragStartAt(PointD insideImage) {
  auto whole = [](double v) {
    const double r = std::round(v);
    // The value is clamped before the cast because converting an out-of-range double to int32_t is
    // undefined behaviour.
    return static_cast<int32_t>(std::clamp(r, -2147483648.0, 2147483647.0));
  };
  return {whole(insideImage.x), whole(insideImage.y)};
}

PointD dropOnBackground(PointD pointer, DragStart start) {
  // A grab at (100, 50) with the pointer at (700, 400) puts the top-left at (600, 350).
  return {pointer.x - start.x, pointer.y - start.y};
}

PointD dropOnImage(PointD imageTopLeft, PointD insideImage, DragStart start) {
  // The pointer's place inside the image is moved into window coordinates by adding the image's
  // top-left.
  return {imageTopLeft.x + insideImage.x - start.x, imageTopLeft.y + insideImage.y - start.y};
}

std::optional<std::string> bitmapPathFor(std::string_view metafilePath) {
  // Either separator: the stored shape of a path may use the backslash.
  const size_t slash = metafilePath.find_last_of("/\\");
  // The name starts after the last separator, so "a.b/0003.emf" gives "a.b/0003.bmp" and
  // "x.tar.emf" cuts at its first dot, giving "x.bmp".
  const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const size_t dot = metafilePath.find('.', nameStart);
  if (dot == std::string_view::npos) return std::nullopt;
  return std::string(metafilePath.substr(0, dot)) + ".bmp";
}

}  // namespace kumi::viewer
