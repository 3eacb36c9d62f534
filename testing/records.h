#pragma once
// sk.dat records for tests: the fields a test cares about, the rest as the
// engine leaves them.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/pagefile/page_record.h"

namespace kumi::testing {

// A page name from its text ("0001"); shorter text leaves NULs.
pagefile::PageName pageName(std::string_view page);

// A character record on `page` at (x, y) holding あ: font A, size A,
// colour 1, upright.
pagefile::CharacterRecord characterAt(std::string_view page, int32_t x, int32_t y);
// K2: the colours and line type (or shape code) of the next shape.
pagefile::ShapeColoursRecord shapeColours(std::string_view page, char colour, char outline,
                                          char lineType);
// K1: one shape.
pagefile::ShapeRecord shape(std::string_view page, char code, int32_t y1, int32_t x1, int32_t y2,
                            int32_t x2, char fill, char lineType);
// G1, G3 and G2: where an image goes, its file name, its size.
pagefile::ImagePlaceRecord imagePlace(std::string_view page, int32_t y, int32_t x, char mode);
pagefile::ImageNameRecord imageName(std::string_view page, std::string_view name);
pagefile::ImageSizeRecord imageSize(std::string_view page, int32_t height, int32_t width);

// `records` one after the other as the engine writes sk.dat.
void writeRecords(const std::filesystem::path& file,
                  const std::vector<pagefile::RecordBytes>& records);

}  // namespace kumi::testing
