#include "samples/membergen/picture.h"

#include <algorithm>
#include <initializer_list>

#include "platform/emf/byte_io.h"

namespace kumi::samples {
namespace {

using platform::writeU16LE;
using platform::writeU32LE;

class Records {
 public:
  void add(uint16_t function, std::initializer_list<int16_t> params) {
    writeU32LE(body_, static_cast<uint32_t>(3 + params.size()));
    writeU16LE(body_, function);
    for (int16_t p : params) writeU16LE(body_, static_cast<uint16_t>(p));
    largest_ = std::max<uint32_t>(largest_, static_cast<uint32_t>(3 + params.size()));
  }
  // A pen or brush: style, then what follows it (COLORREF bytes as words).
  void pen(uint32_t rgb, int16_t width) {
    add(0x02FA, {0, width, 0, static_cast<int16_t>(rgb & 0xFFFF), static_cast<int16_t>(rgb >> 16)});
  }
  void brush(uint32_t rgb) {
    add(0x02FC, {0, static_cast<int16_t>(rgb & 0xFFFF), static_cast<int16_t>(rgb >> 16), 0});
  }
  void select(int16_t object) { add(0x012D, {object}); }
  void remove(int16_t object) { add(0x01F0, {object}); }
  void rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    add(0x041B, {bottom, right, top, left});
  }
  void polygon(std::initializer_list<int16_t> xy) {
    writeU32LE(body_, static_cast<uint32_t>(4 + xy.size()));
    writeU16LE(body_, 0x0324);
    writeU16LE(body_, static_cast<uint16_t>(xy.size() / 2));
    for (int16_t v : xy) writeU16LE(body_, static_cast<uint16_t>(v));
    largest_ = std::max<uint32_t>(largest_, static_cast<uint32_t>(4 + xy.size()));
  }
  std::vector<uint8_t> finish(int16_t width, int16_t height, uint16_t objects) {
    add(0x0000, {});  // META_EOF
    std::vector<uint8_t> out;
    // Placeable header: key, handle, bounding box, units per inch, reserved,
    // checksum of the ten words before it.
    writeU32LE(out, 0x9AC6CDD7u);
    writeU16LE(out, 0);
    for (int16_t v : {int16_t{0}, int16_t{0}, width, height}) writeU16LE(out, static_cast<uint16_t>(v));
    writeU16LE(out, 1440);
    writeU32LE(out, 0);
    uint16_t sum = 0;
    for (size_t i = 0; i < 20; i += 2) sum ^= static_cast<uint16_t>(out[i] | (out[i + 1] << 8));
    writeU16LE(out, sum);
    // META_HEADER: in memory, nine header words, version 3.
    writeU16LE(out, 1);
    writeU16LE(out, 9);
    writeU16LE(out, 0x0300);
    writeU32LE(out, static_cast<uint32_t>(9 + body_.size() / 2));
    writeU16LE(out, objects);
    writeU32LE(out, largest_);
    writeU16LE(out, 0);
    out.insert(out.end(), body_.begin(), body_.end());
    return out;
  }

 private:
  std::vector<uint8_t> body_;
  uint32_t largest_ = 3;
};

}  // namespace

std::vector<uint8_t> diskettePicture() {
  constexpr int16_t kWidth = 176, kHeight = 250;
  Records r;
  r.add(0x020B, {0, 0});              // SetWindowOrg y, x
  r.add(0x020C, {kHeight, kWidth});   // SetWindowExt y, x
  r.add(0x0106, {1});                 // alternate fill
  // Objects 0 to 4: a dark pen, then the case, shutter, label and hub brushes.
  r.pen(0x202020, 2);
  r.brush(0x5A4632);   // case: dark blue (COLORREF is 0x00BBGGRR)
  r.brush(0xC8C8C8);   // shutter: metal grey
  r.brush(0xFFFFFF);   // label: white
  r.brush(0x000000);   // shutter slot: black
  r.select(0);
  // The case, a square with its top right corner cut, centred in the tall window.
  r.select(1);
  r.polygon({8, 45, 160, 45, 168, 53, 168, 205, 8, 205});
  // The label at the bottom, with ruled lines.
  r.select(3);
  r.rectangle(28, 118, 148, 205);
  for (int16_t y = 138; y <= 190; y += 16) {
    r.add(0x0214, {y, 38});   // MoveTo y, x
    r.add(0x0213, {y, 138});  // LineTo y, x
  }
  // The sliding shutter at the top, with its window.
  r.select(2);
  r.rectangle(48, 45, 128, 100);
  r.select(4);
  r.rectangle(96, 54, 114, 92);
  // The write-protect notch in the bottom left corner.
  r.rectangle(14, 188, 24, 198);
  for (int16_t object = 0; object < 5; ++object) r.remove(object);
  return r.finish(kWidth, kHeight, 5);
}

}  // namespace kumi::samples
