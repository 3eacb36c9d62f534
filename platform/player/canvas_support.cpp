/*
 * Bridges the player's paths, clip regions and text runs to Qt's path type. toQtPath and
 * fromQtPath convert in each direction, walking the point list alongside the operation list.
 * ClipRegion keeps an optional current path, where empty means the whole output, plus a stack of
 * saved values, and merges new device paths into it by region mode. runOutline shapes a run,
 * places each glyph outline through the run layout and device transform, and converts the union
 * back; runWidth shapes and measures only.
 */
#include "platform/player/canvas_support.h"

#include <QTransform>
#include <algorithm>

#include "platform/player/text_layout.h"

namespace kumi::platform::player {
namespace {

// [MS-WMF] 2.1.1.12 names the styles; the cells are as GDI draws them.
constexpr uint8_t kHatchRows[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal, top left to bottom right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
};

// A square 2e7 wide around the origin, used as the whole output when Xor or Diff needs an operand
// and no clip is set.
QPainterPath everywhere() {
  QPainterPath p;
  p.addRect(QRectF(-1e7, -1e7, 2e7, 2e7));
  return p;
}

QTransform qt(const Affine& a) { return QTransform(a.m11, a.m12, a.m21, a.m22, a.dx, a.dy); }

}  // namespace

const uint8_t (&hatchRows(HatchStyle style))[8] {
  // Values past the last style index 5 are clamped to it rather than read out of bounds.
  return kHatchRows[std::min<uint32_t>(static_cast<uint32_t>(style), 5)];
}

QPainterPath toQtPath(const Path& path, bool winding) {
  QPainterPath q;
  q.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
  const auto& pts = path.points();
  size_t k = 0;
  // The point index advances by the points each op consumes: one for Move and Line, three for
  // Cubic, none for Close.
  for (Path::Op op : path.ops()) {
    switch (op) {
      case Path::Op::Move: q.moveTo(pts[k].x, pts[k].y), ++k; break;
      case Path::Op::Line: q.lineTo(pts[k].x, pts[k].y), ++k; break;
      case Path::Op::Cubic:
        q.cubicTo(pts[k].x, pts[k].y, pts[k + 1].x, pts[k + 1].y, pts[k + 2].x, pts[k + 2].y);
        k += 3;
        break;
      case Path::Op::Close: q.closeSubpath(); break;
    }
  }
  return q;
}

Path fromQtPath(const QPainterPath& q) {
  Path p;
  PointD start{};
  for (int i = 0; i < q.elementCount(); ++i) {
    const QPainterPath::Element e = q.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        // Qt keeps no close element, so a subpath that ends exactly on its start point is closed
        // when the next one begins or, below, at the end. A rectangle's move plus four lines back
        // to the corner therefore closes.
        if (p.hasCurrentPoint() && p.currentPoint().x == start.x && p.currentPoint().y == start.y) p.close();
        p.moveTo(start = {e.x, e.y});
        break;
      case QPainterPath::LineToElement: p.lineTo({e.x, e.y}); break;
      case QPainterPath::CurveToElement:
        // A curve element is followed by its second control point and end point; a curve missing
        // them is dropped.
        if (i + 2 < q.elementCount()) {
          const auto c2 = q.elementAt(i + 1), end = q.elementAt(i + 2);
          p.cubicTo({e.x, e.y}, {c2.x, c2.y}, {end.x, end.y});
          i += 2;
        }
        break;
      default: break;
    }
  }
  if (p.hasCurrentPoint() && p.currentPoint().x == start.x && p.currentPoint().y == start.y) p.close();
  return p;
}

void ClipRegion::combine(const Path& devicePath, RegionMode mode, bool winding) {
  const QPainterPath q = toQtPath(devicePath, winding);
  const QPainterPath old = clip_ ? *clip_ : everywhere();
  switch (mode) {
    // With no clip yet, intersecting the whole output leaves just the new path.
    case RegionMode::And: clip_ = clip_ ? clip_->intersected(q) : q; break;
    case RegionMode::Or:
      // With no clip, a union with the whole output is still the whole output, so nothing changes.
      if (clip_) clip_ = clip_->united(q);
      break;
    // Symmetric difference: the union minus the overlap.
    case RegionMode::Xor: clip_ = old.united(q).subtracted(old.intersected(q)); break;
    case RegionMode::Diff: clip_ = old.subtracted(q); break;
    case RegionMode::Copy: clip_ = q; break;
  }
}

void ClipRegion::offset(double dx, double dy) {
  if (clip_) clip_->translate(dx, dy);
}

bool ClipRegion::restore(int levels) {
  if (levels <= 0 || size_t(levels) > stack_.size()) return false;
  // Restoring n levels takes the value saved n saves ago and discards it and everything after it.
  // With three saves and levels 2, clip_ becomes stack_[1] and one entry is left.
  clip_ = stack_[stack_.size() - size_t(levels)];
  stack_.resize(stack_.size() - size_t(levels));
  return true;
}

Path runOutline(FontFace& face, const TextRun& run, std::vector<GlyphSlot>& glyphSlots,
                std::vector<quint32>& glyphs) {
  face.shape(run.text, glyphSlots, glyphs);
  // An empty shaping or a non-finite device transform gives an empty path.
  if (glyphSlots.empty() || !run.toDevice.finite()) return {};
  const RunLayout lay = layoutRun(run, face.emBox(), glyphSlots, run.font.italic);
  QPainterPath all;
  for (size_t i = 0; i < glyphSlots.size(); ++i) {
    // Each glyph's outline goes through its own glyph-to-text placement, then through the run's
    // device transform.
    all.addPath(qt(lay.glyphToText[i].then(run.toDevice)).map(face.outline(glyphs[i])));
  }
  return fromQtPath(all);
}

double runWidth(FontFace& face, const TextRun& run, std::vector<GlyphSlot>& glyphSlots,
                std::vector<quint32>& glyphs) {
  face.shape(run.text, glyphSlots, glyphs);
  return runAdvance(run, glyphSlots);
}

}  // namespace kumi::platform::player
