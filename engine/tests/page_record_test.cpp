/*
 * Checks the 25-byte page record format. A character record is encoded field by field, shape and
 * image records round-trip through encode and their decoders with kindOf naming each kind, and the
 * reader splits file bytes into whole records and counts any leftover bytes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/pagefile/page_file_reader.h"
#include "engine/pagefile/page_record.h"
#include "testing/scratch_dir.h"

namespace kumi::pagefile {
namespace {

TEST(PageRecord, CharacterLayoutByteByByte) {
  CharacterRecord c;
  c.page = {'0', '0', '0', '1'};
  c.y = 0x01020304;
  c.x = -2;
  c.code[0] = 0x82;
  c.code[1] = 0xA0;
  c.proportional = '1';
  c.fontLetter = 'A';
  c.sizeCode = 0xC1;
  c.singleByte = '0';
  c.cls = 'K';
  c.widthScale = '2';
  c.heightScale = '3';
  c.colour[0] = '1';
  c.colour[1] = '6';
  c.direction = 'T';
  c.style = 'X';
  const RecordBytes b = encode(c);
  // Page takes 4 bytes, then y and x as little-endian 32-bit values (0x01020304 gives 04 03 02 01,
  // and -2 gives FE FF FF FF), then 2 code bytes and one byte per remaining field: 4+4+4+2+11 =
  // 25.
  const RecordBytes expected = {'0', '0', '0', '1', 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF,
                                0xFF, 0x82, 0xA0, '1', 'A', 0xC1, '0', 'K', '2', '3', '1', '6',
                                'T', 'X'};
  EXPECT_EQ(b, expected);
  EXPECT_EQ(kindOf(b), RecordKind::Character);
  const CharacterRecord back = decodeCharacter(b);
  EXPECT_EQ(back.x, -2);
  EXPECT_EQ(back.y, 0x01020304);
}

TEST(PageRecord, ShapeAndImageRecordsRoundTrip) {
  ShapeRecord k1;
  k1.page = {'0', '0', '0', '2'};
  k1.y1 = 10; k1.x1 = 20; k1.y2 = 30; k1.x2 = 40;
  k1.fill = '0'; k1.lineType = 'O'; k1.shape = 'M';
  const RecordBytes b1 = encode(k1);
  EXPECT_EQ(kindOf(b1), RecordKind::Shape);
  // Encode puts 'K' and '1' in the last two bytes of a shape record, although k1 sets neither.
  EXPECT_EQ(b1[23], 'K');
  EXPECT_EQ(b1[24], '1');
  const ShapeRecord k1b = decodeShape(b1);
  EXPECT_EQ(k1b.x2, 40);
  EXPECT_EQ(k1b.shape, 'M');

  ImageSizeRecord g2;
  g2.extent = 0xBEEF;
  g2.kind = 'M';
  const RecordBytes b2 = encode(g2);
  EXPECT_EQ(kindOf(b2), RecordKind::ImageSize);
  // The extent is stored little-endian at bytes 20 and 21, so 0xBEEF appears as EF then BE.
  EXPECT_EQ(b2[20], 0xEF);
  EXPECT_EQ(b2[21], 0xBE);
  EXPECT_EQ(decodeImageSize(b2).extent, 0xBEEF);

  ImageNameRecord g3;
  const char name[] = "kumidesk.bmp";
  // Only the name's characters are copied, without the terminating NUL.
  std::copy(name, name + sizeof name - 1, g3.name.begin());
  EXPECT_EQ(imageFileName(decodeImageName(encode(g3))), "kumidesk.bmp");
}

TEST(PageFileReader, ReportsAPartialRecord) {
  // 82 bytes hold three whole 25-byte records plus 7 left over.
  std::vector<uint8_t> bytes(25 * 3 + 7, 'x');
  const PageFileContents c = splitRecords(bytes);
  EXPECT_EQ(c.records.size(), 3u);
  EXPECT_EQ(c.trailingBytes, 7u);
}

TEST(PageFileReader, ReadsAFileWholeAndRefusesAFolder) {
  const kumi::testing::ScratchDir scratch("page_reader");
  const std::filesystem::path& dir = scratch.path();
  const std::filesystem::path file = dir / "sk.dat";
  // 51 bytes give two records and one trailing byte.
  std::ofstream(file, std::ios::binary) << std::string(25 * 2 + 1, 'x');
  PageFileContents c;
  EXPECT_TRUE(readPageFile(file.string(), c));
  EXPECT_EQ(c.records.size(), 2u);
  EXPECT_EQ(c.trailingBytes, 1u);
  // Both a directory and a missing file make the reader return false.
  EXPECT_FALSE(readPageFile(dir.string(), c));
  EXPECT_FALSE(readPageFile((dir / "missing.dat").string(), c));
}

}  // namespace
}  // namespace kumi::pagefile
