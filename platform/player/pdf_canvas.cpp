/*
 * Writes each drawing call as PDF page-content operators, in device pixels under one transform the
 * constructor opens and the destructor closes. Colours, pen settings and the text rendering mode
 * are cached in optional fields and written only when they change; after every `Q` those caches
 * are forgotten, because the restore brings back values the caches no longer match. Clip calls
 * only mark the clip dirty, and `flushClip` writes it just before the next mark is made. Bitmaps,
 * hatch cells and pattern cells become image objects of the document. Raster operations go through
 * the `rasterPrefix_` hook when it is set.
 */
#include "platform/player/pdf_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/player/text_layout.h"

namespace kumi::platform::player {
namespace {

// As on the toolkit's devices: past this extent a dashed line is drawn
// solid, and so is one whose dashes repeat within two pixels.
constexpr double kMaxDashedExtent = 2e5;
constexpr uint32_t kNotSrcCopy = 0x00330008;
// GDI emboldens a face without a bold by a 24th of its em.
constexpr double kEmboldenEm = 1.0 / 24;
// A glyph this far off the page is no part of it.
constexpr double kMaxGlyphOffset = 1e7;

// Scales one 8-bit channel to 0..1: 128 gives 0.50196, written as 0.502.
double channel(uint32_t v) { return (v & 0xFF) / 255.0; }

// Exact comparison is enough because both sides come from `rounded`.
bool sameLinear(const double (&a)[4], const double (&b)[4]) {
  for (int i = 0; i < 4; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// `decimals` indexes the table, so it must be 0 to 6. For example, rounded(1.23456, 2) is 1.23.
double rounded(double v, int decimals) {
  static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
  return std::round(v * kScale[decimals]) / kScale[decimals];
}

}  // namespace

// Device pixels are y down and PDF points are y up. With a dpi of 300 the scale is 0.24, and
// device y 0 lands at `heightPt`, the top of the page.
PdfCanvas::PdfCanvas(pdf::PdfDocument& document, FontBook& fonts, double dpi, double heightPt)
    : doc_(document), out_(document.content()), fonts_(fonts), scale_(72.0 / dpi), heightPt_(heightPt) {
  out_ += "q ";
  num(scale_, 6);
  out_ += "0 0 ";
  num(-scale_, 6);
  out_ += "0 ";
  num(heightPt, 3);
  out_ += "cm\n";
}

// The clip's own `q`, when open, sits inside the constructor's, so it is closed first.
PdfCanvas::~PdfCanvas() {
  if (clipOpen_) out_ += "Q\n";
  out_ += "Q\n";
}

void PdfCanvas::num(double v, int decimals) {
  pdf::appendNumber(out_, v, decimals);
  out_ += ' ';
}

void PdfCanvas::point(double x, double y) {
  num(x);
  num(y);
}

void PdfCanvas::path(const Path& p) {
  const auto& pts = p.points();
  size_t k = 0;
  for (Path::Op op : p.ops()) {
    switch (op) {
      case Path::Op::Move:
        // Each Move and Line takes one point; a Cubic takes its two control points and its end.
        point(pts[k].x, pts[k].y), ++k;
        out_ += "m\n";
        break;
      case Path::Op::Line:
        point(pts[k].x, pts[k].y), ++k;
        out_ += "l\n";
        break;
      case Path::Op::Cubic:
        for (int i = 0; i < 3; ++i) point(pts[k + size_t(i)].x, pts[k + size_t(i)].y);
        k += 3;
        out_ += "c\n";
        break;
      case Path::Op::Close: out_ += "h\n"; break;
    }
  }
}

void PdfCanvas::qtPath(const QPainterPath& q) {
  for (int i = 0; i < q.elementCount(); ++i) {
    const QPainterPath::Element e = q.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        point(e.x, e.y);
        out_ += "m\n";
        break;
      case QPainterPath::LineToElement:
        point(e.x, e.y);
        out_ += "l\n";
        break;
      case QPainterPath::CurveToElement:
        // A curve element is followed by its two data elements; a curve cut short is left out.
        if (i + 2 < q.elementCount()) {
          const auto c2 = q.elementAt(i + 1), end = q.elementAt(i + 2);
          point(e.x, e.y);
          point(c2.x, c2.y);
          point(end.x, end.y);
          out_ += "c\n";
          i += 2;
        }
        break;
      default: break;
    }
  }
}

void PdfCanvas::fillColor(ColorRef c) {
  if (fill_ == c) return;
  num(channel(redOf(c)), 4);
  num(channel(greenOf(c)), 4);
  num(channel(blueOf(c)), 4);
  out_ += "rg\n";
  fill_ = c;
}

void PdfCanvas::strokeColor(ColorRef c) {
  if (stroke_ == c) return;
  num(channel(redOf(c)), 4);
  num(channel(greenOf(c)), 4);
  num(channel(blueOf(c)), 4);
  out_ += "RG\n";
  stroke_ = c;
}

void PdfCanvas::forgetState() {
  fill_.reset();
  stroke_.reset();
  lineWidth_.reset();
  miter_.reset();
  cap_.reset();
  join_.reset();
  render_.reset();
  dash_.reset();
}

// A PDF clip can only shrink, so a changed clip pops the previous one with `Q` and pushes a fresh
// `q`. That pop also drops colours and pen settings, hence `forgetState`. Callers flush before
// they write any colour or pen operator, or the `Q` would undo it.
void PdfCanvas::flushClip() {
  if (!clipDirty_) return;
  clipDirty_ = false;
  if (clipOpen_) {
    out_ += "Q\n";
    clipOpen_ = false;
    forgetState();
  }
  const auto& clip = clip_.current();
  if (!clip) return;
  out_ += "q\n";
  if (clip->isEmpty()) {
    out_ += "0 0 0 0 re\n";  // a region with nothing in it hides everything
  } else {
    qtPath(*clip);
  }
  out_ += clip->fillRule() == Qt::WindingFill ? "W n\n" : "W* n\n";
  clipOpen_ = true;
}

std::string PdfCanvas::hatchPattern(const FillStyle& f) {
  // The background is part of the key only for opaque gaps, so transparent hatches that differ
  // only in background share one pattern.
  const auto key = std::make_tuple(int(f.hatch), f.color, f.opaqueGaps, f.opaqueGaps ? f.background : 0);
  if (auto it = hatches_.find(key); it != hatches_.end()) return it->second;
  RgbaImage cell;
  cell.width = cell.height = 8;
  const uint32_t gap = f.opaqueGaps ? 0xFF000000u | (redOf(f.background) << 16) |
                                          (greenOf(f.background) << 8) | blueOf(f.background)
                                    : 0;
  const uint32_t ink = 0xFF000000u | (redOf(f.color) << 16) | (greenOf(f.color) << 8) | blueOf(f.color);
  const auto& rows = hatchRows(f.hatch);
  for (int y = 0; y < 8; ++y) {
    // Each row is a bitmask read from its high bit: 0x80 is the leftmost pixel. Gap pixels are
    // either the opaque background or zero, which is transparent once the cell is given alpha.
    for (int x = 0; x < 8; ++x) cell.pixels.push_back((rows[y] & (0x80 >> x)) != 0 ? ink : gap);
  }
  const std::string name = cellPattern(cell, !f.opaqueGaps);
  hatches_.emplace(key, name);
  return name;
}

// Each call adds a new image and pattern to the document; only hatches are cached, by
// `hatchPattern`.
std::string PdfCanvas::cellPattern(const RgbaImage& cell, bool alpha) {
  // Pattern space is device pixel space, so cells start at the device
  // origin and are as many dots as the cell has pixels, drawn as pixels.
  const double matrix[6] = {scale_, 0, 0, -scale_, 0, heightPt_};
  const auto image = doc_.image(cell.width, cell.height, cell.pixels, alpha);
  const std::string w = std::to_string(cell.width), h = std::to_string(cell.height);
  // The content flips the image's unit square (w 0 0 -h 0 h), so the first row lands at the cell's
  // top in y-down device space.
  return doc_.tilingPattern(cell.width, cell.height, w + " 0 0 -" + h + " 0 " + h + " cm " + image.name + " Do\n",
                            matrix, "/XObject<<" + image.name + " " + std::to_string(image.object) + " 0 R>>");
}

void PdfCanvas::fill(const Path& devicePath, const FillStyle& style) {
  if (devicePath.empty()) return;
  switch (style.kind) {
    case FillStyle::Kind::None: return;
    case FillStyle::Kind::Solid:
      flushClip();
      fillColor(style.color);
      break;
    case FillStyle::Kind::Hatch: {
      const std::string pattern = hatchPattern(style);
      flushClip();
      out_ += "/Pattern cs " + pattern + " scn\n";
      // The fill colour space is now Pattern, so the cached colour is dropped; the next solid fill
      // must write `rg`, which sets the RGB colour space again.
      fill_.reset();
      break;
    }
    case FillStyle::Kind::Pattern: {
      // The pixel check keeps the image from reading past a buffer shorter than width times
      // height.
      if (!style.pattern || style.pattern->width <= 0 || style.pattern->height <= 0 ||
          style.pattern->pixels.size() < size_t(style.pattern->width) * size_t(style.pattern->height)) {
        return;
      }
      const std::string pattern = cellPattern(*style.pattern, false);
      flushClip();
      out_ += "/Pattern cs " + pattern + " scn\n";
      fill_.reset();
      break;
    }
  }
  path(devicePath);
  out_ += style.winding ? "f\n" : "f*\n";
}

void PdfCanvas::stroke(const Path& devicePath, const StrokeStyle& style) {
  if (devicePath.empty()) return;
  flushClip();
  strokeColor(style.color);
  const double w = std::max(1.0, style.width);
  if (lineWidth_ != w) {
    num(w, 3);
    out_ += "w\n";
    lineWidth_ = w;
  }
  // PDF caps are 0 butt, 1 round and 2 projecting square. A cosmetic pen always gets butt caps.
  const int cap = style.cosmetic                              ? 0
                  : style.cap == StrokeStyle::Cap::Square ? 2
                  : style.cap == StrokeStyle::Cap::Flat   ? 0
                                                          : 1;
  if (cap_ != cap) {
    out_ += std::to_string(cap) + " J\n";
    cap_ = cap;
  }
  // PDF joins are 0 miter, 1 round and 2 bevel.
  const int join = style.join == StrokeStyle::Join::Bevel   ? 2
                   : style.join == StrokeStyle::Join::Miter ? 0
                                                            : 1;
  if (join_ != join) {
    out_ += std::to_string(join) + " j\n";
    join_ = join;
  }
  // The miter limit is only written for miter joins. PDF needs it at least 1, but the cache keeps
  // the value as given.
  if (join == 0 && miter_ != style.miterLimit) {
    num(std::max(1.0, style.miterLimit), 3);
    out_ += "M\n";
    miter_ = style.miterLimit;
  }
  double period = 0;
  for (double d : style.dash) period += d;
  std::string dash = "[]0 d\n";
  // Dashes are in device pixels, the user space here. A pattern of {3, 1} has a period of 4 and
  // gives "[3 1 ]0 d"; a period of 1.5 is drawn solid. No dash is allowed below 0.01, so the
  // pattern is never all zero.
  if (!style.dash.empty() && period >= 2) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const PointD& p : devicePath.points()) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (std::max(x1 - x0, y1 - y0) < kMaxDashedExtent) {
      dash = "[";
      for (double d : style.dash) {
        pdf::appendNumber(dash, std::max(d, 0.01), 3);
        dash += ' ';
      }
      dash += "]0 d\n";
    }
  }
  if (dash_ != dash) {
    out_ += dash;
    dash_ = dash;
  }
  path(devicePath);
  out_ += "S\n";
}

void PdfCanvas::setPixel(PointD d, ColorRef color) {
  flushClip();
  fillColor(color);
  // Rounds to the nearest pixel: 2.5 goes to 3 and -0.5 goes to 0.
  point(std::floor(d.x + 0.5), std::floor(d.y + 0.5));
  out_ += "1 1 re f\n";
}

// The `q`/`Q` pair keeps the clip and `cm` from outliving the image. No cached setting changes
// inside, so nothing needs to be forgotten.
void PdfCanvas::placeImage(const std::string& name, int width, int height, const Affine& toDevice,
                           const std::optional<Path>& clipTo) {
  flushClip();
  out_ += "q\n";
  if (clipTo) {
    path(*clipTo);
    out_ += "W n\n";
  }
  // The image's unit square, first row at its top, onto its pixels, then
  // onto the device.
  const Affine a = Affine{double(width), 0, 0, -double(height), 0, double(height)}.then(toDevice);
  num(a.m11, 5);
  num(a.m12, 5);
  num(a.m21, 5);
  num(a.m22, 5);
  num(a.dx, 3);
  num(a.dy, 3);
  out_ += "cm " + name + " Do\nQ\n";
}

void PdfCanvas::drawImage(const RgbaImage& image, const Affine& toDevice, double srcX, double srcY,
                          double srcW, double srcH, uint32_t rop) {
  if (image.width <= 0 || image.height <= 0 || !toDevice.finite() ||
      image.pixels.size() < size_t(image.width) * size_t(image.height)) {
    return;
  }
  const Path source = rectanglePath(srcX, srcY, srcX + srcW, srcY + srcH).mapped(toDevice);
  const bool combines = rop == RasterOp::SrcAnd || rop == RasterOp::SrcInvert || rop == RasterOp::SrcPaint;
  if (combines && rasterPrefix_) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const PointD& p : source.points()) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Only the part on the page: a picture far off it would make a patch as
    // large as the patch limit of nothing.
    const QRectF page(0, 0, doc_.pageWidth() / scale_, heightPt_ / scale_);
    const QRect area = QRectF(QPointF(x0, y0), QPointF(x1, y1)).intersected(page).toAlignedRect();
    if (!area.isEmpty()) {
      // The hook may return a patch at another resolution than `area`. The placement below scales
      // it back onto `area`. A null patch falls through to the keyed bitmap.
      const QImage patch = rasterPrefix_(area, record_).convertToFormat(QImage::Format_RGB32);
      if (!patch.isNull()) {
        std::vector<uint32_t> pixels(size_t(patch.width()) * size_t(patch.height()));
        for (int y = 0; y < patch.height(); ++y) {
          const auto* row = reinterpret_cast<const uint32_t*>(patch.constScanLine(y));
          std::copy(row, row + patch.width(), pixels.begin() + ptrdiff_t(y) * patch.width());
        }
        const auto img = doc_.image(patch.width(), patch.height(), pixels, false);
        placeImage(img.name, patch.width(), patch.height(),
                   Affine::scaling(double(area.width()) / patch.width(),
                                   double(area.height()) / patch.height())
                       .then(Affine::translation(area.x(), area.y())),
                   std::nullopt);
        return;
      }
    }
  }
  // Only width times height pixels are taken, so a longer buffer leaves its extra pixels out.
  std::vector<uint32_t> pixels(image.pixels.begin(),
                               image.pixels.begin() + ptrdiff_t(image.width) * image.height);
  bool alpha = false;
  if (rop == kNotSrcCopy) {
    // NOTSRCCOPY becomes an inverted, fully opaque copy, drawn as a plain copy.
    for (uint32_t& p : pixels) p = ~p | 0xFF000000u;
  } else if (combines) {
    // Without the page beneath, the pixels that leave white paper as it is
    // (white under AND, black under XOR and OR) are left out.
    const uint32_t clear = rop == RasterOp::SrcAnd ? 0xFFFFFFu : 0;
    // Pixels to leave out get zero (transparent); all others are forced opaque, because the image
    // now carries alpha.
    for (uint32_t& p : pixels) p = (p & 0xFFFFFFu) == clear ? 0 : (p | 0xFF000000u);
    alpha = true;
  }
  const auto img = doc_.image(image.width, image.height, pixels, alpha);
  // The whole image is always placed by `toDevice`. A source rectangle smaller than the image (say
  // 0, 0, 10, 10 of a 20×20 bitmap) only clips it to its mapped rectangle.
  const bool whole = srcX <= 0 && srcY <= 0 && srcX + srcW >= image.width && srcY + srcH >= image.height;
  placeImage(img.name, image.width, image.height, toDevice, whole ? std::nullopt : std::optional(source));
}

void PdfCanvas::drawText(const TextRun& run) {
  FontFace& face = fonts_.face(run.font);
  // The glyphs that name their characters, so the text reads back.
  face.shape(run.text, slots_, glyphs_, true);
  if (slots_.empty()) return;
  const Affine& D = run.toDevice;
  // The em's height on the device is the length of the mapped unit y vector times `em`. Runs under
  // 0.05 or over 5e4 device pixels are not drawn.
  const double emDevice = run.em * length(D.mapVector({0, 1}));
  if (!(emDevice > 0.05) || emDevice > 5e4 || !D.finite()) return;
  const RunLayout lay = layoutRun(run, face.emBox(), slots_, run.font.italic);
  // The clip is flushed before the run's own `q`, so its possible `Q` cannot pop the text clip.
  flushClip();
  if (run.clipped) {
    out_ += "q\n";
    path(run.clipBox);
    out_ += "W n\n";
  }
  if (run.opaque) {
    fillColor(run.background);
    path(rectanglePath(lay.left, lay.top, lay.right, lay.bottom).mapped(D));
    out_ += "f\n";
  }
  fillColor(run.color);
  // A face without its font draws no glyphs (the user has been told).
  if (face.available() && face.program()) {
    const size_t font = doc_.font(face.program());
    out_ += "BT\n" + doc_.fontName(font) + " 1 Tf\n";
    // Render mode 2 fills and then strokes each glyph, to imitate emboldening. The stroke width is
    // in user space, so a 48-pixel em gets a 2-pixel pen.
    const int render = face.bold() ? 2 : 0;
    if (render == 2) {
      strokeColor(run.color);
      const double w = emDevice * kEmboldenEm;
      if (lineWidth_ != w) {
        num(w, 3);
        out_ += "w\n";
        lineWidth_ = w;
      }
      if (join_ != 1) {
        out_ += "1 j\n";
        join_ = 1;
      }
      // A dash a pen left in force would break the thickening into pieces.
      const std::string solid = "[]0 d\n";
      if (dash_ != solid) {
        out_ += solid;
        dash_ = solid;
      }
    }
    if (render_ != render) {
      out_ += std::to_string(render) + " Tr\n";
      render_ = render;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    double L[4] = {0, 0, 0, 0};  // the text matrix's linear part as written
    double x = 0, y = 0;         // its origin as a reader works it out
    bool placed = false;
    for (size_t i = 0; i < slots_.size(); ++i) {
      // G maps glyph space to device pixels for one glyph. Glyphs that are not finite, or are too
      // far off, are skipped, and the next glyph is placed from the last one written.
      const Affine G = lay.glyphToText[i].then(D);
      if (!G.finite() || std::fabs(G.dx) > kMaxGlyphOffset || std::fabs(G.dy) > kMaxGlyphOffset) {
        continue;
      }
      // Glyph space is y down, a font's y up.
      const double linear[4] = {rounded(G.m11, 4), rounded(G.m12, 4), rounded(-G.m21, 4),
                                rounded(-G.m22, 4)};
      const double det = linear[0] * linear[3] - linear[1] * linear[2];
      // Origins on a grid of a hundredth of a pixel: glyphs on one baseline
      // stay exactly on it, so a reader sees one line.
      const double ox = rounded(G.dx, 2), oy = rounded(G.dy, 2);
      // A new orientation, or one that cannot be inverted, gets a full `Tm`. Glyphs that keep the
      // same linear part only move by `Td`, so a reader sees one run.
      if (!placed || !sameLinear(linear, L) || std::fabs(det) < 1e-12) {
        std::copy(std::begin(linear), std::end(linear), L);
        for (double v : L) num(v, 4);
        x = ox;
        y = oy;
        num(x, 2);
        num(y, 2);
        out_ += "Tm";
        placed = true;
      } else {
        // From the last glyph's origin, in the text matrix's own units.
        const double ddx = ox - x, ddy = oy - y;
        // `Td` moves the line matrix by (tx·L0 + ty·L2, tx·L1 + ty·L3), and this solves that for
        // tx and ty. With L = [12 0 0 12] and a step of 6 pixels, tx is 0.5 and ty is 0.
        const double tx = rounded((L[3] * ddx - L[2] * ddy) / det, 5);
        const double ty = rounded((L[0] * ddy - L[1] * ddx) / det, 5);
        num(tx, 5);
        num(ty, 5);
        out_ += "Td";
        // The origin is advanced by the rounded numbers, as a reader would, so rounding does not
        // pile up. `Tj`'s advance moves only the text matrix, not the line matrix `Td` starts
        // from.
        x += tx * L[0] + ty * L[2];
        y += tx * L[1] + ty * L[3];
      }
      // Glyph ids are written as two-byte hex codes: glyph 0x1A3 gives <01A3>Tj. Ids above 0xFFFF
      // fall back to glyph 0.
      const uint32_t g = glyphs_[i] <= 0xFFFF ? glyphs_[i] : 0;
      doc_.useGlyph(font, uint16_t(g));
      const char hex[] = {'<', kHex[(g >> 12) & 0xF], kHex[(g >> 8) & 0xF], kHex[(g >> 4) & 0xF],
                          kHex[g & 0xF], '>', 'T', 'j', '\n'};
      out_.append(hex, sizeof hex);
    }
    out_ += "ET\n";
  }
  // The decorations are filled with the fill colour still set to the run's colour.
  if (!lay.decorations.empty()) {
    path(lay.decorations.mapped(D));
    out_ += "f\n";
  }
  // The `Q` also drops every setting made inside, such as colours, the pen width and the render
  // mode, so the caches are cleared.
  if (run.clipped) {
    out_ += "Q\n";
    forgetState();
  }
}

Path PdfCanvas::textOutline(const TextRun& run) {
  return runOutline(fonts_.face(run.font), run, slots_, glyphs_);
}

double PdfCanvas::textWidth(const TextRun& run) {
  return runWidth(fonts_.face(run.font), run, slots_, glyphs_);
}

// Each clip call only changes the region and marks it dirty; nothing is written until the next
// mark.
void PdfCanvas::clip(const Path& devicePath, RegionMode mode, bool winding) {
  clip_.combine(devicePath, mode, winding);
  clipDirty_ = true;
}

void PdfCanvas::resetClip() {
  clip_.reset();
  clipDirty_ = true;
}

void PdfCanvas::offsetClip(double dx, double dy) {
  if (!clip_.current()) return;
  clip_.offset(dx, dy);
  clipDirty_ = true;
}

void PdfCanvas::saveClip() { clip_.save(); }

// The clip is rewritten only when `restore` reports that it changed the region.
void PdfCanvas::restoreClip(int levels) {
  if (clip_.restore(levels)) clipDirty_ = true;
}

}  // namespace kumi::platform::player
