#pragma once
// The copy window's and the image window's arithmetic, without windows: the
// percentage of "イメージ", the image window's size and its limits, where a
// dragged image lands, and the name a saved bitmap gets.
//
// Sizes and positions are twips (1440 an inch), as both windows are laid
// out; the windows convert with the screen's twips per pixel.
#include <optional>
#include <string>
#include <string_view>

#include "viewer/logic/preview_layout.h"

namespace kumi::viewer {

// What both windows write into their status label or show in a box.
inline constexpr std::string_view kClipboardWritten = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞに書き込みました。";
inline constexpr std::string_view kClipboardRefused = "このﾃﾞｰﾀはｸﾘｯﾌﾟﾎﾞｰﾄﾞに書き込みできません。";
inline constexpr std::string_view kClipboardRefusedCaption = "注意";
inline constexpr std::string_view kCopyWindowPrefix = "コピーイメージ ";
// The image window says 100% whatever the percentage was.
inline constexpr std::string_view kImageWindowCaption = "100%イメージ ";

// The factor of a percentage text: LeadingNumber / 100; 0 (an empty box,
// a text without digits) is 1, below 0.1 is 0.1, above 4 is 4.
double imageFactor(std::string_view percentText);

// The image window as designed: its client area and the image inside it.
inline constexpr SizeD kImageWindowClient{4950, 4830};
inline constexpr RectD kImageDesigned{240, 420, 4395, 3735};
// The limits of the image window's outer size.
inline constexpr double kImageWindowMinWidth = 3615, kImageWindowMaxWidth = 11900;
inline constexpr double kImageWindowMinHeight = 2535, kImageWindowMaxHeight = 8550;
// Where a click on the image window's background puts the image.
inline constexpr double kBackgroundClickLeft = 660, kBackgroundClickTop = 600;

// The margins the window keeps around the image: the designed outer size
// (client plus the frame's `frame` width and height) less the designed image.
SizeD imageWindowMargins(SizeD frame);

struct ImageWindowLayout {
  SizeD image;   // the image at the factor
  SizeD window;  // the window's outer size, whole twips within the limits
};

// The image (the picture's natural size times the factor) and the window
// around it: image plus margin, rounded, then held within the limits.
ImageWindowLayout layoutImageWindow(SizeD natural, double factor, SizeD margins);

struct PointD {
  double x = 0;
  double y = 0;
  bool operator==(const PointD&) const = default;
};

// The point where a drag took the image, inside it, rounded to whole
// twips. Kept in 32 bits: an image four times the size of a sheet is wider
// than 16 bits of twips, and a grab beyond that must still land where it was
// taken.
struct DragStart {
  int32_t x = 0;
  int32_t y = 0;
};
DragStart dragStartAt(PointD insideImage);

// The image's new top-left when dropped on the window's background at
// `pointer` (window coordinates), and when dropped on the image itself at
// `insideImage`: either way the grabbed point ends under the pointer.
PointD dropOnBackground(PointD pointer, DragStart start);
PointD dropOnImage(PointD imageTopLeft, PointD insideImage, DragStart start);

// The bitmap beside a metafile: its path up to the first "." of the file's
// own name, then ".bmp" (0003.emf -> 0003.bmp). Folders that contain a dot
// are kept whole. nullopt when the file's name has no dot.
std::optional<std::string> bitmapPathFor(std::string_view metafilePath);
inline constexpr std::string_view kNoExtensionText = "ファイル名に拡張子がないため、ビットマップの名前を決められません。";

}  // namespace kumi::viewer
