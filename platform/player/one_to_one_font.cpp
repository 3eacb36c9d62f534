/*
 * Rebuilds a TrueType font so that each wanted character has a glyph of its own, and reads a
 * format 12 cmap back. makeOneToOneFont finds the face's table directory, inside a collection if
 * need be, and checks that the tables it needs are there. It gives the lowest character of each
 * glyph the glyph itself and every other character a copy appended after the last original glyph.
 * It then grows glyf, loca and the metrics by those copies, fixes the glyph counts, strips post's
 * glyph names, writes a new cmap and name table, and assemble lays it all out with a fresh
 * directory and checksums. Reads go through fits, so bytes out of range read as 0.
 */
#include "platform/player/one_to_one_font.h"

#include <algorithm>
#include <tuple>

namespace kumi::platform::player {
namespace {

// Packs a four-character tag big-endian, the way tags appear in the table directory.
constexpr uint32_t tag(const char (&t)[5]) {
  return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) |
         (uint32_t(uint8_t(t[2])) << 8) | uint32_t(uint8_t(t[3]));
}

using Bytes = std::span<const uint8_t>;

// Tests n against size - at only after at <= size, so no sum can overflow.
bool fits(Bytes b, size_t at, size_t n) { return at <= b.size() && n <= b.size() - at; }
uint16_t u16(Bytes b, size_t at) {
  return fits(b, at, 2) ? uint16_t((b[at] << 8) | b[at + 1]) : 0;
}
uint32_t u32(Bytes b, size_t at) {
  return fits(b, at, 4) ? (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) |
                              (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3])
                        : 0;
}

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v >> 16);
  put16(out, v & 0xFFFF);
}
// These write in place without checks; each use patches an offset that an earlier size check
// covers, such as head being at least 54 bytes.
void set16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v >> 8);
  b[at + 1] = uint8_t(v);
}
void set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  set16(b, at, v >> 16);
  set16(b, at + 2, v & 0xFFFF);
}

// Sums big-endian 32-bit words with wraparound, padding a short last word with zeros: bytes 00 00
// 00 01 00 00 00 02 sum to 3.
uint32_t checksum(const std::vector<uint8_t>& b) {
  uint32_t sum = 0;
  for (size_t i = 0; i < b.size(); i += 4) {
    uint32_t w = 0;
    for (size_t k = 0; k < 4; ++k) w = (w << 8) | (i + k < b.size() ? b[i + k] : 0);
    sum += w;
  }
  return sum;
}

// Advances and side bearings of a metrics table pair (hhea/hmtx or
// vhea/vmtx), one per glyph; empty when they do not hold together.
struct Metric {
  uint16_t advance;
  uint16_t bearing;
};
// The count of long metrics is at offset 34 of either header. Later glyphs repeat the last advance
// and take their bearing from the trailing array. With 2 long metrics and 4 glyphs, glyph 3 takes
// its advance from byte 4 and its bearing from byte 4*2+2*1 = 10.
std::vector<Metric> readMetrics(Bytes header, Bytes table, size_t glyphs) {
  if (header.size() < 36) return {};
  const size_t longs = u16(header, 34);
  if (longs == 0 || longs > glyphs || !fits(table, 0, longs * 4 + (glyphs - longs) * 2)) return {};
  std::vector<Metric> m(glyphs);
  for (size_t g = 0; g < glyphs; ++g) {
    m[g].advance = u16(table, 4 * std::min(g, longs - 1));
    m[g].bearing = g < longs ? u16(table, 4 * g + 2) : u16(table, 4 * longs + 2 * (g - longs));
  }
  return m;
}

// Always writes the long form, one advance and bearing per glyph, so the header's count must be
// set to the glyph total.
std::vector<uint8_t> writeMetrics(const std::vector<Metric>& m) {
  std::vector<uint8_t> out;
  out.reserve(m.size() * 4);
  for (const Metric& x : m) {
    put16(out, x.advance);
    put16(out, x.bearing);
  }
  return out;
}

// Consecutive characters on consecutive glyphs share a group: A on 36 and B on 37 join, while C on
// 40 starts a new one.
std::vector<uint8_t> writeCmap(const std::map<char32_t, uint16_t>& cmap) {
  // Runs of characters on runs of glyphs.
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> groups;
  for (const auto& [c, g] : cmap) {
    if (!groups.empty()) {
      auto& [first, last, glyph] = groups.back();
      if (c == last + 1 && g == glyph + (c - first)) {
        last = c;
        continue;
      }
    }
    groups.emplace_back(c, c, g);
  }
  std::vector<uint8_t> out;
  put16(out, 0);  // version
  put16(out, 2);  // two encodings share one subtable
  // Both encoding records point at offset 20, just past the 4-byte header and two 8-byte records.
  for (auto [platform, encoding] : {std::pair{0, 4}, std::pair{3, 10}}) {
    put16(out, uint32_t(platform));
    put16(out, uint32_t(encoding));
    put32(out, 20);
  }
  // The format 12 header is 16 bytes: format, reserved, length, language and group count. Each
  // group then takes 12 bytes.
  put16(out, 12);
  put16(out, 0);
  put32(out, uint32_t(16 + 12 * groups.size()));
  put32(out, 0);  // language
  put32(out, uint32_t(groups.size()));
  for (const auto& [first, last, glyph] : groups) {
    put32(out, first);
    put32(out, last);
    put32(out, glyph);
  }
  return out;
}

struct NameRecord {
  uint16_t platform, encoding, language, id;
  std::vector<uint8_t> text;
  bool operator<(const NameRecord& o) const {
    return std::tie(platform, encoding, language, id) < std::tie(o.platform, o.encoding, o.language, o.id);
  }
};

// Gives a UTF-16BE string. Any byte outside ASCII becomes an underscore, so the names stay ASCII.
std::vector<uint8_t> utf16be(std::string_view ascii) {
  std::vector<uint8_t> out;
  for (char c : ascii) {
    out.push_back(0);
    out.push_back(static_cast<unsigned char>(c) < 0x80 ? uint8_t(c) : uint8_t('_'));
  }
  return out;
}

// The font's own notices (copyright, version, trademark, licence) kept,
// every name it could be found by replaced with ours.
std::vector<uint8_t> writeName(Bytes old, std::string_view family, std::string_view ps) {
  std::vector<NameRecord> records;
  // A table too short for its header reads count 0 and keeps none of the old records.
  const size_t count = u16(old, 2), strings = u16(old, 4);
  for (size_t i = 0; i < count && fits(old, 6 + 12 * i, 12); ++i) {
    const size_t r = 6 + 12 * i;
    const uint16_t id = u16(old, r + 6);
    if (id != 0 && id != 5 && id != 7 && id != 13 && id != 14) continue;
    // String offsets count from the storage area, and a string that runs past the table is
    // dropped.
    const size_t length = u16(old, r + 8), offset = strings + u16(old, r + 10);
    if (!fits(old, offset, length)) continue;
    records.push_back({u16(old, r), u16(old, r + 2), u16(old, r + 4), id,
                       std::vector<uint8_t>(old.begin() + offset, old.begin() + offset + length)});
  }
  // Only these new family, subfamily, unique, full and PostScript names remain, as Windows
  // US-English entries, so the font answers to no other name.
  for (auto [id, text] : {std::pair{1, family}, std::pair{2, std::string_view("Regular")},
                          std::pair{3, ps}, std::pair{4, family}, std::pair{6, ps}}) {
    records.push_back({3, 1, 0x0409, uint16_t(id), utf16be(text)});
  }
  std::sort(records.begin(), records.end());
  std::vector<uint8_t> out, data;
  put16(out, 0);
  put16(out, uint32_t(records.size()));
  // Storage starts right after the 6-byte header and the 12-byte records, and each record's offset
  // counts from there.
  put16(out, uint32_t(6 + 12 * records.size()));
  for (const NameRecord& n : records) {
    put16(out, n.platform);
    put16(out, n.encoding);
    put16(out, n.language);
    put16(out, n.id);
    put16(out, uint32_t(n.text.size()));
    put16(out, uint32_t(data.size()));
    data.insert(data.end(), n.text.begin(), n.text.end());
  }
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// Derives the search fields from the largest power of two not above n: for 13 tables that is power
// 8 and log2 3, giving a search range of 128 and a range shift of 208 - 128 = 80.
std::vector<uint8_t> assemble(std::map<uint32_t, std::vector<uint8_t>>& tables) {
  const size_t n = tables.size();
  size_t power = 1, log2 = 0;
  while (power * 2 <= n) power *= 2, ++log2;
  std::vector<uint8_t> out;
  put32(out, 0x00010000);
  put16(out, uint32_t(n));
  put16(out, uint32_t(power * 16));
  put16(out, uint32_t(log2));
  put16(out, uint32_t(n * 16 - power * 16));
  // Tables follow the 12-byte header and the 16-byte records, each starting on a 4-byte boundary.
  size_t offset = 12 + 16 * n;
  for (auto& [t, data] : tables) {  // a map: sorted by tag, as the directory must be
    put32(out, t);
    put32(out, checksum(data));
    put32(out, uint32_t(offset));
    put32(out, uint32_t(data.size()));
    offset += (data.size() + 3) & ~size_t(3);
  }
  // The font is made once at its full size, and each table is let go once
  // it is in: a font is megabytes, and a copy too many is a peak in memory.
  out.reserve(offset);
  size_t headAt = 0;
  for (auto& [t, data] : tables) {
    if (t == tag("head")) headAt = out.size();
    out.insert(out.end(), data.begin(), data.end());
    out.resize((out.size() + 3) & ~size_t(3), 0);
    if (t != tag("head")) std::vector<uint8_t>().swap(data);
  }
  // head's adjustment was zeroed before its table checksum was taken. Subtracting the whole file's
  // sum from the format's fixed constant makes the finished file sum to that constant.
  set32(out, headAt + 8, 0xB1B0AFBAu - checksum(out));
  return out;
}

}  // namespace

std::optional<OneToOneFont> makeOneToOneFont(Bytes src, unsigned index,
                                             const std::map<char32_t, uint16_t>& wanted,
                                             std::string_view family, std::string_view ps) {
  size_t dir = 0;
  // For a collection, the face's directory offset is read from the collection's list. A plain font
  // has only face 0.
  if (u32(src, 0) == tag("ttcf")) {
    if (index >= u32(src, 8) || !fits(src, 12 + 4 * size_t(index), 4)) return std::nullopt;
    dir = u32(src, 12 + 4 * size_t(index));
  } else if (index != 0) {
    return std::nullopt;
  }
  const uint32_t version = u32(src, dir);
  if (version != 0x00010000 && version != tag("true")) return std::nullopt;  // CFF outlines
  const size_t numTables = u16(src, dir + 4);
  // The records must fit, and every table they point to must fit too, or the font is refused. With
  // a repeated tag, the later record wins.
  if (!fits(src, dir + 12, 16 * numTables)) return std::nullopt;
  std::map<uint32_t, Bytes> in;
  for (size_t i = 0; i < numTables; ++i) {
    const size_t r = dir + 12 + 16 * i;
    const size_t offset = u32(src, r + 8), length = u32(src, r + 12);
    if (!fits(src, offset, length)) return std::nullopt;
    in[u32(src, r)] = src.subspan(offset, length);
  }
  for (uint32_t t : {tag("head"), tag("maxp"), tag("hhea"), tag("hmtx"), tag("loca"), tag("glyf"),
                     tag("name")}) {
    if (!in.contains(t)) return std::nullopt;
  }
  const Bytes head = in[tag("head")], maxp = in[tag("maxp")], loca = in[tag("loca")],
              glyf = in[tag("glyf")];
  if (head.size() < 54 || maxp.size() < 6) return std::nullopt;
  const size_t glyphs = u16(maxp, 4);
  // A nonzero value at head offset 50 means 32-bit loca entries. Otherwise entries are 16-bit and
  // hold half the offset.
  const bool longLoca = u16(head, 50) != 0;
  if (glyphs == 0 || !fits(loca, 0, (glyphs + 1) * (longLoca ? 4 : 2))) return std::nullopt;
  std::vector<uint32_t> offsets(glyphs + 1);
  for (size_t g = 0; g <= glyphs; ++g) {
    offsets[g] = longLoca ? u32(loca, 4 * g) : uint32_t(u16(loca, 2 * g)) * 2;
    // Offsets must stay within glyf and never decrease, so glyph g's bytes run from offsets[g] to
    // offsets[g+1].
    if (offsets[g] > glyf.size() || (g > 0 && offsets[g] < offsets[g - 1])) return std::nullopt;
  }
  std::vector<Metric> hmtx = readMetrics(in[tag("hhea")], in[tag("hmtx")], glyphs);
  if (hmtx.empty()) return std::nullopt;
  std::vector<Metric> vmtx;
  // Vertical metrics are optional. If they do not hold together, vmtx stays empty and no vertical
  // tables are written.
  if (in.contains(tag("vhea")) && in.contains(tag("vmtx"))) {
    vmtx = readMetrics(in[tag("vhea")], in[tag("vmtx")], glyphs);
  }

  // The lowest character keeps its glyph; the others get copies.
  OneToOneFont out;
  std::vector<bool> taken(glyphs);
  std::vector<uint16_t> copies;  // the glyph each new glyph copies
  // wanted is ordered by character, so the lowest character claims a glyph. With 100 glyphs and
  // two characters on glyph 7, the first gets 7 and the second gets 100, a copy of 7.
  for (const auto& [c, g] : wanted) {
    if (g == 0 || g >= glyphs || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) continue;
    if (!taken[g]) {
      taken[g] = true;
      out.cmap[c] = g;
    } else if (glyphs + copies.size() < 0xFFFF) {
      out.cmap[c] = uint16_t(glyphs + copies.size());
      copies.push_back(g);
    } else {
      out.cmap[c] = g;  // no glyph ids left: shared, as the source had it
    }
  }
  const size_t total = glyphs + copies.size();

  // Tables sized by the glyph count that are not worth growing, and a
  // signature that no longer holds, are left out; glyf is copied once,
  // below, at the size it grows to.
  const uint32_t dropped[] = {tag("hdmx"), tag("LTSH"), tag("DSIG"), tag("EBLC"), tag("EBDT"),
                              tag("EBSC"), tag("vhea"), tag("vmtx"), tag("glyf")};
  std::map<uint32_t, std::vector<uint8_t>> tables;
  for (const auto& [t, data] : in) {
    if (std::find(std::begin(dropped), std::end(dropped), t) == std::end(dropped)) {
      tables[t].assign(data.begin(), data.end());
    }
  }

  std::vector<uint8_t>& newGlyf = tables[tag("glyf")];
  // Reserves the padded source glyf plus each padded copy, so glyf grows without reallocating.
  size_t grown = (glyf.size() + 3) & ~size_t(3);
  for (uint16_t g : copies) grown += (offsets[g + 1] - offsets[g] + 3) & ~size_t(3);
  newGlyf.reserve(grown);
  newGlyf.assign(glyf.begin(), glyf.end());
  newGlyf.resize((newGlyf.size() + 3) & ~size_t(3), 0);
  std::vector<uint8_t> newLoca;
  // loca is rewritten in the long form, which is why head's format is set to 1 below. Original
  // glyphs keep their offsets.
  for (size_t g = 0; g < glyphs; ++g) put32(newLoca, offsets[g]);
  for (uint16_t g : copies) {
    put32(newLoca, uint32_t(newGlyf.size()));
    // Each copy appends the source glyph's bytes at a 4-byte boundary and repeats its metrics.
    newGlyf.insert(newGlyf.end(), glyf.begin() + offsets[g], glyf.begin() + offsets[g + 1]);
    newGlyf.resize((newGlyf.size() + 3) & ~size_t(3), 0);
    hmtx.push_back(hmtx[g]);
    if (!vmtx.empty()) vmtx.push_back(vmtx[g]);
  }
  put32(newLoca, uint32_t(newGlyf.size()));
  tables[tag("loca")] = std::move(newLoca);
  set16(tables[tag("head")], 50, 1);
  // Clears the checksum adjustment so that assemble can compute it over the finished file.
  set32(tables[tag("head")], 8, 0);
  set16(tables[tag("maxp")], 4, uint32_t(total));
  tables[tag("hmtx")] = writeMetrics(hmtx);
  set16(tables[tag("hhea")], 34, uint32_t(total));
  // vhea is written back only with usable vmtx and a header long enough for its count field.
  if (!vmtx.empty() && in[tag("vhea")].size() >= 36) {
    tables[tag("vhea")].assign(in[tag("vhea")].begin(), in[tag("vhea")].end());
    set16(tables[tag("vhea")], 34, uint32_t(total));
    tables[tag("vmtx")] = writeMetrics(vmtx);
  }
  // Glyph names are per glyph; a version 3 table has none.
  if (auto post = tables.find(tag("post")); post != tables.end()) {
    if (post->second.size() >= 32) {
      // The first 16 header bytes are kept (angle, underline, pitch); the rest of the 32 are
      // zeroed.
      post->second.resize(32);
      set32(post->second, 0, 0x00030000);
      std::fill(post->second.begin() + 16, post->second.end(), 0);
    } else {
      tables.erase(post);
    }
  }
  tables[tag("cmap")] = writeCmap(out.cmap);
  tables[tag("name")] = writeName(in[tag("name")], family, ps);
  out.bytes = assemble(tables);
  return out;
}

// Reads the directory of a plain font. It takes the first format 12 subtable of the cmap and
// expands each group to one entry per character, cutting glyph ids to 16 bits.
std::map<char32_t, uint16_t> readCmap12(Bytes font) {
  std::map<char32_t, uint16_t> cmap;
  const size_t numTables = u16(font, 4);
  for (size_t i = 0; i < numTables; ++i) {
    const size_t r = 12 + 16 * i;
    if (!fits(font, r, 16) || u32(font, r) != tag("cmap")) continue;
    // An offset past the end gives an empty span, and all its reads give 0.
    const Bytes t = font.subspan(std::min<size_t>(u32(font, r + 8), font.size()));
    const size_t encodings = u16(t, 2);
    for (size_t e = 0; e < encodings; ++e) {
      const size_t sub = u32(t, 4 + 8 * e + 4);
      if (u16(t, sub) != 12) continue;
      const size_t groups = u32(t, sub + 12);
      for (size_t k = 0; k < groups && fits(t, sub + 16 + 12 * k, 12); ++k) {
        const size_t at = sub + 16 + 12 * k;
        // Capping last at 0x10FFFF bounds how far any one group expands.
        const uint32_t first = u32(t, at), last = std::min<uint32_t>(u32(t, at + 4), 0x10FFFF);
        for (uint32_t c = first; c <= last && c >= first; ++c) {
          cmap[c] = uint16_t(u32(t, at + 8) + (c - first));
        }
      }
      return cmap;
    }
  }
  return cmap;
}

}  // namespace kumi::platform::player
