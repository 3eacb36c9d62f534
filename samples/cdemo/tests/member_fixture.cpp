/*
 * Builds test input in the layout that member_file reads. fixtureMembers derives fictitious member
 * texts from each index alone, so the same count always gives the same members. sampleFile
 * converts them to code page 932 and lays them at the offsets memberOf reads, after a title
 * record. put and putAddress keep every field within its room.
 */
#include "samples/cdemo/tests/member_fixture.h"

#include <algorithm>
#include <array>

#include "platform/base/cp932.h"
#include "samples/cdemo/member_file.h"

namespace kumi::samples::cdemo::testing {
namespace {

// A field's bytes within its room, leaving the NUL that ends it.
void put(std::string& record, size_t offset, size_t room, const std::string& utf8) {
  const std::string sjis = platform::utf8ToCp932Lossy(utf8);
  // At most room - 1 bytes are copied, so the room's last byte stays NUL and the field always ends
  // inside it.
  std::copy_n(sjis.begin(), std::min(sjis.size(), room - 1), record.begin() + static_cast<ptrdiff_t>(offset));
}

// An address over its three parts of 100 bytes, split between characters.
void putAddress(std::string& record, size_t offset, const std::string& utf8) {
  const std::string sjis = platform::utf8ToCp932Lossy(utf8);
  size_t from = 0;
  // The parts are filled in order until three are used or the text runs out. Text beyond the third
  // part is dropped.
  for (size_t part = 0; part < 3 && from < sjis.size(); ++part) {
    size_t end = from;
    while (end < sjis.size()) {
      // The loop advances a whole character at a time, so a two-byte character never straddles two
      // parts.
      const size_t step = platform::isCp932LeadByte(static_cast<uint8_t>(sjis[end])) ? 2 : 1;
      // The limit is 99, not 100, so each part keeps a trailing NUL. With an all two-byte text, a
      // part takes 98 bytes, because one more character would make 100.
      if (end + step - from > 99) break;
      end += step;
    }
    std::copy(sjis.begin() + static_cast<ptrdiff_t>(from), sjis.begin() + static_cast<ptrdiff_t>(end),
              record.begin() + static_cast<ptrdiff_t>(offset + 100 * part));
    from = end;
  }
}

// The table sizes, 8 and 4, match the moduli used with them below.
constexpr std::array<const char*, 8> kFamilies = {"林", "佐藤", "高橋", "勅使河原", "中村", "小野寺", "森", "渡辺"};
constexpr std::array<const char*, 8> kGivens = {"一郎", "花子", "健", "美穂子", "誠", "由紀", "翔太", "恵"};
constexpr std::array<const char*, 4> kClubs = {"山岳部", "吹奏楽部", "写真部", "囲碁部"};
constexpr std::array<const char*, 4> kTowns = {"みどり市若葉町", "あおば市本町", "ひかり市港町", "こだま市桜台"};

}  // namespace

std::vector<FixtureMember> fixtureMembers(int count) {
  std::vector<FixtureMember> out;
  for (int i = 0; i < count; ++i) {
    FixtureMember m;
    const size_t k = static_cast<size_t>(i);
    // The given-name index (k*3)%8 moves apart from the family index. i=1 gives 佐藤 with 美穂子.
    m.name = std::string(kFamilies[k % 8]) + "　" + kGivens[(k * 3) % 8];
    // For i=0 this gives "110-0010", and for i=5 "115-0015".
    m.homePostalCode = "1" + std::to_string(10 + i) + "-00" + std::to_string(10 + i % 90);
    m.homeAddress = std::string(kTowns[k % 4]) + std::to_string(i + 1) + "－" + std::to_string(i % 7 + 1);
    m.homeTelephone = "0" + std::to_string(40 + i % 50) + "-123-45" + std::to_string(10 + i % 90);
    m.year = std::to_string(30 + i % 20) + "期";
    m.club = kClubs[k % 4];
    m.companyTelephone = "03-5555-0" + std::to_string(100 + i);
    m.companyPostalCode = "2" + std::to_string(10 + i) + "-0001";
    m.companyAddress = "あおば市中央" + std::to_string(i % 5 + 1) + "丁目　青葉ビル" + std::to_string(i % 9 + 2) + "階";
    // Members 1, 7, 13 and so on get the overlong address. Members 2, 8, 14 and so on lose both
    // postal codes and their company.
    switch (i % 6) {
      case 1:  // an address much too long for its line
        m.homeAddress = std::string(kTowns[k % 4]) + "大字上ノ原字北ノ沢二千三百四十五番地の六　" +
                        "グリーンヒルズ若葉台第三号棟一二〇四号室（管理事務所気付）";
        break;
      case 2:  // neither postal code, and no company
        m.homePostalCode.clear();
        m.companyPostalCode.clear();
        m.companyAddress.clear();
        m.companyTelephone.clear();
        break;
      default:
        break;
    }
    out.push_back(m);
  }
  return out;
}

std::string sampleFile(const std::string& title, const std::vector<FixtureMember>& members) {
  std::string file;
  std::string head(kRecordBytes, '\0');
  // Offset 150 with a room of 100 is where titleOf reads the title.
  put(head, 150, 100, title);
  file += head;
  for (const FixtureMember& m : members) {
    std::string r(kRecordBytes, '\0');
    // These offsets and rooms mirror the ones memberOf reads.
    put(r, 10, 20, m.name);
    put(r, 30, 20, m.homePostalCode);
    putAddress(r, 50, m.homeAddress);
    put(r, 350, 40, m.homeTelephone);
    put(r, 390, 20, m.year);
    put(r, 410, 50, m.club);
    put(r, 460, 50, m.companyTelephone);
    put(r, 510, 20, m.companyPostalCode);
    putAddress(r, 530, m.companyAddress);
    file += r;
  }
  return file;
}

}  // namespace kumi::samples::cdemo::testing
