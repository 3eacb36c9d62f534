#pragma once
// Playing metafiles onto a QPainter: what the viewer, the print program and
// the page exporter call.
//
// An Enhanced Metafile is played so that its frame fills the target
// rectangle (painter coordinates), as PlayEnhMetaFile does; a Windows
// Metafile so that its window (or, lacking one, its placeable header's box)
// fills it. Any painter will do: image, widget, printer, PDF. The painter's
// state is left as it was found.
//
// The bytes are untrusted: a file that is no metafile of its kind gives
// false and a reason, and so does an Enhanced Metafile whose bytes end
// inside a record or before its EMR_EOF (a page cut off while it was being
// written), before anything is drawn; a damaged one draws as far as it is
// sound.
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kumi::platform::pdf {
class PdfDocument;
}

namespace kumi::platform::player {

class FontBook;

struct PaintOptions {
  bool antialias = false;        // smooth shapes; GDI draws them hard-edged
  FontBook* fonts = nullptr;     // nullptr: the process's font book
};

bool paintEmf(QPainter& painter, std::span<const uint8_t> emf, const QRectF& target,
              const PaintOptions& options = {}, std::string* error = nullptr);
bool paintWmf(QPainter& painter, std::span<const uint8_t> wmf, const QRectF& target,
              const PaintOptions& options = {}, std::string* error = nullptr);
// Plays an Enhanced Metafile onto the page `document` has begun, whose
// device pixels are `dpi` an inch and which is `pageHeightPt` points high;
// the frame fills `target` (device pixels), as paintEmf fills a painter's.
bool playEmfOnPdfPage(pdf::PdfDocument& document, std::span<const uint8_t> emf, double dpi,
                      double pageHeightPt, const QRectF& target, const PaintOptions& options = {},
                      std::string* error = nullptr);
// Either kind, told apart by their first bytes.
bool paintMetafile(QPainter& painter, std::span<const uint8_t> bytes, const QRectF& target,
                   const PaintOptions& options = {}, std::string* error = nullptr);

// The size of an Enhanced Metafile's frame, millimetres; nullopt (and a
// reason) for a file the painting functions refuse.
std::optional<QSizeF> emfSizeMm(std::span<const uint8_t> emf, std::string* error = nullptr);

// The size of a Windows Metafile, millimetres: its placeable header's box in
// its own units an inch, else its window taken as pixels of a 96
// dots-per-inch screen; nullopt for bytes that are no WMF or give no size.
std::optional<QSizeF> wmfSizeMm(std::span<const uint8_t> wmf, std::string* error = nullptr);
// Either kind, told apart as paintMetafile tells them.
std::optional<QSizeF> metafileSizeMm(std::span<const uint8_t> bytes, std::string* error = nullptr);

// A page metafile as an image at `dpi`: the frame's size at that resolution on
// white paper. nullopt (and a reason) when the bytes are no EMF or the image
// would be unreasonably large.
std::optional<QImage> renderEmf(std::span<const uint8_t> emf, double dpi,
                                const PaintOptions& options = {}, std::string* error = nullptr);

}  // namespace kumi::platform::player
