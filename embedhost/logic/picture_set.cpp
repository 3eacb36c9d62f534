/*
 * Turns a picture set into the KUMISET1 byte layout and back, and moves it to and from disk.
 * encodePictureSet writes the magic, the count and each picture's fields in order.
 * decodePictureSet walks the same order with a bounds-checked Reader and stops with a user-facing
 * reason at the first field that is missing, over its cap or out of range. savePictureSet encodes
 * the set and hands the bytes to a ReplacementFile. loadPictureSet reads the file through
 * readWholeFile, capped at kMaxSetBytes, and then decodes it, so a load never holds more than that
 * many bytes.
 */
#include "embedhost/logic/picture_set.h"

#include <fstream>
#include <iterator>

#include "platform/base/paths.h"
#include "platform/base/replacement_file.h"
#include "platform/emf/byte_io.h"

namespace kumi::embedhost {
namespace {

constexpr char kMagic[8] = {'K', 'U', 'M', 'I', 'S', 'E', 'T', '1'};

// Stores the reason only when the caller asked for one, and always returns false so a caller can
// return its result directly.
bool fail(std::string* error, const char* why) {
  if (error != nullptr) *error = why;
  return false;
}

// A cursor over the set's bytes that refuses to step past them.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : view_(bytes) {}
  bool u32(uint32_t& v) {
    // Room is checked before reading, and on failure pos_ stays where it was.
    if (!view_.need(pos_, 4)) return false;
    v = view_.u32(pos_);
    pos_ += 4;
    return true;
  }
  bool i32(int32_t& v) {
    uint32_t u = 0;
    if (!u32(u)) return false;
    // Only the bits are reinterpreted: 0x80000000 becomes -2147483648, which plausiblePlace then
    // rejects as a width.
    v = static_cast<int32_t>(u);
    return true;
  }
  bool take(size_t n, std::span<const uint8_t>& out) {
    if (!view_.need(pos_, n)) return false;
    // The span points into the caller's bytes; decode copies it into the picture with assign
    // before the next field is read.
    out = view_.bytes().subspan(pos_, n);
    pos_ += n;
    return true;
  }
  // Used after the last picture to reject trailing bytes, so the input must be used up exactly.
  bool atEnd() const { return pos_ == view_.size(); }

 private:
  platform::ByteView view_;
  size_t pos_ = 0;
};

// Left and top may be anything in [-kMaxExtent, kMaxExtent], including negatives, while width and
// height must be in [1, kMaxExtent]. The zero size that insertMetafile gives a new picture would
// fail here, which is why currentSet fills in the real geometry first.
bool plausiblePlace(const EmbeddedPicture& p) {
  auto within = [](int32_t v) { return v >= -kMaxExtent && v <= kMaxExtent; };
  return within(p.left) && within(p.top) && p.width > 0 && p.width <= kMaxExtent && p.height > 0 &&
         p.height <= kMaxExtent;
}

}  // namespace

std::vector<uint8_t> encodePictureSet(const PictureSet& set) {
  // The eight magic bytes, with no terminator, start every set; an empty set encodes to these plus
  // a zero count, 12 bytes in all.
  std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
  platform::writeU32LE(out, static_cast<uint32_t>(set.size()));
  for (const EmbeddedPicture& p : set) {
    platform::writeU32LE(out, static_cast<uint32_t>(p.name.size()));
    out.insert(out.end(), p.name.begin(), p.name.end());
    for (int32_t v : {p.left, p.top, p.width, p.height}) platform::writeI32LE(out, v);
    platform::writeU32LE(out, static_cast<uint32_t>(p.metafile.size()));
    out.insert(out.end(), p.metafile.begin(), p.metafile.end());
  }
  return out;
}

std::optional<PictureSet> decodePictureSet(std::span<const uint8_t> bytes, std::string* error) {
  const auto no = [error](const char* why) -> std::optional<PictureSet> {
    fail(error, why);
    return std::nullopt;
  };
  Reader in(bytes);
  std::span<const uint8_t> magic;
  // An input shorter than the magic already fails in take, so empty and 7-byte inputs both get the
  // not-a-set reason.
  if (!in.take(sizeof kMagic, magic) || !std::equal(magic.begin(), magic.end(), std::begin(kMagic))) {
    return no("embedhost の図のセットではありません。");
  }
  uint32_t count = 0;
  // The count is capped before reserve, so a forged count cannot make reserve ask for billions of
  // elements.
  if (!in.u32(count) || count > kMaxPictures) return no("図の数が正しくありません。");
  PictureSet set;
  set.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    EmbeddedPicture p;
    uint32_t length = 0;
    std::span<const uint8_t> part;
    // Each length is compared with its cap before take, and take fails when the bytes run out. A
    // name length of 0xFFFFFFFF therefore gives the name reason instead of a huge copy.
    if (!in.u32(length) || length > kMaxNameBytes || !in.take(length, part)) return no("図の名前が壊れています。");
    p.name.assign(part.begin(), part.end());
    // All four fields are read before the place is judged, so a missing field and an out-of-range
    // one get the same place reason.
    if (!in.i32(p.left) || !in.i32(p.top) || !in.i32(p.width) || !in.i32(p.height) || !plausiblePlace(p)) {
      return no("図の位置が壊れています。");
    }
    if (!in.u32(length) || length > kMaxMetafileBytes || !in.take(length, part)) {
      return no("図のメタファイルが壊れています。");
    }
    p.metafile.assign(part.begin(), part.end());
    set.push_back(std::move(p));
  }
  if (!in.atEnd()) return no("ファイルの終わりに余分なデータがあります。");
  return set;
}

bool savePictureSet(const std::string& path, const PictureSet& set, std::string* error) {
  const std::vector<uint8_t> bytes = encodePictureSet(set);
  platform::ReplacementFile file;
  if (file.create(path) && file.write({reinterpret_cast<const char*>(bytes.data()), bytes.size()}) &&
      file.commit()) {
    return true;
  }
  if (error != nullptr) *error = file.error();
  return false;
}

// Reads in 64 KiB chunks and checks the limit before each chunk is appended, so the vector never
// grows past limit. A file of exactly limit bytes is accepted.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, size_t limit, std::string* error) {
  std::ifstream in;
  if (!platform::openRegularFile(in, path)) {
    fail(error, "ファイルを開けません。");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  char chunk[65536];
  // read fails on a short last chunk, but gcount still reports its bytes, so the second condition
  // keeps that tail; the following call reads nothing and ends the loop.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    if (bytes.size() + static_cast<size_t>(in.gcount()) > limit) {
      fail(error, "ファイルが大きすぎます。");
      return std::nullopt;
    }
    bytes.insert(bytes.end(), chunk, chunk + in.gcount());
  }
  // End of file sets eofbit and failbit but not badbit, so only a real read error is reported
  // here.
  if (in.bad()) {
    fail(error, "ファイルを読み込めません。");
    return std::nullopt;
  }
  return bytes;
}

std::optional<PictureSet> loadPictureSet(const std::string& path, std::string* error) {
  const auto bytes = readWholeFile(path, kMaxSetBytes, error);
  if (!bytes) return std::nullopt;
  return decodePictureSet(*bytes, error);
}

}  // namespace kumi::embedhost
