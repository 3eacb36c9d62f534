/*
 * Reads enhanced metafiles from a byte span. decodeHeader checks and unpacks EMR_HEADER,
 * RecordLoop walks the records in order, and the decoders turn one record into a typed structure.
 * Each record is a view into the caller's span. Every offset and count taken from the file is
 * tested with need or needArray before the bytes behind it are read, and a short or inconsistent
 * record yields an empty optional. RecordLoop keeps why and where it stopped and whether the file
 * was cut short. cutOffReason drains a loop to report only that last case.
 */
#include "platform/emf/emf_reader.h"

#include "platform/emf/utf16.h"

namespace kumi::platform::emf {
namespace {

// Turns a record type into the raw number that is compared with values read from the file.
constexpr uint32_t t(RecordType r) { return static_cast<uint32_t>(r); }

// Reads four consecutive signed 32-bit values (16 bytes) at pos, in the order the record stores
// them.
Rect rectAt(const ByteView& v, size_t pos) {
  return {v.i32(pos), v.i32(pos + 4), v.i32(pos + 8), v.i32(pos + 12)};
}

// Reads units 16-bit values; callers check the range with needArray first.
std::u16string utf16At(const ByteView& v, size_t pos, size_t units) {
  std::u16string s;
  s.reserve(units);
  for (size_t i = 0; i < units; ++i) s += static_cast<char16_t>(v.u16(pos + 2 * i));
  return s;
}

}  // namespace

std::optional<Header> decodeHeader(std::span<const uint8_t> record, std::string* why) {
  // why is optional: when it is non-null it receives the reason for the failure.
  auto fail = [why](const char* reason) -> std::optional<Header> {
    if (why != nullptr) *why = reason;
    return std::nullopt;
  };
  const ByteView v(record);
  if (!v.need(0, kHeaderBaseSize)) return fail("too short for an enhanced metafile header");
  if (v.u32(0) != t(RecordType::Header)) return fail("does not start with EMR_HEADER");
  if (v.u32(40) != kEmfSignature) return fail("no EMF signature in the header");
  Header h;
  h.size = v.u32(4);
  // nSize must cover the base header, be a multiple of 4 and fit in the span. rec is then cut to
  // that size, so no later read reaches the next record.
  if (h.size < kHeaderBaseSize || h.size % 4 != 0 || h.size > record.size()) {
    return fail("header size out of range");
  }
  const ByteView rec(record.first(h.size));
  h.bounds = rectAt(rec, 8);
  h.frame = rectAt(rec, 24);
  h.version = rec.u32(44);
  h.bytes = rec.u32(48);
  h.records = rec.u32(52);
  h.handles = rec.u16(56);
  const uint32_t nDescription = rec.u32(60);
  const uint32_t offDescription = rec.u32(64);
  h.paletteEntries = rec.u32(68);
  h.device = {rec.i32(72), rec.i32(76)};
  h.millimeters = {rec.i32(80), rec.i32(84)};
  // The extensions are there when the header is long enough for them and
  // the description (if any) starts after them.
  const uint32_t fixedEnd = nDescription != 0 && offDescription != 0 ? offDescription : h.size;
  if (fixedEnd >= kHeaderExt1Size && h.size >= kHeaderExt1Size) {
    h.hasPixelFormat = true;
    h.pixelFormatSize = rec.u32(88);
    h.pixelFormatOffset = rec.u32(92);
    h.openGL = rec.u32(96);
  }
  if (fixedEnd >= kHeaderExt2Size && h.size >= kHeaderExt2Size) {
    h.hasMicrometers = true;
    h.micrometers = {rec.i32(100), rec.i32(104)};
  }
  if (nDescription != 0) {
    // The description must not overlap the base fields and must fit as nDescription UTF-16 units
    // inside the header; trailing NULs are trimmed.
    if (offDescription < kHeaderBaseSize || !rec.needArray(offDescription, nDescription, 2)) {
      return fail("description outside the header");
    }
    h.description = utf16At(rec, offDescription, nDescription);
    while (!h.description.empty() && h.description.back() == u'\0') h.description.pop_back();
  }
  return h;
}

// limit_ starts at the file's size and may only shrink below.
RecordLoop::RecordLoop(std::span<const uint8_t> file) : file_(file), limit_(file.size()) {
  std::string why;
  header_ = decodeHeader(file, &why);
  if (!header_) {
    done_ = true;
    error_ = "not an enhanced metafile: " + why;
    return;
  }
  // A header that counts fewer bytes than the file has ends the records
  // there; one that counts more is a truncated file, found at the end.
  if (header_->bytes >= header_->size && header_->bytes < file.size()) limit_ = header_->bytes;
}

// Returns each record in turn, including EMR_EOF, which ends the walk. After any stop it returns
// nullopt every time, with error_ and errorOffset_ describing the stop.
std::optional<RecordView> RecordLoop::next() {
  if (done_) return std::nullopt;
  auto stop = [this](const std::string& why) -> std::optional<RecordView> {
    done_ = true;
    error_ = why;
    errorOffset_ = pos_;
    return std::nullopt;
  };
  // Running out of bytes is a cut only where the bytes end, not where a
  // header that counts fewer bytes than the file holds says they do.
  auto cut = [this, &stop](const std::string& why) {
    // cutOff_ is set only when limit_ is the whole file. Running out of bytes where a shorter
    // nBytes ended the records is an error, but not a cut.
    cutOff_ = limit_ == file_.size();
    return stop(why);
  };
  if (pos_ >= limit_) return cut("the file ends without EMR_EOF");
  const ByteView v(file_.first(limit_));
  if (!v.need(pos_, kRecordPrefix)) return cut("a record is cut off by the end of the file");
  const uint32_t type = v.u32(pos_);
  const uint32_t size = v.u32(pos_ + 4);
  // A size below 8 or one not a multiple of 4 is malformed, not cut short, so stop leaves cutOff_
  // false.
  if (size < kRecordPrefix) return stop("a record's size is below 8 bytes");
  if (size % 4 != 0) return stop("a record's size is not a multiple of 4");
  if (!v.need(pos_, size)) return cut("a record runs past the end of the file");
  RecordView r{type, pos_, file_.subspan(pos_, size)};
  // Each record is at least 8 bytes, so every call moves forward and the loop cannot spin in
  // place.
  pos_ += size;
  if (type == t(RecordType::Eof)) {
    sawEof_ = true;
    done_ = true;
  }
  return r;
}

// Gives a reason only for a file with a valid header whose records run past its end or reach its
// end without EMR_EOF. Other errors and non-EMF input give nullopt.
std::optional<std::string> cutOffReason(std::span<const uint8_t> file) {
  RecordLoop loop(file);
  if (!loop.header()) return std::nullopt;
  while (loop.next()) {
  }
  if (!loop.cutOff()) return std::nullopt;
  return "the metafile ends inside a record or before EMR_EOF (" + loop.error() + ")";
}

// --- decoders ---------------------------------------------------------------

std::optional<TextRecord> decodeText(const RecordView& r) {
  // ExtTextOutW text is stored as UTF-16 in text; ExtTextOutA bytes are copied into bytes.
  const bool wide = r.is(RecordType::ExtTextOutW);
  if (!wide && !r.is(RecordType::ExtTextOutA)) return std::nullopt;
  const ByteView v = r.view();
  if (!v.need(0, kExtTextOutFixedSize)) return std::nullopt;
  TextRecord x;
  x.bounds = rectAt(v, 8);
  x.graphicsMode = v.u32(24);
  x.exScale = v.f32(28);
  x.eyScale = v.f32(32);
  x.reference = {v.i32(36), v.i32(40)};
  const uint32_t chars = v.u32(44);
  const uint32_t offString = v.u32(48);
  x.options = v.u32(52);
  x.rect = rectAt(v, 56);
  const uint32_t offDx = v.u32(72);
  if (chars > 0) {
    if (!v.needArray(offString, chars, wide ? 2 : 1)) return std::nullopt;
    if (wide) {
      x.text = utf16At(v, offString, chars);
    } else {
      const auto b = v.sub(offString, chars);
      x.bytes.assign(b.begin(), b.end());
    }
  }
  // The dx array is read only when the record gives it an offset and there is at least one
  // character.
  if (offDx != 0 && chars > 0) {
    // With ETO_PDY each character has an x and a y advance, so 3 characters give 6 values. The
    // count is computed in 64 bits, so a huge nChars cannot wrap before needArray rejects it.
    const uint64_t n = uint64_t{chars} * ((x.options & TextOutOption::Pdy) != 0 ? 2 : 1);
    if (!v.needArray(offDx, n, 4)) return std::nullopt;
    x.dx.reserve(static_cast<size_t>(n));
    for (uint64_t i = 0; i < n; ++i) x.dx.push_back(v.i32(offDx + static_cast<size_t>(4 * i)));
  }
  return x;
}

std::optional<FontRecord> decodeFont(const RecordView& r) {
  const ByteView v = r.view();
  // The record needs the 8-byte prefix, the 4-byte handle and a whole LogFont.
  if (!r.is(RecordType::ExtCreateFontIndirectW) || !v.need(0, 12 + kLogFontSize)) {
    return std::nullopt;
  }
  FontRecord f;
  f.handle = v.u32(8);
  LogFont& lf = f.font;
  lf.height = v.i32(12);
  lf.width = v.i32(16);
  lf.escapement = v.i32(20);
  lf.orientation = v.i32(24);
  lf.weight = v.i32(28);
  lf.italic = v.u8(32) != 0;
  lf.underline = v.u8(33) != 0;
  lf.strikeOut = v.u8(34) != 0;
  lf.charSet = v.u8(35);
  lf.outPrecision = v.u8(36);
  lf.clipPrecision = v.u8(37);
  lf.quality = v.u8(38);
  lf.pitchAndFamily = v.u8(39);
  // The face name is a fixed-size array cut at its first NUL; with no NUL all units are kept.
  std::u16string face = utf16At(v, 40, kLogFontFaceUnits);
  face.resize(face.find(u'\0') == std::u16string::npos ? face.size() : face.find(u'\0'));
  lf.faceName = utf16ToUtf8(face);
  return f;
}

std::optional<PenRecord> decodePen(const RecordView& r) {
  const ByteView v = r.view();
  PenRecord p;
  if (r.is(RecordType::CreatePen)) {
    if (!v.need(0, kCreatePenSize)) return std::nullopt;
    p.handle = v.u32(8);
    // The LogPen fields are style at 12, width's x at 16 and colour at 24; width's y at 20 is not
    // read.
    p.pen = {v.u32(12), v.i32(16), v.u32(24)};
    return p;
  }
  if (!r.is(RecordType::ExtCreatePen) || !v.need(0, 52)) return std::nullopt;
  // ihPen, offBmi, cbBmi, offBits, cbBits, then LogPenEx: PenStyle, Width,
  // BrushStyle, Color, BrushHatch, NumStyleEntries, StyleEntry[].
  p.extended = true;
  p.handle = v.u32(8);
  // LogPenEx starts at 28 after the handle and the four bitmap offset and size fields. The pen
  // takes its style, width and colour from it; the brush style and hatch are kept beside it.
  p.pen = {v.u32(28), v.i32(32), v.u32(40)};
  p.brushStyle = v.u32(36);
  p.hatch = v.u32(44);
  const uint32_t entries = v.u32(48);
  if (!v.needArray(52, entries, 4)) return std::nullopt;
  for (uint32_t i = 0; i < entries; ++i) p.styleEntries.push_back(v.u32(52 + 4 * size_t{i}));
  return p;
}

std::optional<BrushRecord> decodeBrush(const RecordView& r) {
  const ByteView v = r.view();
  if (!r.is(RecordType::CreateBrushIndirect) || !v.need(0, kCreateBrushSize)) return std::nullopt;
  BrushRecord b;
  b.handle = v.u32(8);
  b.rawStyle = v.u32(12);
  // rawStyle is kept as read. brush.style takes values 0 to 2 directly and falls back to Null
  // above that. A hatch above 5 falls back to Horizontal.
  b.brush.style = b.rawStyle <= 2 ? static_cast<BrushStyle>(b.rawStyle) : BrushStyle::Null;
  b.brush.color = v.u32(16);
  const uint32_t hatch = v.u32(20);
  b.brush.hatch = hatch <= 5 ? static_cast<HatchStyle>(hatch) : HatchStyle::Horizontal;
  return b;
}

std::optional<PaletteRecord> decodePalette(const RecordView& r) {
  const ByteView v = r.view();
  if (!r.is(RecordType::CreatePalette) || !v.need(0, 16)) return std::nullopt;
  PaletteRecord p;
  p.handle = v.u32(8);
  p.version = v.u16(12);
  // The version and the entry count are 16-bit. Entries follow from offset 16, four bytes each, in
  // record order.
  const uint16_t n = v.u16(14);
  if (!v.needArray(16, n, 4)) return std::nullopt;
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 16 + 4 * i;
    p.entries.push_back({v.u8(at), v.u8(at + 1), v.u8(at + 2), v.u8(at + 3)});
  }
  return p;
}

bool isPolyType(uint32_t type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::PolyBezier: case RecordType::Polygon: case RecordType::Polyline:
    case RecordType::PolyBezierTo: case RecordType::PolylineTo:
    case RecordType::PolyBezier16: case RecordType::Polygon16: case RecordType::Polyline16:
    case RecordType::PolyBezierTo16: case RecordType::PolylineTo16:
      return true;
    default:
      return false;
  }
}

bool isPolyPolyType(uint32_t type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::PolyPolyline: case RecordType::PolyPolygon:
    case RecordType::PolyPolyline16: case RecordType::PolyPolygon16:
      return true;
    default:
      return false;
  }
}

namespace {
// Relies on the 16-bit point records being numbered contiguously from PolyBezier16 to
// PolyPolygon16.
bool isShortPoints(uint32_t type) { return type >= t(RecordType::PolyBezier16) && type <= t(RecordType::PolyPolygon16); }

Point pointAt(const ByteView& v, size_t pos, bool shortForm) {
  if (shortForm) return {v.i16(pos), v.i16(pos + 2)};
  return {v.i32(pos), v.i32(pos + 4)};
}
}  // namespace

std::optional<PolyRecord> decodePoly(const RecordView& r) {
  const ByteView v = r.view();
  // The fixed part is the prefix, the 16-byte bounds and a 4-byte count (28 bytes). Each point
  // then takes 4 bytes in the 16-bit forms and 8 otherwise.
  if (!isPolyType(r.type) || !v.need(0, 28)) return std::nullopt;
  const bool shortForm = isShortPoints(r.type);
  const size_t unit = shortForm ? 4 : 8;
  PolyRecord p;
  p.bounds = rectAt(v, 8);
  const uint32_t n = v.u32(24);
  if (!v.needArray(28, n, unit)) return std::nullopt;
  p.points.reserve(n);
  for (size_t i = 0; i < n; ++i) p.points.push_back(pointAt(v, 28 + unit * i, shortForm));
  return p;
}

std::optional<PolyPolyRecord> decodePolyPoly(const RecordView& r) {
  const ByteView v = r.view();
  // 32 bytes are the prefix, the bounds and two counts. The per-figure counts come next, then the
  // points.
  if (!isPolyPolyType(r.type) || !v.need(0, 32)) return std::nullopt;
  const bool shortForm = isShortPoints(r.type);
  const size_t unit = shortForm ? 4 : 8;
  PolyPolyRecord p;
  p.bounds = rectAt(v, 8);
  const uint32_t polys = v.u32(24);
  const uint32_t total = v.u32(28);
  if (!v.needArray(32, polys, 4)) return std::nullopt;
  const size_t pointsAt = 32 + size_t{polys} * 4;
  if (!v.needArray(pointsAt, total, unit)) return std::nullopt;
  uint64_t sum = 0;
  for (size_t i = 0; i < polys; ++i) {
    p.counts.push_back(v.u32(32 + 4 * i));
    sum += p.counts.back();
  }
  // The per-figure counts must add up to the stated total: counts {3, 2} pass with total 5 and
  // fail with 6. The sum is kept in 64 bits so that many large counts cannot wrap.
  if (sum != total) return std::nullopt;
  p.points.reserve(total);
  for (size_t i = 0; i < total; ++i) p.points.push_back(pointAt(v, pointsAt + unit * i, shortForm));
  return p;
}

std::optional<StretchDibRecord> decodeStretchDib(const RecordView& r) {
  const ByteView v = r.view();
  if (!r.is(RecordType::StretchDiBits) || !v.need(0, kStretchDiBitsFixedSize)) return std::nullopt;
  StretchDibRecord s;
  s.bounds = rectAt(v, 8);
  s.dest.x = v.i32(24);
  s.dest.y = v.i32(28);
  s.source = {v.i32(32), v.i32(36), v.i32(40), v.i32(44)};
  const uint32_t offBmi = v.u32(48), cbBmi = v.u32(52), offBits = v.u32(56), cbBits = v.u32(60);
  s.usage = v.u32(64);
  s.rasterOp = v.u32(68);
  // The destination extent sits at 72 and 76, after the usage and the raster operation, unlike its
  // origin at 24.
  s.dest.cx = v.i32(72);
  s.dest.cy = v.i32(76);
  // The bitmap info and the bits are range-checked only when their size is non-zero.
  if (cbBmi != 0 && !v.need(offBmi, cbBmi)) return std::nullopt;
  if (cbBits != 0 && !v.need(offBits, cbBits)) return std::nullopt;
  s.bitmapInfo = v.sub(offBmi, cbBmi);
  s.bits = v.sub(offBits, cbBits);
  return s;
}

std::optional<TransformRecord> decodeTransform(const RecordView& r) {
  const ByteView v = r.view();
  const bool modify = r.is(RecordType::ModifyWorldTransform);
  if (!modify && !r.is(RecordType::SetWorldTransform)) return std::nullopt;
  // SetWorldTransform holds the prefix and six floats (32 bytes); ModifyWorldTransform adds its
  // mode at 32. The set form is reported as TransformMode::Set, so callers handle both forms
  // through one path.
  if (!v.need(0, modify ? 36 : 32)) return std::nullopt;
  TransformRecord x;
  x.xform = {v.f32(8), v.f32(12), v.f32(16), v.f32(20), v.f32(24), v.f32(28)};
  x.mode = modify ? v.u32(32) : static_cast<uint32_t>(TransformMode::Set);
  return x;
}

std::optional<ClipRegionRecord> decodeClipRegion(const RecordView& r) {
  const ByteView v = r.view();
  if (!r.is(RecordType::ExtSelectClipRgn) || !v.need(0, 16)) return std::nullopt;
  // The region data's size is at 8 and the mode at 12. The region bytes from 16 are returned as a
  // view.
  const uint32_t n = v.u32(8);
  if (!v.need(16, n)) return std::nullopt;
  return ClipRegionRecord{v.u32(12), v.sub(16, n)};
}

std::optional<std::span<const uint8_t>> decodeComment(const RecordView& r) {
  const ByteView v = r.view();
  if (!r.is(RecordType::GdiComment) || !v.need(0, 12)) return std::nullopt;
  // The comment's size is at 8, and its data from 12 is returned as a view into the record.
  const uint32_t n = v.u32(8);
  if (!v.need(12, n)) return std::nullopt;
  return v.sub(12, n);
}

std::optional<uint32_t> fieldU32(const RecordView& r, size_t index) {
  const ByteView v = r.view();
  // index counts 32-bit fields after the 8-byte prefix: index 0 is at offset 8 and index 2 at 16.
  // fieldPoint and fieldRect share this start and need 8 or 16 bytes there.
  const size_t pos = kRecordPrefix + 4 * index;
  if (!v.need(pos, 4)) return std::nullopt;
  return v.u32(pos);
}

std::optional<Point> fieldPoint(const RecordView& r, size_t index) {
  const ByteView v = r.view();
  const size_t pos = kRecordPrefix + 4 * index;
  if (!v.need(pos, 8)) return std::nullopt;
  return Point{v.i32(pos), v.i32(pos + 4)};
}

std::optional<Rect> fieldRect(const RecordView& r, size_t index) {
  const ByteView v = r.view();
  const size_t pos = kRecordPrefix + 4 * index;
  if (!v.need(pos, 16)) return std::nullopt;
  return rectAt(v, pos);
}

}  // namespace kumi::platform::emf
