/*
 * Builds the MIME data the copy window passes to the clipboard. Metafile bytes are classed as
 * enhanced or not by their header and offered under the matching EMF or WMF types, optionally with
 * a bitmap. Every function returns a new QMimeData that the caller owns until the clipboard takes
 * it.
 */
#include "viewer/ui/clipboard_data.h"

#include <QMimeData>

namespace kumi::viewer {

// Any bytes that fail the header test, including empty or short ones, count as a Windows metafile.
MetafileKind metafileKindOf(const QByteArray& bytes) {
  // [MS-EMF] 2.3.4.2: EMR_HEADER (type 1) with the signature " EMF" at offset 40.
  const bool enhanced = bytes.size() >= 44 && bytes.at(0) == 1 && bytes.at(1) == 0 &&
                        bytes.at(2) == 0 && bytes.at(3) == 0 && bytes.mid(40, 4) == QByteArray(" EMF");
  return enhanced ? MetafileKind::Enhanced : MetafileKind::Windows;
}

QMimeData* metafileMimeData(const QByteArray& metafile, MetafileKind kind, const QImage& image) {
  auto* data = new QMimeData;
  if (kind == MetafileKind::Enhanced) {
    data->setData("image/x-emf", metafile);
    data->setData("application/x-openoffice-emf;windows_formatname=\"Image EMF\"", metafile);
  } else {
    data->setData("image/x-wmf", metafile);
    data->setData("application/x-openoffice-wmf;windows_formatname=\"Image WMF\"", metafile);
  }
  // A null image leaves the metafile types alone on offer.
  if (!image.isNull()) data->setImageData(image);
  return data;
}

QMimeData* imageMimeData(const QImage& image) {
  auto* data = new QMimeData;
  data->setImageData(image);
  return data;
}

}  // namespace kumi::viewer
