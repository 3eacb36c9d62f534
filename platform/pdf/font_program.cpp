#include "platform/pdf/font_program.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace kumi::platform::pdf {
namespace {

using Bytes = std::span<const uint8_t>;

constexpr uint32_t tag(const char (&t)[5]) {
  return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) |
         (uint32_t(uint8_t(t[2])) << 8) | uint32_t(uint8_t(t[3]));
}

// Reads out of range give 0; callers check with fits() where 0 would be
// taken for a real value.
bool fits(Bytes b, size_t at, size_t n) { return at <= b.size() && n <= b.size() - at; }
uint16_t u16(Bytes b, size_t at) {
  return fits(b, at, 2) ? uint16_t((b[at] << 8) | b[at + 1]) : 0;
}
int16_t s16(Bytes b, size_t at) { return static_cast<int16_t>(u16(b, at)); }
uint32_t u32(Bytes b, size_t at) {
  return fits(b, at, 4) ? (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) |
                              (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3])
                        : 0;
}

void set16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t(v);
}
void set32(uint8_t* p, uint32_t v) {
  set16(p, v >> 16);
  set16(p + 2, v & 0xFFFF);
}

// The sum of big-endian 32-bit words of a 4-byte-aligned range.
uint32_t checksum(const uint8_t* p, size_t n) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 4 <= n; i += 4) {
    sum += (uint32_t(p[i]) << 24) | (uint32_t(p[i + 1]) << 16) | (uint32_t(p[i + 2]) << 8) | p[i + 3];
  }
  return sum;
}

size_t padded(size_t n) { return (n + 3) & ~size_t(3); }

// The tables of a TrueType font that were checked to hold together: the
// glyph count agrees with loca, loca's offsets rise and stay inside glyf,
// hmtx holds its long metrics. Optional tables absent are empty.
struct Font {
  Bytes head, hhea, maxp, hmtx, loca, glyf;
  Bytes os2, post, cvt, fpgm, prep;
  uint16_t numGlyphs = 0;
  uint16_t longMetrics = 0;
  bool longLoca = false;

  uint32_t glyphStart(size_t g) const {
    return longLoca ? u32(loca, 4 * g) : uint32_t(u16(loca, 2 * g)) * 2;
  }
};

std::optional<Font> parse(Bytes src) {
  const uint32_t version = u32(src, 0);
  if (version != 0x00010000 && version != tag("true")) return std::nullopt;
  const size_t numTables = u16(src, 4);
  if (!fits(src, 12, 16 * numTables)) return std::nullopt;
  Font f;
  const std::array<std::pair<uint32_t, Bytes*>, 11> wanted{{
      {tag("head"), &f.head}, {tag("hhea"), &f.hhea}, {tag("maxp"), &f.maxp},
      {tag("hmtx"), &f.hmtx}, {tag("loca"), &f.loca}, {tag("glyf"), &f.glyf},
      {tag("OS/2"), &f.os2},  {tag("post"), &f.post}, {tag("cvt "), &f.cvt},
      {tag("fpgm"), &f.fpgm}, {tag("prep"), &f.prep},
  }};
  std::array<bool, 11> seen{};
  for (size_t i = 0; i < numTables; ++i) {
    const size_t r = 12 + 16 * i;
    const uint32_t t = u32(src, r);
    const size_t offset = u32(src, r + 8), length = u32(src, r + 12);
    if (!fits(src, offset, length)) return std::nullopt;
    for (size_t k = 0; k < wanted.size(); ++k) {
      if (wanted[k].first == t && !seen[k]) {  // the first of a repeated tag
        seen[k] = true;
        *wanted[k].second = src.subspan(offset, length);
      }
    }
  }
  if (f.head.size() < 54 || f.hhea.size() < 36 || f.maxp.size() < 6 || !seen[3] || !seen[4] ||
      !seen[5]) {
    return std::nullopt;
  }
  const uint16_t locaFormat = u16(f.head, 50);
  if (u16(f.head, 18) == 0 || locaFormat > 1) return std::nullopt;  // unitsPerEm, loca format
  f.longLoca = locaFormat == 1;
  f.numGlyphs = u16(f.maxp, 4);
  if (f.numGlyphs == 0) return std::nullopt;
  f.longMetrics = std::min(u16(f.hhea, 34), f.numGlyphs);
  if (f.longMetrics == 0 || !fits(f.hmtx, 0, size_t(f.longMetrics) * 4)) return std::nullopt;
  if (!fits(f.loca, 0, (size_t(f.numGlyphs) + 1) * (f.longLoca ? 4 : 2))) return std::nullopt;
  uint32_t last = 0;
  for (size_t g = 0; g <= f.numGlyphs; ++g) {
    const uint32_t at = f.glyphStart(g);
    if (at < last || at > f.glyf.size()) return std::nullopt;
    last = at;
  }
  return f;
}

// Glyph 0, the glyphs asked for and the components they are built from,
// marked in `kept`. False when a composite is cut short, names a glyph the
// font does not have, or nests in a cycle or deeper than any font needs.
constexpr size_t kMaxComponentDepth = 32;

bool markKept(const Font& f, std::span<const uint16_t> glyphs, std::vector<uint8_t>& kept) {
  enum : uint8_t { kNo = 0, kOnPath = 1, kYes = 2 };
  struct Frame {
    uint32_t at, end;  // the next component record and the glyph's end
    bool more;         // a component record follows (as the flags of the last one said)
  };
  std::array<Frame, kMaxComponentDepth> path;
  std::array<uint16_t, kMaxComponentDepth> pathGlyph;
  size_t depth = 0;
  kept.assign(f.numGlyphs, kNo);

  // Puts a glyph on the path; false when its data cannot be a glyph.
  auto enter = [&](uint16_t g) {
    const uint32_t start = f.glyphStart(g), end = f.glyphStart(size_t(g) + 1);
    if (end != start && end - start < 10) return false;  // shorter than a glyph header
    const bool composite = end != start && s16(f.glyf, start) < 0;
    kept[g] = kOnPath;
    pathGlyph[depth] = g;
    path[depth++] = Frame{start + 10, end, composite};
    return true;
  };

  auto visit = [&](uint16_t root) {
    if (kept[root] != kNo) return true;
    if (!enter(root)) return false;
    while (depth > 0) {
      Frame& top = path[depth - 1];
      if (!top.more) {
        kept[pathGlyph[--depth]] = kYes;
        continue;
      }
      const Bytes g = f.glyf.first(top.end);
      const uint16_t flags = u16(g, top.at), child = u16(g, top.at + 2);
      const size_t size = 4 + ((flags & 0x0001) ? 4 : 2) +      // arguments as words or bytes
                          ((flags & 0x0008) ? 2 : 0) +          // one scale
                          ((flags & 0x0040) ? 4 : 0) +          // x and y scales
                          ((flags & 0x0080) ? 8 : 0);           // a two by two matrix
      if (!fits(g, top.at, size) || child >= f.numGlyphs) return false;
      // Instructions after the last component are the glyph's own; they
      // are copied with it and need no reading here.
      top.at += uint32_t(size);
      top.more = (flags & 0x0020) != 0;
      if (kept[child] == kOnPath || (kept[child] == kNo && depth == kMaxComponentDepth)) return false;
      if (kept[child] == kNo && !enter(child)) return false;
    }
    return true;
  };

  if (!visit(0)) return false;
  for (uint16_t g : glyphs) {
    if (g < f.numGlyphs && !visit(g)) return false;
  }
  return true;
}

// One table of the subset: its tag, length and where its bytes come from
// (copied whole, or written in place by the subsetter).
struct OutTable {
  uint32_t tag;
  Bytes from;
  size_t length;
  size_t offset = 0;
};

}  // namespace

uint16_t TrueTypeInfo::advance(uint16_t gid) const {
  if (gid >= numGlyphs || longAdvances.empty()) return 0;
  return longAdvances[std::min<size_t>(gid, longAdvances.size() - 1)];
}

std::optional<TrueTypeInfo> readTrueType(Bytes font) {
  const std::optional<Font> f = parse(font);
  if (!f) return std::nullopt;
  TrueTypeInfo info;
  info.unitsPerEm = u16(f->head, 18);
  info.xMin = s16(f->head, 36);
  info.yMin = s16(f->head, 38);
  info.xMax = s16(f->head, 40);
  info.yMax = s16(f->head, 42);
  info.ascent = s16(f->hhea, 4);
  info.descent = s16(f->hhea, 6);
  if (f->os2.size() >= 72) {  // typographic ascender and descender
    info.ascent = s16(f->os2, 68);
    info.descent = s16(f->os2, 70);
  }
  info.capHeight = f->os2.size() >= 90 && u16(f->os2, 0) >= 2 ? s16(f->os2, 88) : info.ascent;
  if (f->post.size() >= 16) {
    info.italicAngle = static_cast<int32_t>(u32(f->post, 4)) / 65536.0;
    info.fixedPitch = u32(f->post, 12) != 0;
  }
  info.numGlyphs = f->numGlyphs;
  info.longAdvances.resize(f->longMetrics);
  for (size_t g = 0; g < f->longMetrics; ++g) info.longAdvances[g] = u16(f->hmtx, 4 * g);
  return info;
}

std::vector<uint8_t> subsetTrueType(Bytes font, std::span<const uint16_t> glyphs) {
  const std::optional<Font> f = parse(font);
  if (!f) return {};
  std::vector<uint8_t> kept;
  if (!markKept(*f, glyphs, kept)) return {};

  size_t glyfSize = 0;
  for (size_t g = 0; g < f->numGlyphs; ++g) {
    if (kept[g]) glyfSize += padded(f->glyphStart(g + 1) - f->glyphStart(g));
  }
  const bool longLoca = glyfSize > 0x1FFFE;
  const size_t locaSize = (size_t(f->numGlyphs) + 1) * (longLoca ? 4 : 2);

  std::vector<OutTable> tables{
      {tag("head"), f->head, f->head.size()}, {tag("hhea"), f->hhea, f->hhea.size()},
      {tag("maxp"), f->maxp, f->maxp.size()}, {tag("hmtx"), f->hmtx, f->hmtx.size()},
      {tag("loca"), {}, locaSize},            {tag("glyf"), {}, glyfSize},
  };
  for (auto [t, from] : {std::pair{tag("OS/2"), f->os2}, std::pair{tag("cvt "), f->cvt},
                         std::pair{tag("fpgm"), f->fpgm}, std::pair{tag("prep"), f->prep}}) {
    if (!from.empty()) tables.push_back({t, from, from.size()});
  }
  // Glyph names are per glyph and of no use to a PDF: version 3 has none.
  if (f->post.size() >= 32) tables.push_back({tag("post"), f->post.first(16), 32});
  std::sort(tables.begin(), tables.end(), [](const OutTable& a, const OutTable& b) { return a.tag < b.tag; });

  size_t power = 1, log2 = 0;
  while (power * 2 <= tables.size()) power *= 2, ++log2;
  size_t total = 12 + 16 * tables.size();
  for (OutTable& t : tables) {
    t.offset = total;
    total += padded(t.length);
  }
  if (total > UINT32_MAX) return {};  // offsets are 32-bit
  std::vector<uint8_t> out(total, 0);
  set32(&out[0], 0x00010000);
  set16(&out[4], uint32_t(tables.size()));
  set16(&out[6], uint32_t(power * 16));
  set16(&out[8], uint32_t(log2));
  set16(&out[10], uint32_t((tables.size() - power) * 16));

  size_t headAt = 0;
  for (const OutTable& t : tables) {
    uint8_t* p = &out[t.offset];
    if (!t.from.empty()) std::memcpy(p, t.from.data(), t.from.size());
    if (t.tag == tag("head")) {
      headAt = t.offset;
      set32(p + 8, 0);  // checkSumAdjustment, set once the whole font is written
      set16(p + 50, longLoca ? 1 : 0);
    } else if (t.tag == tag("post")) {
      set32(p, 0x00030000);
    } else if (t.tag == tag("loca")) {
      const size_t glyfAt = std::find_if(tables.begin(), tables.end(), [](const OutTable& x) {
                              return x.tag == tag("glyf");
                            })->offset;
      size_t written = 0;
      for (size_t g = 0; g <= f->numGlyphs; ++g) {
        if (longLoca) {
          set32(p + 4 * g, uint32_t(written));
        } else {
          set16(p + 2 * g, uint32_t(written / 2));
        }
        if (g == f->numGlyphs || !kept[g]) continue;
        const uint32_t start = f->glyphStart(g), length = f->glyphStart(g + 1) - start;
        std::memcpy(&out[glyfAt + written], f->glyf.data() + start, length);
        written += padded(length);
      }
    }
  }
  for (size_t i = 0; i < tables.size(); ++i) {
    const OutTable& t = tables[i];
    uint8_t* record = &out[12 + 16 * i];
    set32(record, t.tag);
    set32(record + 4, checksum(&out[t.offset], padded(t.length)));
    set32(record + 8, uint32_t(t.offset));
    set32(record + 12, uint32_t(t.length));
  }
  set32(&out[headAt + 8], 0xB1B0AFBAu - checksum(out.data(), out.size()));
  return out;
}

namespace {

void appendHex4(std::string& out, uint32_t v) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(v >> shift) & 0xF];
}

void appendInt(std::string& out, long v) {
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, end);
}

}  // namespace

std::string toUnicodeCMap(std::span<const std::pair<uint16_t, char32_t>> glyphToChar) {
  std::vector<std::pair<uint16_t, char32_t>> pairs;
  pairs.reserve(glyphToChar.size());
  for (const auto& [g, c] : glyphToChar) {
    if (c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF)) pairs.emplace_back(g, c);
  }
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  pairs.erase(std::unique(pairs.begin(), pairs.end(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }),
              pairs.end());

  std::string out =
      "/CIDInit /ProcSet findresource begin\n"
      "12 dict begin\n"
      "begincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n"
      "/CMapType 2 def\n"
      "1 begincodespacerange\n"
      "<0000> <FFFF>\n"
      "endcodespacerange\n";
  out.reserve(out.size() + pairs.size() * 16 + 64);
  // A bfchar block holds at most 100 entries.
  for (size_t i = 0; i < pairs.size(); i += 100) {
    const size_t n = std::min<size_t>(100, pairs.size() - i);
    appendInt(out, long(n));
    out += " beginbfchar\n";
    for (size_t k = i; k < i + n; ++k) {
      const auto [g, c] = pairs[k];
      out += '<';
      appendHex4(out, g);
      out += "> <";
      if (c < 0x10000) {
        appendHex4(out, c);
      } else {
        appendHex4(out, 0xD800 + ((c - 0x10000) >> 10));
        appendHex4(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
      }
      out += ">\n";
    }
    out += "endbfchar\n";
  }
  out +=
      "endcmap\n"
      "CMapName currentdict /CMap defineresource pop\n"
      "end\n"
      "end\n";
  return out;
}

std::string widthsArray(const TrueTypeInfo& info, std::span<const uint16_t> sortedGlyphs) {
  std::string out = "[";
  out.reserve(sortedGlyphs.size() * 5 + 16);
  bool open = false;
  uint16_t previous = 0;
  for (uint16_t g : sortedGlyphs) {
    if (open && g == previous) continue;
    if (open && g == previous + 1) {
      out += ' ';
    } else {
      if (open) out += "] ";
      appendInt(out, g);
      out += " [";
      open = true;
    }
    const double width = info.unitsPerEm == 0 ? 0.0 : info.advance(g) * 1000.0 / info.unitsPerEm;
    appendInt(out, std::lround(width));
    previous = g;
  }
  if (open) out += ']';
  out += ']';
  return out;
}

}  // namespace kumi::platform::pdf
