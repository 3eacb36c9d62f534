#pragma once
// PdfCanvas: the canvas of the players on a page of our own PDF writer.
//
// It draws in the device pixels of a virtual printer (`dpi` dots an inch,
// y down from the top of the page): the page's content starts with the one
// transform from those pixels to the page's points, so everything the
// interpreters hand over goes out as it comes. Text stays text: each glyph
// is drawn from the embedded font under the glyph id that names its
// character. State that is already in force is not written again.
//
// A PDF cannot AND or XOR: a bitmap drawn with such an operation is replaced
// by a patch of the page as a raster device shows it (the `rasterPrefix`
// hook, as on the toolkit's vector devices), or without the hook by the
// bitmap with the pixels left out that leave white paper unchanged.
#include <QImage>
#include <QRect>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/pdf/pdf_document.h"
#include "platform/player/canvas.h"
#include "platform/player/canvas_support.h"
#include "platform/player/font_book.h"

namespace kumi::platform::player {

class PdfCanvas final : public Canvas {
 public:
  using RasterPrefix = std::function<QImage(const QRect& deviceRect, size_t lastRecord)>;

  // Draws into the page `document` has begun, `heightPt` points high.
  PdfCanvas(pdf::PdfDocument& document, FontBook& fonts, double dpi, double heightPt);
  ~PdfCanvas() override;  // closes what the content opened
  PdfCanvas(const PdfCanvas&) = delete;
  PdfCanvas& operator=(const PdfCanvas&) = delete;

  void setRasterPrefix(RasterPrefix hook) { rasterPrefix_ = std::move(hook); }

  void fill(const Path& devicePath, const FillStyle& style) override;
  void stroke(const Path& devicePath, const StrokeStyle& style) override;
  void setPixel(PointD device, ColorRef color) override;
  void drawImage(const RgbaImage& image, const Affine& toDevice, double srcX, double srcY,
                 double srcW, double srcH, uint32_t rasterOp) override;
  void drawText(const TextRun& run) override;
  Path textOutline(const TextRun& run) override;
  double textWidth(const TextRun& run) override;
  void clip(const Path& devicePath, RegionMode mode, bool winding) override;
  void resetClip() override;
  void offsetClip(double dx, double dy) override;
  void saveClip() override;
  void restoreClip(int levels) override;
  void beginRecord(size_t index) override { record_ = index; }

 private:
  void path(const Path& p);
  void qtPath(const QPainterPath& p);
  void point(double x, double y);
  void num(double v, int decimals = 2);
  void fillColor(ColorRef c);
  void strokeColor(ColorRef c);
  void flushClip();
  void forgetState();
  std::string hatchPattern(const FillStyle& style);
  // A tiling pattern of an image's pixels, one a device pixel.
  std::string cellPattern(const RgbaImage& cell, bool alpha);
  void placeImage(const std::string& name, int width, int height, const Affine& toDevice,
                  const std::optional<Path>& clipTo);

  pdf::PdfDocument& doc_;
  std::string& out_;
  FontBook& fonts_;
  double scale_;     // points a device pixel
  double heightPt_;  // the page's height: device pixels count down from its top
  RasterPrefix rasterPrefix_;
  size_t record_ = 0;

  ClipRegion clip_;
  bool clipDirty_ = false;
  bool clipOpen_ = false;  // a "q" holding the clip is open

  // The graphics state in force; nullopt: unknown (after a restore).
  std::optional<ColorRef> fill_, stroke_;
  std::optional<double> lineWidth_, miter_;
  std::optional<int> cap_, join_, render_;
  std::optional<std::string> dash_;

  std::map<std::tuple<int, ColorRef, bool, ColorRef>, std::string> hatches_;
  std::vector<GlyphSlot> slots_;
  std::vector<quint32> glyphs_;
};

}  // namespace kumi::platform::player
