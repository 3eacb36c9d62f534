#pragma once
// What the viewer puts on the clipboard, in the formats the programs of a
// Linux desktop take: a metafile as itself (the freedesktop type, and the
// type office suites ask for when they paste a metafile) and a picture as a
// bitmap (the toolkit offers it as PNG, BMP and the other image types).
#include <QByteArray>
#include <QImage>

class QMimeData;

namespace kumi::viewer {

enum class MetafileKind { Enhanced, Windows };
MetafileKind metafileKindOf(const QByteArray& bytes);

// A metafile of its kind with, when it is not null, its image beside it.
QMimeData* metafileMimeData(const QByteArray& metafile, MetafileKind kind, const QImage& image);
// A bitmap alone.
QMimeData* imageMimeData(const QImage& image);

}  // namespace kumi::viewer
