/*
 * Builds the sk.dat records that tests need from a few arguments each and writes them to a file
 * back to back. Every builder stamps the record with the page name via `pageName` and fills only
 * the fields it takes, leaving the rest as the record type's own initialisers make them.
 */
#include "testing/records.h"

#include <fstream>

namespace kumi::testing {

// Copies at most the field's length. Longer text is cut off, and `p{}` zeroes the bytes that
// shorter text leaves.
pagefile::PageName pageName(std::string_view page) {
  pagefile::PageName p{};
  for (size_t i = 0; i < p.size() && i < page.size(); ++i) p[i] = page[i];
  return p;
}

// All fields except the page and the position are fixed, so tests that place several characters
// differ only in where they are.
pagefile::CharacterRecord characterAt(std::string_view page, int32_t x, int32_t y) {
  pagefile::CharacterRecord c;
  c.page = pageName(page);
  c.x = x;
  c.y = y;
  c.code[0] = 0x82;
  c.code[1] = 0xA0;
  c.fontLetter = 'A';
  c.sizeCode = 'A';
  c.cls = 'K';
  c.colour[0] = '1';
  c.direction = 'Y';
  return c;
}

pagefile::ShapeColoursRecord shapeColours(std::string_view page, char colour, char outline,
                                          char lineType) {
  pagefile::ShapeColoursRecord r;
  r.page = pageName(page);
  r.colour = colour;
  r.outlineColour = outline;
  // The `lineType` argument goes into the record's `shape` field.
  r.shape = lineType;
  return r;
}

// Coordinates are taken y before x for each corner, and `code` becomes the record's `shape`.
pagefile::ShapeRecord shape(std::string_view page, char code, int32_t y1, int32_t x1, int32_t y2,
                            int32_t x2, char fill, char lineType) {
  pagefile::ShapeRecord r;
  r.page = pageName(page);
  r.y1 = y1;
  r.x1 = x1;
  r.y2 = y2;
  r.x2 = x2;
  r.fill = fill;
  r.lineType = lineType;
  r.shape = code;
  return r;
}

pagefile::ImagePlaceRecord imagePlace(std::string_view page, int32_t y, int32_t x, char mode) {
  pagefile::ImagePlaceRecord r;
  r.page = pageName(page);
  r.y = y;
  r.x = x;
  r.mode = mode;
  return r;
}

pagefile::ImageNameRecord imageName(std::string_view page, std::string_view name) {
  pagefile::ImageNameRecord r;
  r.page = pageName(page);
  // A name longer than the field is cut at the field's length.
  for (size_t i = 0; i < name.size() && i < r.name.size(); ++i) r.name[i] = name[i];
  return r;
}

pagefile::ImageSizeRecord imageSize(std::string_view page, int32_t height, int32_t width) {
  pagefile::ImageSizeRecord r;
  r.page = pageName(page);
  r.height = height;
  r.width = width;
  return r;
}

// Opened in binary mode, so the record bytes go out unchanged and any earlier file is replaced.
void writeRecords(const std::filesystem::path& file,
                  const std::vector<pagefile::RecordBytes>& records) {
  std::ofstream out(file, std::ios::binary);
  for (const auto& r : records) {
    out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
  }
}

}  // namespace kumi::testing
