#include "platform/player/painter_canvas.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>

#include "platform/player/canvas_support.h"
#include "platform/player/text_layout.h"

namespace kumi::platform::player {
namespace {

// Past this size (device pixels) a dashed line is drawn solid, and so is one
// whose dashes repeat within two pixels: a hostile file could otherwise ask
// for millions of dashes.
constexpr double kMaxDashedExtent = 2e5;
constexpr uint32_t kNotSrcCopy = 0x00330008;
// Past this length (device pixels) along either side of its em a glyph is
// filled as an outline. The toolkit caches glyphs by their area, so one far
// taller than wide would go to the cache, whose glyph loader fails on it
// (a crash, on a font a page's records may ask for).
constexpr double kMaxCachedGlyphSide = 1024;
// The toolkit's raster engine caches glyphs up to this many pixels a side.
constexpr double kMaxCachedGlyphPixels = 64;
// A face without a bold is emboldened by a 24th of its em.
constexpr double kEmboldenEm = 1.0 / 24;

QColor qcolor(ColorRef c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

QTransform qt(const Affine& a) { return QTransform(a.m11, a.m12, a.m21, a.m22, a.dx, a.dy); }

QBrush hatchBrush(const FillStyle& f) {
  QImage cell(8, 8, QImage::Format_ARGB32_Premultiplied);
  cell.fill(f.opaqueGaps ? qcolor(f.background) : QColor(Qt::transparent));
  const QRgb ink = qcolor(f.color).rgba();
  const auto& rows = hatchRows(f.hatch);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if ((rows[y] & (0x80 >> x)) != 0) cell.setPixel(x, y, ink);
    }
  }
  return QBrush(cell);
}

QImage wrap(const RgbaImage& img) {
  return QImage(reinterpret_cast<const uchar*>(img.pixels.data()), img.width, img.height,
                qsizetype(img.width) * 4, QImage::Format_RGB32);
}

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, FontBook& fonts, Options options)
    : p_(painter), fonts_(fonts), options_(options) {
  p_.save();
  raster_ = p_.paintEngine() != nullptr && p_.paintEngine()->type() == QPaintEngine::Raster;
  if (p_.hasClipping()) baseClip_ = p_.combinedTransform().map(p_.clipPath());
  p_.resetTransform();
  if (const QPaintDevice* d = p_.device()) deviceRect_ = QRectF(0, 0, d->width(), d->height());
  p_.setRenderHint(QPainter::Antialiasing, options_.antialias);
  p_.setRenderHint(QPainter::TextAntialiasing, true);
  p_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p_.setBrushOrigin(0, 0);
  p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  applyClip();
}

PainterCanvas::~PainterCanvas() { p_.restore(); }

QPainterPath PainterCanvas::toQt(const Path& path, bool winding, bool snap) const {
  QPainterPath q;
  q.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
  auto pt = [snap](PointD d) {
    return snap ? QPointF(std::round(d.x), std::round(d.y)) : QPointF(d.x, d.y);
  };
  const auto& pts = path.points();
  size_t k = 0;
  for (Path::Op op : path.ops()) {
    switch (op) {
      case Path::Op::Move: q.moveTo(pt(pts[k++])); break;
      case Path::Op::Line: q.lineTo(pt(pts[k++])); break;
      case Path::Op::Cubic:
        q.cubicTo(pt(pts[k]), pt(pts[k + 1]), pt(pts[k + 2]));
        k += 3;
        break;
      case Path::Op::Close: q.closeSubpath(); break;
    }
  }
  return q;
}

void PainterCanvas::fill(const Path& path, const FillStyle& style) {
  const QPainterPath q = toQt(path, style.winding, raster_ && !options_.antialias);
  switch (style.kind) {
    case FillStyle::Kind::None: return;
    case FillStyle::Kind::Solid: p_.fillPath(q, qcolor(style.color)); return;
    case FillStyle::Kind::Hatch: p_.fillPath(q, hatchBrush(style)); return;
    case FillStyle::Kind::Pattern:
      if (style.pattern && style.pattern->width > 0) p_.fillPath(q, QBrush(wrap(*style.pattern).copy()));
      return;
  }
}

void PainterCanvas::stroke(const Path& path, const StrokeStyle& style) {
  const bool snap = raster_ && !options_.antialias;
  const double w = std::max(1.0, style.width);
  QPainterPath q = toQt(path, false, snap);
  // GDI centres a wide pen on the pixel its line goes through.
  if (snap && w > 1 && std::lround(w) % 2 == 1) q.translate(0.5, 0.5);
  QPen pen(qcolor(style.color));
  pen.setWidthF(w);
  pen.setCapStyle(style.cosmetic                              ? Qt::FlatCap
                  : style.cap == StrokeStyle::Cap::Square ? Qt::SquareCap
                  : style.cap == StrokeStyle::Cap::Flat   ? Qt::FlatCap
                                                          : Qt::RoundCap);
  pen.setJoinStyle(style.join == StrokeStyle::Join::Bevel   ? Qt::BevelJoin
                   : style.join == StrokeStyle::Join::Miter ? Qt::MiterJoin
                                                            : Qt::RoundJoin);
  pen.setMiterLimit(style.miterLimit);
  const QRectF box = q.controlPointRect();
  double period = 0;
  for (double d : style.dash) period += d;
  if (!style.dash.empty() && period >= 2 && std::max(box.width(), box.height()) < kMaxDashedExtent) {
    QList<qreal> dashes;
    for (double d : style.dash) dashes.push_back(std::max(d, 0.01) / w);
    pen.setDashPattern(dashes);
  }
  p_.strokePath(q, pen);
}

void PainterCanvas::setPixel(PointD d, ColorRef color) {
  p_.fillRect(QRectF(std::floor(d.x + 0.5), std::floor(d.y + 0.5), 1, 1), qcolor(color));
}

void PainterCanvas::drawImage(const RgbaImage& image, const Affine& toDevice, double srcX,
                              double srcY, double srcW, double srcH, uint32_t rop) {
  if (image.width <= 0 || image.height <= 0) return;
  QImage q = wrap(image);
  if (rop == kNotSrcCopy) {
    q = q.copy();
    q.invertPixels();
    rop = RasterOp::SrcCopy;
  }
  const QTransform t = qt(toDevice);
  const QRectF source(srcX, srcY, srcW, srcH);
  const bool combines = rop == RasterOp::SrcAnd || rop == RasterOp::SrcInvert || rop == RasterOp::SrcPaint;
  if (combines && !raster_) {
    paintPatch(t.mapRect(source), rop, q, t, source);
    return;
  }
  p_.save();
  p_.setTransform(t);
  switch (rop) {
    case RasterOp::SrcAnd: p_.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case RasterOp::SrcInvert: p_.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case RasterOp::SrcPaint: p_.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    default: break;
  }
  p_.drawImage(source, q, source);
  p_.restore();
}

void PainterCanvas::paintPatch(const QRectF& box, uint32_t rop, const QImage& image,
                               const QTransform& transform, const QRectF& source) {
  // A device that does not know its size (a picture) takes the whole box.
  const QRect area = (deviceRect_.isEmpty() ? box : box.intersected(deviceRect_)).toAlignedRect();
  if (area.isEmpty()) return;
  if (rasterPrefix_) {
    const QImage patch = rasterPrefix_(area, record_);
    if (!patch.isNull()) {
      p_.drawImage(area.topLeft(), patch);
      return;
    }
  }
  // Without the page beneath, the pixels that leave it unchanged on white
  // paper (white under AND, black under XOR) are left out.
  QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb clear = rop == RasterOp::SrcAnd ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
  for (int y = 0; y < keyed.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x) {
      if ((row[x] | 0xFF000000u) == (clear | 0xFF000000u)) row[x] = 0;
    }
  }
  p_.save();
  p_.setTransform(transform);
  p_.drawImage(source, keyed, source);
  p_.restore();
}

void PainterCanvas::drawText(const TextRun& run) {
  FontFace& face = fonts_.face(run.font);
  // A vector device keeps the text: there each glyph must name its character.
  face.shape(run.text, slots_, glyphs_, !raster_);
  if (slots_.empty()) return;
  const Affine& D = run.toDevice;
  const double emDevice = run.em * length(D.mapVector({0, 1}));
  if (!(emDevice > 0.05) || emDevice > 5e4 || !D.finite()) return;
  const RunLayout lay = layoutRun(run, face.emBox(), slots_, run.font.italic);
  const QTransform toDev = qt(D);

  p_.save();
  if (run.clipped) p_.setClipPath(toQt(run.clipBox, false, false), Qt::IntersectClip);
  if (run.opaque) {
    QPainterPath box;
    box.addRect(QRectF(QPointF(lay.left, lay.top), QPointF(lay.right, lay.bottom)));
    p_.fillPath(toDev.map(box), qcolor(run.background));
  }
  p_.setPen(qcolor(run.color));
  const QRawFont& raw = face.atSize(emDevice);
  const double px = raw.pixelSize();
  // Glyphs whose transforms differ only by where they start go out as one
  // run. A face without its font draws none (the user has been told).
  size_t i = face.available() ? 0 : slots_.size();
  while (i < slots_.size()) {
    const Affine first = Affine::scaling(1 / px, 1 / px).then(lay.glyphToText[i]).then(D);
    const Affine back = Affine{first.m11, first.m12, first.m21, first.m22, 0, 0}.inverted();
    QList<quint32> ids;
    QList<QPointF> at;
    size_t j = i;
    for (; j < slots_.size() && slots_[j].turned == slots_[i].turned; ++j) {
      const PointD o = lay.glyphToText[j].then(D).map({0, 0});
      const PointD rel = back.mapVector({o.x - first.dx, o.y - first.dy});
      if (!std::isfinite(rel.x) || !std::isfinite(rel.y) || std::fabs(o.x) > 1e7 ||
          std::fabs(o.y) > 1e7) {
        continue;
      }
      ids.push_back(glyphs_[j]);
      at.push_back(QPointF(rel.x, rel.y));
    }
    const double side = std::max(length(first.mapVector({px, 0})), length(first.mapVector({0, px})));
    // The toolkit draws glyphs of this area and more as outlines, which it
    // does not embolden: a bold face takes them here, thickened as the
    // rasteriser thickens the smaller ones.
    const bool boldOutlines = face.bold() && px * px * std::fabs(first.determinant()) >=
                                                 kMaxCachedGlyphPixels * kMaxCachedGlyphPixels;
    if (!ids.isEmpty() && first.finite() && (side > kMaxCachedGlyphSide || boldOutlines)) {
      QPainterPath outlines;
      for (qsizetype k = 0; k < ids.size(); ++k) {
        QPainterPath g = raw.pathForGlyph(ids[k]);
        g.translate(at[k]);
        outlines.addPath(g);
      }
      p_.setTransform(qt(first));
      p_.setRenderHint(QPainter::Antialiasing, true);  // text is smooth, drawn either way
      p_.fillPath(outlines, qcolor(run.color));
      if (face.bold()) {
        QPen pen(qcolor(run.color), px * kEmboldenEm);
        pen.setJoinStyle(Qt::RoundJoin);
        p_.strokePath(outlines, pen);
      }
      p_.resetTransform();
    } else if (!ids.isEmpty() && first.finite()) {
      QGlyphRun glyphs;
      glyphs.setRawFont(raw);
      glyphs.setGlyphIndexes(ids);
      glyphs.setPositions(at);
      p_.setTransform(qt(first));
      p_.drawGlyphRun(QPointF(0, 0), glyphs);
      p_.resetTransform();
    }
    i = j;
  }
  if (!lay.decorations.empty()) {
    p_.fillPath(toQt(lay.decorations.mapped(D), true, false), qcolor(run.color));
  }
  p_.restore();
}

Path PainterCanvas::textOutline(const TextRun& run) {
  return runOutline(fonts_.face(run.font), run, slots_, glyphs_);
}

double PainterCanvas::textWidth(const TextRun& run) {
  return runWidth(fonts_.face(run.font), run, slots_, glyphs_);
}

void PainterCanvas::clip(const Path& devicePath, RegionMode mode, bool winding) {
  clip_.combine(devicePath, mode, winding);
  applyClip();
}

void PainterCanvas::resetClip() {
  clip_.reset();
  applyClip();
}

void PainterCanvas::offsetClip(double dx, double dy) {
  if (!clip_.current()) return;
  clip_.offset(dx, dy);
  applyClip();
}

void PainterCanvas::saveClip() { clip_.save(); }

void PainterCanvas::restoreClip(int levels) {
  if (clip_.restore(levels)) applyClip();
}

void PainterCanvas::applyClip() {
  const auto& clip = clip_.current();
  if (!clip && !baseClip_) {
    p_.setClipping(false);
    return;
  }
  QPainterPath c = clip ? *clip : *baseClip_;
  if (clip && baseClip_) c = baseClip_->intersected(*clip);
  p_.setClipPath(c, Qt::ReplaceClip);
}

}  // namespace kumi::platform::player
