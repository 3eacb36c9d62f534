/*
 * Checks four things. Generation depends only on seed and index. The first twelve members contain
 * every awkward case. Each file writer puts fields at the offsets the samples read. putField cuts
 * on whole characters. A further test parses the diskette picture back as a placeable metafile of
 * 176 by 250 units and walks its records to the end marker. The helpers read a slot back and
 * convert it to UTF-8, so each comparison is against the generator's own strings.
 */
#include "samples/membergen/members.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/base/cp932.h"
#include "platform/player/wmf_player.h"
#include "samples/membergen/picture.h"

namespace kumi::samples {
namespace {

// The record's start is 1000 × record + offset. strnlen stops at the first zero byte, or after
// room bytes if there is none.
std::string field(const std::vector<uint8_t>& file, size_t record, size_t offset, size_t room) {
  const auto* start = reinterpret_cast<const char*>(file.data() + 1000 * record + offset);
  return platform::cp932ToUtf8Lossy(std::string(start, strnlen(start, room)));
}

// The name part before the ideographic space is converted to CP932, and its byte count is halved,
// giving its length in two-byte characters.
size_t familyLength(const std::string& name) {
  const auto space = name.find("　");
  return platform::utf8ToCp932Lossy(name.substr(0, space)).size() / 2;
}

TEST(MemberGenerator, SameSeedSameMembersWhateverTheCount) {
  const auto small = makeMembers(1, 120);
  const auto large = makeMembers(1, 1200);
  ASSERT_EQ(small.size(), 120u);
  for (size_t i = 0; i < small.size(); ++i) EXPECT_EQ(small[i].name, large[i].name);
  // Two separate generations with the same seed must give byte-identical files.
  EXPECT_EQ(directoryFile({}, small), directoryFile({}, makeMembers(1, 120)));
  // Only the first member is compared: seed 2 must change its telephone number.
  EXPECT_NE(makeMembers(2, 12)[0].homeTel, small[0].homeTel);
}

TEST(MemberGenerator, TheFirstPageHoldsEveryAwkwardCase) {
  // Twelve members cover every index residue that switches on an awkward case.
  const auto m = makeMembers(1, 12);
  const auto any = [&](auto pred) { return std::any_of(m.begin(), m.end(), pred); };
  EXPECT_TRUE(any([](const Member& x) { return familyLength(x.name) == 1; }));
  EXPECT_TRUE(any([](const Member& x) { return familyLength(x.name) == 4; }));
  EXPECT_TRUE(any([](const Member& x) { return x.homePostal.empty(); }));
  EXPECT_TRUE(any([](const Member& x) { return x.workplace.empty() && x.workAddress[0].empty(); }));
  EXPECT_TRUE(any([](const Member& x) { return !x.workplace.empty() && x.workPostal.empty(); }));
  // Too long for one line of 1304 units at Q12 (27 characters), short
  // enough for Q10 at 70 % width (46).
  EXPECT_TRUE(any([](const Member& x) {
    const auto bytes =
        platform::utf8ToCp932Lossy(x.homeAddress[0] + x.homeAddress[1] + x.homeAddress[2]).size();
    // The joined home address must be more than 62 bytes and at most 92 bytes of CP932.
    return bytes > 2 * 27 + 8 && bytes <= 2 * 46;
  }));
}

TEST(MemberGenerator, FilesHoldTheFieldsWhereEachSampleReadsThem) {
  const auto members = makeMembers(1, 3);
  const Titles titles;
  const auto dir = directoryFile(titles, members);
  // Three members plus the title record give four records of 1000 bytes.
  ASSERT_EQ(dir.size(), 4000u);
  EXPECT_EQ(field(dir, 0, 150, 100), titles.page);
  EXPECT_EQ(field(dir, 0, 50, 100), titles.first);
  EXPECT_EQ(field(dir, 1, 10, 20), members[0].name);
  EXPECT_EQ(field(dir, 1, 410, 50), members[0].workplace);
  EXPECT_EQ(field(dir, 1, 460, 50), members[0].position);
  EXPECT_EQ(field(dir, 1, 830, 40), members[0].workTel);
  const auto list = memberListFile(titles, members);
  ASSERT_EQ(list.size(), 4000u);
  EXPECT_EQ(field(list, 0, 150, 100), titles.page);
  EXPECT_EQ(field(list, 2, 390, 20), members[1].year);
  EXPECT_EQ(field(list, 2, 410, 50), members[1].club);
  EXPECT_EQ(field(list, 2, 460, 50), members[1].workTel);
}

TEST(MemberGenerator, ALongTextIsCutAfterAWholeCharacterAndEndsInZero) {
  // The 0xFF filler shows which bytes putField touched.
  std::vector<uint8_t> record(30, 0xFF);
  putField(record, 0, 10, "あいうえおかきくけこ");
  // A room of 10 keeps 8 bytes of text, because a ninth byte would split a two-byte character.
  // Bytes 8 and 9 are zero, and byte 10, outside the room, keeps its 0xFF.
  EXPECT_EQ(std::string(record.begin(), record.begin() + 11),
            std::string("\x82\xa0\x82\xa2\x82\xa4\x82\xa6\0\0\xff", 11));
}

TEST(DiskettePicture, IsAWholeWindowsMetafileWithItsWindow) {
  const auto wmf = diskettePicture();
  std::string why;
  const auto picture = platform::player::readWmfPicture(wmf, &why);
  ASSERT_TRUE(picture) << why;
  ASSERT_TRUE(picture->placeable);
  ASSERT_TRUE(picture->box);
  EXPECT_EQ(picture->box->right - picture->box->left, 176);
  EXPECT_EQ(picture->box->bottom - picture->box->top, 250);
  platform::wmf::WmfRecordLoop loop(wmf);
  size_t records = 0;
  while (loop.next()) ++records;
  EXPECT_TRUE(loop.sawEof()) << loop.error();
  // The metafile must contain more than 15 records, and the loop must have reached its end marker.
  EXPECT_GT(records, 15u);
}

}  // namespace
}  // namespace kumi::samples
