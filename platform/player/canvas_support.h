#pragma once
// What the toolkit canvases share: GDI's hatch cells, paths in the toolkit's
// form, the clip region a metafile builds, and text outlines and widths
// from the font book.
#include <QPainterPath>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/player/canvas.h"
#include "platform/player/font_book.h"

namespace kumi::platform::player {

// GDI's hatch cell of a style: eight rows of eight device pixels from the
// device origin, top row first, the high bit the leftmost pixel.
const uint8_t (&hatchRows(HatchStyle style))[8];

QPainterPath toQtPath(const Path& path, bool winding);
Path fromQtPath(const QPainterPath& path);

// The clip region as the device context keeps it: none (the whole output)
// or a region in device coordinates, combined by the region modes and
// saved and restored with the device context.
class ClipRegion {
 public:
  void combine(const Path& devicePath, RegionMode mode, bool winding);
  void reset() { clip_.reset(); }
  void offset(double dx, double dy);
  void save() { stack_.push_back(clip_); }
  // False (and no change) when fewer than `levels` saves are there.
  bool restore(int levels);
  const std::optional<QPainterPath>& current() const { return clip_; }

 private:
  std::optional<QPainterPath> clip_;
  std::vector<std::optional<QPainterPath>> stack_;
};

// A run's glyph outlines in device coordinates, and how far its pen moves
// without advances of its own; the slot and glyph vectors are scratch.
Path runOutline(FontFace& face, const TextRun& run, std::vector<GlyphSlot>& glyphSlots,
                std::vector<quint32>& glyphs);
double runWidth(FontFace& face, const TextRun& run, std::vector<GlyphSlot>& glyphSlots,
                std::vector<quint32>& glyphs);

}  // namespace kumi::platform::player
