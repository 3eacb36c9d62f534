/*
 * Turns a page file's image records into drawing on a device context: name sets the file path,
 * place sets the position and mode, and size converts the extent and calls drawCurrent, which
 * picks a drawer by the file's extension. Each drawer reads the file through an ImageFileCache,
 * which returns bytes from memory while the file's identity is unchanged. Read failures and
 * unreadable bitmaps are reported in a message box. The placement persists across calls, so the
 * order of G3, G1 and G2 decides what is drawn, and a mask pair leaves the mode at Xor. Mask-pair
 * bitmaps named inside the data directory are listed for deleteMaskPairFiles.
 */
#include "renderer/images/image_drawer.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <new>

#include "platform/base/cp932.h"
#include "platform/base/file_message.h"
#include "platform/base/paths.h"
#include "platform/emf/byte_io.h"
#include "platform/player/dc_canvas.h"
#include "platform/player/wmf_player.h"
#include "renderer/images/bmp_file.h"
#include "renderer/units/units.h"

namespace kumi::renderer::images {
namespace {

constexpr const char* kUnsupportedText = "この種類の画像は処理の対象外です。";
constexpr const char* kNoMemoryText = "必要なメモリが確保できません。";

using units::clamp32;
using units::mulDiv;

// Record coordinates are scaled by pageScale, so every placement field is in the logical units
// that the page's map mode uses.
int32_t toLogical(int32_t engineUnits, const ImagePage& page) {
  return units::toLogical(engineUnits, page.pageScale);
}

// Where the last component of a CP932 path starts: a trail byte 0x5C of a
// double-byte character is no separator.
size_t fileNameStart(const std::string& path) {
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const auto b = static_cast<uint8_t>(path[i]);
    // A lead byte takes the next byte with it, so a 0x5C trail byte never starts a new component;
    // for "a\b.bmp" start ends at 2.
    if (platform::isCp932LeadByte(b)) {
      ++i;
    } else if (b == '\\' || b == '/') {
      start = i + 1;
    }
  }
  return start;
}

// The first "." of the file name, npos when it has none.
size_t extensionDot(const std::string& path) {
  // Starting at the last component keeps a "." in a folder name, as in "d.x\pic", from being taken
  // for the extension.
  for (size_t i = fileNameStart(path); i < path.size(); ++i) {
    const auto b = static_cast<uint8_t>(path[i]);
    if (platform::isCp932LeadByte(b)) {
      ++i;
    } else if (b == '.') {
      return i;
    }
  }
  return std::string::npos;
}

// An image that cannot be drawn: the system's text under the path as the
// client named it, and below it the absolute path that was read.
void reportImage(const char* text, const std::string& path) {
  platform::fileMessage(text, platform::cp932ToUtf8Lossy(path), platform::openablePath(path));
}

using ReadResult = ImageFileCache::Read;

// The size comes from seeking to the end, so a size the stream cannot report returns Missing. Both
// a size past kMaxImageFileBytes and an allocation failure return TooLarge, which callers show as
// the out-of-memory text.
ReadResult readWholeFile(const std::string& openable, std::vector<uint8_t>& out) {
  // A name may point at a pipe or a device: only plain files are pictures.
  std::ifstream in;
  if (!platform::openRegularFile(in, openable)) return ReadResult::Missing;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return ReadResult::Missing;
  if (static_cast<uint64_t>(size) > kMaxImageFileBytes) return ReadResult::TooLarge;
  in.seekg(0, std::ios::beg);
  try {
    out.assign(static_cast<size_t>(size), 0);
  } catch (const std::bad_alloc&) {
    return ReadResult::TooLarge;
  }
  in.read(reinterpret_cast<char*>(out.data()), size);
  // Trimmed to the bytes actually read, so a file that shrank after tellg yields a shorter buffer
  // rather than trailing zeros.
  out.resize(static_cast<size_t>(in.gcount()));
  return ReadResult::Ok;
}

// MaskPair draws its first bitmap with AND. The partner is drawn after the mode becomes Xor, which
// gives SrcInvert. The final return covers values outside the enumerators.
uint32_t rasterOpOf(DrawMode mode) {
  switch (mode) {
    case DrawMode::Copy: return platform::RasterOp::SrcCopy;
    case DrawMode::And:
    case DrawMode::MaskPair: return platform::RasterOp::SrcAnd;
    case DrawMode::Xor: return platform::RasterOp::SrcInvert;
  }
  return platform::RasterOp::SrcCopy;
}

// A bitmap's natural size on the page: its pixels as the screen shows them
// (TwipsPerPixel), in the page's logical units, each step truncating.
int32_t naturalExtent(int32_t pixels, const ImageContext& ctx) {
  const int64_t tpp = ctx.settings.twipsPerPixel;
  // Each division truncates in turn, widened to 64 bits before clamping: twipsPerPixel 15, 100
  // pixels and pageScale 100 give 1500/20 = 75, 75*3514/10000 = 26, then 2600.
  return clamp32((int64_t{pixels} * tpp) / 20 * 3514 / 10000 * ctx.page.pageScale);
}

platform::MapMode pageMapMode(const ImagePage& page) {
  // Only pageScale 10 selects LoMetric; every other value falls to HiMetric.
  return page.pageScale == 10 ? platform::MapMode::LoMetric : platform::MapMode::HiMetric;
}

}  // namespace

ImageFileCache::Read ImageFileCache::read(const std::string& openable,
                                          std::vector<uint8_t>& scratch,
                                          std::span<const uint8_t>& out) {
  // Emptied first so that a failing return never leaves out pointing at an older buffer.
  out = {};
  // The identity taken before reading is both part of the cache key and the check for a change
  // during the read.
  const std::optional<platform::FileIdentity> before = platform::regularFileIdentity(openable);
  if (!before) return Read::Missing;
  for (Entry& e : entries_) {
    if (e.path == openable && e.identity == *before) {
      // A hit stamps the entry with the next clock value, making it the most recently used.
      e.lastUse = ++clock_;
      out = e.bytes;
      return Read::Ok;
    }
  }
  // Counts only reads that go to disk, that is, cache misses.
  ++fileReads_;
  const Read r = readWholeFile(openable, scratch);
  if (r != Read::Ok) return r;
  // Until the bytes move into an entry, out points at scratch, so a file that is not kept is only
  // valid while the caller's scratch lives.
  out = scratch;
  // Kept only when the file did not change while it was read.
  if (scratch.size() > kImageCacheFileMax || platform::regularFileIdentity(openable) != before ||
      before->size != scratch.size()) {
    return r;
  }
  // An older copy of this name, then the least recently used, make room.
  std::erase_if(entries_, [&](const Entry& e) {
    // Any entry with this path is dropped first: it no longer matches the file's identity, and
    // keeping it would count the name twice.
    if (e.path != openable) return false;
    bytes_ -= e.bytes.size();
    return true;
  });
  // Evicts the smallest lastUse until a slot is free below kImageCacheFiles and the new bytes fit
  // in kImageCacheBytes. A kept file is at most kImageCacheFileMax, so an empty list always fits
  // it.
  while (!entries_.empty() &&
         (entries_.size() >= kImageCacheFiles || bytes_ + scratch.size() > kImageCacheBytes)) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      return a.lastUse < b.lastUse;
    });
    bytes_ -= oldest->bytes.size();
    entries_.erase(oldest);
  }
  bytes_ += scratch.size();
  // Scratch is moved into the entry and then cleared, leaving the caller's vector empty. out is
  // repointed at the entry's own storage.
  entries_.push_back(Entry{openable, *before, std::move(scratch), ++clock_});
  scratch.clear();
  out = entries_.back().bytes;
  return r;
}

ImageType imageTypeOf(const std::string& path) {
  const size_t dot = extensionDot(path);
  if (dot == std::string::npos) return ImageType::None;
  // Only the first character after the dot counts: "x.wmf" and "x.w" are both Windows metafiles,
  // and "x.dib" is a bitmap. A trailing dot reads as '\0' and is Unsupported.
  switch (dot + 1 < path.size() ? path[dot + 1] : '\0') {
    case 'W': case 'w': return ImageType::WindowsMetafile;
    case 'E': case 'e': return ImageType::EnhancedMetafile;
    case 'B': case 'b': case 'D': case 'd': return ImageType::Bitmap;
    default: return ImageType::Unsupported;
  }
}

std::string maskPartnerOf(const std::string& path) {
  const size_t dot = extensionDot(path);
  // With no dot, substr keeps the whole path, so "pic" gives "picm.bmp"; "a.b.bmp" gives "am.bmp"
  // because the first dot counts.
  return path.substr(0, dot) + "m.bmp";
}

bool namesFileInDataDir(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto b = static_cast<uint8_t>(name[i]);
    if (b == '/' || b == '\\') return false;
    // These are the CP932 lead-byte ranges: the trail byte is skipped so that a 0x5C inside a
    // two-byte character is not a separator.
    if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ++i;
  }
  return true;
}

void ImageDrawer::name(const pagefile::RecordBytes& g3, const ImageContext& ctx) {
  const std::string name = pagefile::imageFileName(pagefile::decodeImageName(g3));
  // The name is appended to dataDir as it is, with no separator added here.
  placement_.path = ctx.settings.dataDir + name;
  // sk.dat is untrusted: a name such as "../x.bmp" is drawn but never deleted.
  placement_.deletable = namesFileInDataDir(name);
}

void ImageDrawer::place(const pagefile::RecordBytes& g1, const ImageContext& ctx) {
  const pagefile::ImagePlaceRecord r = pagefile::decodeImagePlace(g1);
  placement_.x = toLogical(r.x, ctx.page);
  placement_.y = toLogical(r.y, ctx.page);
  // The mode characters '1' and '2' select And and MaskPair; any other byte means Copy.
  placement_.mode = r.mode == '1'   ? DrawMode::And
                    : r.mode == '2' ? DrawMode::MaskPair
                                    : DrawMode::Copy;
}

void ImageDrawer::size(const pagefile::RecordBytes& g2, const ImageContext& ctx) {
  const pagefile::ImageSizeRecord r = pagefile::decodeImageSize(g2);
  placement_.width = toLogical(r.width, ctx.page);
  placement_.height = toLogical(r.height, ctx.page);
  // Drawing happens only here, so a G2 redraws the last named and placed image.
  drawCurrent(ctx);
}

void ImageDrawer::drawCurrent(const ImageContext& ctx) {
  switch (imageTypeOf(placement_.path)) {
    // A path without an extension draws nothing and shows no message.
    case ImageType::None: return;
    case ImageType::Unsupported:
      reportImage(kUnsupportedText, placement_.path);
      return;
    case ImageType::WindowsMetafile: drawWindows(ctx); return;
    case ImageType::EnhancedMetafile: drawEnhanced(ctx); return;
    case ImageType::Bitmap: drawBitmapImage(ctx); return;
  }
}

void ImageDrawer::drawBitmapAt(const ImageContext& ctx, const std::string& path, int32_t x,
                               int32_t y, int32_t width, int32_t height) {
  // This overwrites the shared placement, so a later G2 without a G3 draws this path at this
  // rectangle. The mode is kept.
  placement_.path = path;
  placement_.deletable = false;  // a resource of the program, not a page's image
  placement_.x = x;
  placement_.y = y;
  placement_.width = width;
  placement_.height = height;
  drawBitmapImage(ctx);
}

void ImageDrawer::drawBitmapImage(const ImageContext& ctx) {
  drawBitmap(ctx);
  // After a pair, the mode stays Xor and the path stays the partner's, so a later draw without a
  // new G1 and G3 uses both.
  if (placement_.mode == DrawMode::MaskPair) {
    placement_.mode = DrawMode::Xor;
    placement_.path = maskPartnerOf(placement_.path);
    drawBitmap(ctx);
  }
}

void ImageDrawer::drawBitmap(const ImageContext& ctx) {
  const std::string& path = placement_.path;
  std::vector<uint8_t> scratch;
  std::span<const uint8_t> file;
  switch (files_.read(platform::openablePath(path), scratch, file)) {
    case ReadResult::Missing: return;
    case ReadResult::TooLarge: reportImage(kNoMemoryText, path); return;
    case ReadResult::Ok: break;
  }
  // Any readBmp result other than a BmpView is reported as an unsupported image.
  const auto read = readBmp(file);
  if (!std::holds_alternative<BmpView>(read)) {
    reportImage(kUnsupportedText, path);
    return;
  }
  const BmpView& bmp = std::get<BmpView>(read);
  platform::DeviceContext& dc = ctx.dc;

  // The colour table as the page's palette, for devices that draw through
  // one; the bits themselves carry RGB colours.
  std::vector<platform::PaletteEntry> entries(bmp.layout.colorCount);
  const platform::ByteView info(bmp.info);
  // The colour table is the last colorCount four-byte entries of the info block, stored blue,
  // green, red, reserved. The loop reorders them to red, green, blue with zero flags.
  const size_t table = bmp.layout.infoSize - size_t{bmp.layout.colorCount} * 4;
  for (size_t i = 0; i < entries.size(); ++i) {
    entries[i] = {info.u8(table + 4 * i + 2), info.u8(table + 4 * i + 1), info.u8(table + 4 * i), 0};
  }
  const platform::ObjectHandle palette = dc.createPalette(entries);
  // If palette creation fails, the bitmap is still drawn, just without a palette.
  if (palette) {
    dc.selectPalette(palette, false);
    dc.realizePalette();
  }

  int64_t width = placement_.width;
  int64_t height = placement_.height;
  // A zero width or height from the G2 record means natural size on both axes.
  if (width == 0 || height == 0) {
    width = naturalExtent(bmp.width(), ctx);
    height = naturalExtent(bmp.height(), ctx);
  }
  // Nothing runs off the sheet: the sheet's size in the page's own units
  // (on a large page too), and a picture wholly past it is not drawn at all
  // rather than turned over.
  const int64_t pw = int64_t{ctx.page.pw} * ctx.page.pageScale / 100;
  const int64_t ph = int64_t{ctx.page.ph} * ctx.page.pageScale / 100;
  // With pw 21000, x 20000 and width 3000, width becomes 1000. With x 22000 it turns negative and
  // the test below skips the draw.
  if (placement_.y + height > ph) height = ph - placement_.y;
  if (placement_.x + width > pw) width = pw - placement_.x;
  if (width > 0 && height > 0) {
    // y and height are negated because records count y downwards while the page's metric map mode
    // counts upwards.
    const platform::BlitRect dest{placement_.x, clamp32(-int64_t{placement_.y}), clamp32(width),
                                  clamp32(-height)};
    const platform::BlitRect source{0, 0, bmp.width(), bmp.height()};
    dc.stretchDIBits(dest, source, bmp.info, bmp.bits, platform::DibUsage::RgbColors,
                     rasterOpOf(placement_.mode));
  }
  // Both halves of a pair are listed, the first while the mode is MaskPair and the partner while
  // it is Xor, but only for a page's own name inside the data directory.
  if ((placement_.mode == DrawMode::MaskPair || placement_.mode == DrawMode::Xor) &&
      placement_.deletable) {
    listMaskPair(path);
  }

  if (palette) {
    // The default palette is selected back in before deleting, so the palette is not deleted while
    // it is still selected.
    dc.selectPalette(platform::stockObject(platform::StockObject::DefaultPalette), false);
    dc.deleteObject(palette);
  }
}

void ImageDrawer::drawEnhanced(const ImageContext& ctx) {
  std::vector<uint8_t> scratch;
  std::span<const uint8_t> file;
  switch (files_.read(platform::openablePath(placement_.path), scratch, file)) {
    case ReadResult::Missing: return;
    case ReadResult::TooLarge:
      reportImage(kNoMemoryText, placement_.path);
      return;
    case ReadResult::Ok: break;
  }
  ctx.dc.setMapMode(pageMapMode(ctx.page));
  const int64_t x = placement_.x, y = placement_.y;
  // The box runs from (x, -y) to (x+width, -(y+height)). The sums are taken in 64 bits before
  // clamping.
  const platform::Rect box{placement_.x, clamp32(-y), clamp32(x + placement_.width),
                           clamp32(-(y + placement_.height))};
  platform::player::playEmfInto(file, ctx.dc, box);
}

void ImageDrawer::drawWindows(const ImageContext& ctx) {
  std::vector<uint8_t> scratch;
  std::span<const uint8_t> file;
  switch (files_.read(platform::openablePath(placement_.path), scratch, file)) {
    case ReadResult::Missing: return;
    case ReadResult::TooLarge:
      reportImage(kNoMemoryText, placement_.path);
      return;
    case ReadResult::Ok: break;
  }
  // The placeable header (key 0x9AC6CDD7) is skipped; the picture's own
  // window settings map it onto the viewport set below.
  constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
  constexpr size_t kPlaceableSize = 22;
  std::span<const uint8_t> wmf(file);
  // A file without the placeable key is played from its first byte.
  if (platform::ByteView(wmf).u32(0) == kPlaceableKey && wmf.size() >= kPlaceableSize) {
    wmf = wmf.subspan(kPlaceableSize);
  }
  // The viewport is in device pixels of the reference printer.
  platform::DeviceContext& dc = ctx.dc;
  const platform::ReferenceDevice& ref = dc.referenceDevice();
  // Logical units become reference pixels as value*res/(pageScale*size): with pageScale 100,
  // horzSize 200 and horzRes 4800, x 1000 gives 1000*4800/20000 = 240. The y values are not
  // negated here.
  const int64_t sx = int64_t{ctx.page.pageScale} * ref.horzSize;
  const int64_t sy = int64_t{ctx.page.pageScale} * ref.vertSize;
  const int32_t x = mulDiv(placement_.x, ref.horzRes, sx);
  const int32_t w = mulDiv(placement_.width, ref.horzRes, sx);
  const int32_t y = mulDiv(placement_.y, ref.vertRes, sy);
  const int32_t h = mulDiv(placement_.height, ref.vertRes, sy);
  // The picture's objects and settings stay inside it.
  dc.saveDC();
  dc.setMapMode(platform::MapMode::Anisotropic);
  dc.setViewportOrg({x, y});
  dc.setViewportExt({w, h});
  platform::player::playWmf(wmf, dc);
  dc.restoreDC(-1);
  // After the restore, the origin and the page map mode are set explicitly, so the next record
  // draws in page units.
  dc.setViewportOrg({0, 0});
  dc.setMapMode(pageMapMode(ctx.page));
}

void ImageDrawer::listMaskPair(const std::string& path) {
  // Past kMaskPairListMax, further files are silently not listed, and a duplicate path is listed
  // only once.
  if (maskPairs_.size() >= kMaskPairListMax) return;
  if (std::find(maskPairs_.begin(), maskPairs_.end(), path) != maskPairs_.end()) return;
  maskPairs_.push_back(path);
}

void ImageDrawer::deleteMaskPairFiles() {
  // Each path goes through openablePath as it did when read. Any result of deleteFile is ignored.
  for (const std::string& path : maskPairs_) platform::deleteFile(platform::openablePath(path));
  maskPairs_.clear();
}

}  // namespace kumi::renderer::images
