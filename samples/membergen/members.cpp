/*
 * Builds each fictitious member from its own random stream, seeded by the seed and the member's
 * index. Member i is therefore the same whatever the count, which lets a longer file start with
 * the members of a shorter one. Fixed index residues switch on the awkward cases: short or long
 * family names, missing postal codes, no workplace, addresses too long for one line. putField
 * encodes text as CP932 into fixed slots, and the two file writers lay out 1000-byte records at
 * the offsets each sample reads. The order of the Dice calls is part of the output: reordering,
 * adding or skipping a draw changes every later field of that member.
 */
#include "samples/membergen/members.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "platform/base/cp932.h"
#include "samples/client/call_set.h"

namespace kumi::samples {
namespace {

// A small generator of our own: the standard distributions differ between
// libraries, and the files must be the same everywhere.
class Dice {
 public:
  // The whole state is the starting value, so equal seeds give equal sequences.
  explicit Dice(uint64_t state) : state_(state) {}
  // Each call adds a fixed increment to the state and then mixes a copy through xor-shifts and
  // multiplications. The state itself only ever advances by the increment.
  uint64_t next() {
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Reduces a 64-bit draw modulo n, giving 0 to n-1. n must not be zero.
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }
  template <size_t N>
  std::string_view pick(const std::array<std::string_view, N>& from) {
    // Draws one index in the range [0, N), so each call consumes exactly one draw.
    return from[below(N)];
  }

 private:
  uint64_t state_;
};

constexpr std::array<std::string_view, 40> kFamily = {
    "佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村", "小林", "加藤",
    "吉田", "山田", "佐々木", "山口", "松本", "井上", "木村", "清水", "山崎", "阿部",
    "森田", "池田", "橋本", "石川", "前田", "藤田", "小川", "岡田", "長谷川", "村上",
    "近藤", "石井", "坂本", "遠藤", "青木", "藤井", "西村", "福田", "太田", "三浦"};
constexpr std::array<std::string_view, 8> kFamilyOne = {"林", "森", "原", "東",
                                                         "堤", "関", "辻", "南"};
constexpr std::array<std::string_view, 4> kFamilyFour = {"勅使河原", "小比類巻", "武者小路",
                                                          "大豆生田"};
constexpr std::array<std::string_view, 30> kGiven = {
    "太郎", "花子", "健一", "美咲", "翔",   "陽子", "誠",   "由美",   "大輔", "恵",
    "修",   "智子", "浩二", "直樹", "真由美", "和也", "裕子", "隆",   "明美", "悟",
    "千尋", "亮",   "香織", "茂",   "幸子", "進",   "理恵", "勇気", "奈々", "潤"};
constexpr std::array<std::string_view, 8> kPrefecture = {
    "東京都", "神奈川県", "埼玉県", "千葉県", "大阪府", "愛知県", "北海道", "福岡県"};
constexpr std::array<std::string_view, 10> kCity = {
    "桜ヶ丘市", "若葉市", "みどり市", "青葉台市", "東雲市",
    "港南市",   "白樺町", "朝日野市", "星見市",   "川辺郡水穂町"};
constexpr std::array<std::string_view, 10> kTown = {
    "本町", "中央", "旭町", "栄町", "梅ヶ丘", "緑が丘", "港町", "新田", "元町", "西大通り"};
constexpr std::array<std::string_view, 8> kBuilding = {
    "サンプルハイツ", "コーポ若葉", "メゾン桜", "グリーンヒル", "ハイム青葉",
    "パークサイド", "第二見本荘", "リバーテラス"};
// Long enough to need a smaller size, short enough to fit at the smallest
// one the directory allows.
constexpr std::array<std::string_view, 4> kLongBuilding = {
    "グランドパレス桜ヶ丘ステーションタワー", "サンシャインガーデンみどり台弐番館",
    "ロイヤルヒルズ青葉台セントラル北棟", "見本町第三土地区画整理地内仮換地"};
constexpr std::array<std::string_view, 10> kClub = {
    "テニス部", "囲碁部", "写真部", "山岳部", "吹奏楽部",
    "茶道部",   "将棋部", "陸上部", "美術部", "合唱部"};
constexpr std::array<std::string_view, 10> kFirm = {
    "あおば", "ひかり", "北星", "東雲", "みなと", "白樺", "若竹", "銀河", "七色", "ことぶき"};
constexpr std::array<std::string_view, 10> kTrade = {
    "商事", "精機", "電子", "運輸", "印刷", "食品", "建設", "薬品", "工業", "書房"};
constexpr std::array<std::string_view, 8> kDepartment = {
    "営業部", "総務部", "経理課", "技術開発部", "製造部", "企画室", "人事課", "品質管理部"};
constexpr std::array<std::string_view, 7> kRole = {"部長",     "課長", "係長", "主任",
                                                    "課長補佐", "担当", "室長"};

// Full-width digits of n, as directories print house numbers.
std::string wide(uint32_t n) {
  static constexpr std::array<std::string_view, 10> kDigits = {"０", "１", "２", "３", "４",
                                                               "５", "６", "７", "８", "９"};
  const std::string ascii = std::to_string(n);
  std::string out;
  // Maps each ASCII digit of the decimal form to its full-width digit, for example 305 becomes
  // "３０５".
  for (char c : ascii) out += kDigits[static_cast<size_t>(c - '0')];
  return out;
}

// Each digit consumes one draw.
std::string digits(Dice& d, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += static_cast<char>('0' + d.below(10));
  return out;
}

// Gives three digits, a hyphen, then four digits. This consumes seven draws.
std::string postal(Dice& d) { return digits(d, 3) + "-" + digits(d, 4); }

std::string telephone(Dice& d) {
  // Area codes of two to four digits, as real numbers have; ten digits in all.
  const int area = 2 + static_cast<int>(d.below(3));
  // The digit groups give 1 + (area-1) + (6-area) + 4 = 10 digits for any area length. For
  // example, area 3 gives 0xx-xxx-xxxx.
  return "0" + digits(d, area - 1) + "-" + digits(d, 6 - area) + "-" + digits(d, 4);
}

void address(Dice& d, std::string (&parts)[3], bool tooLong) {
  parts[0] = std::string(d.pick(kPrefecture)) + std::string(d.pick(kCity));
  parts[1] = std::string(d.pick(kTown)) + wide(1 + d.below(9)) + "丁目" + wide(1 + d.below(30)) +
             "番" + wide(1 + d.below(20)) + "号";
  // Floors 1 to 12 and rooms 1 to 9 give numbers from 101 to 1209. For example, draws of 2 and 4
  // give room 305.
  const uint32_t room = 101 + d.below(12) * 100 + d.below(9);
  // A too-long address always gets a long building name and skips the below(3) draw. Otherwise,
  // about one member in three lives in a house with an empty third line.
  if (tooLong) {
    parts[2] = std::string(d.pick(kLongBuilding)) + wide(room) + "号室";
  } else if (d.below(3) == 0) {
    parts[2].clear();  // a house: no building
  } else {
    parts[2] = std::string(d.pick(kBuilding)) + wide(room) + "号";
  }
}

}  // namespace

Member makeMember(uint32_t seed, uint32_t index) {
  // Seed in the high half and index in the low half. For example, seed 1 and index 5 start the
  // state at 0x0000000100000005, so no two (seed, index) pairs share a stream.
  Dice d((static_cast<uint64_t>(seed) << 32) | index);
  Member m;
  // The awkward cases come at fixed places, so the first page has each.
  const bool oneChar = index % 13 == 4, fourChar = index % 11 == 6;
  const bool tooLong = index % 7 == 2;
  const bool noHomePostal = index % 10 == 3, noWork = index % 17 == 5;
  const bool noWorkPostal = index % 19 == 9;

  const std::string_view family =
      oneChar ? d.pick(kFamilyOne) : fourChar ? d.pick(kFamilyFour) : d.pick(kFamily);
  m.name = std::string(family) + "　" + std::string(d.pick(kGiven));
  // Skipping postal() here also skips its seven draws, so the later fields of this member come
  // from different draws.
  m.homePostal = noHomePostal ? "" : postal(d);
  address(d, m.homeAddress, tooLong);
  m.homeTel = telephone(d);
  m.club = d.pick(kClub);
  m.year = "第" + wide(20 + d.below(40)) + "期";
  // A member without work returns with all work fields empty, including the three workAddress
  // lines.
  if (noWork) return m;
  m.workplace = (d.below(5) == 0 ? "有限会社" : "") + std::string(d.pick(kFirm)) +
                std::string(d.pick(kTrade)) + (d.below(4) == 0 ? "" : "株式会社");
  m.position = std::string(d.pick(kDepartment)) + "　" + std::string(d.pick(kRole));
  m.workPostal = noWorkPostal ? "" : postal(d);
  // The work address is too long at indices 1, 10, 19 and so on, separately from the home address.
  address(d, m.workAddress, index % 9 == 1);
  m.workTel = telephone(d);
  return m;
}

std::vector<Member> makeMembers(uint32_t seed, uint32_t count) {
  std::vector<Member> members;
  // A count of 0 gives an empty vector.
  members.reserve(count);
  for (uint32_t i = 0; i < count; ++i) members.push_back(makeMember(seed, i));
  return members;
}

void putField(std::vector<uint8_t>& record, size_t offset, size_t room, const std::string& text) {
  // Conversion is lossy, and the cut leaves at most room-1 bytes without splitting a character, so
  // at least one zero byte always ends the field. room must be at least 1, and offset+room must
  // lie within the record.
  const std::string bytes = client::cutCp932(platform::utf8ToCp932Lossy(text), room - 1);
  const auto at = record.begin() + static_cast<std::ptrdiff_t>(offset);
  // Clearing the whole slot first removes whatever a longer earlier value left behind. The fill
  // never reaches past offset+room.
  std::fill(at, at + static_cast<std::ptrdiff_t>(room), 0);
  std::copy(bytes.begin(), bytes.end(), at);
}

namespace {

constexpr size_t kRecord = 1000;

}  // namespace

std::vector<uint8_t> directoryFile(const Titles& titles, const std::vector<Member>& members) {
  std::vector<uint8_t> file;
  std::vector<uint8_t> r(kRecord, 0);
  // The title record holds titles.first at 50 and titles.page at 150. The file size is 1000 ×
  // (members + 1) bytes, for example 4000 for three members.
  putField(r, 50, 100, titles.first);
  putField(r, 150, 100, titles.page);
  file.insert(file.end(), r.begin(), r.end());
  for (const auto& m : members) {
    // The one buffer is reused for every record, so it is zeroed so that unset bytes are zero in
    // each record.
    std::fill(r.begin(), r.end(), 0);
    putField(r, 10, 20, m.name);
    putField(r, 30, 20, m.homePostal);
    for (size_t i = 0; i < 3; ++i) putField(r, 50 + 100 * i, 100, m.homeAddress[i]);
    putField(r, 350, 40, m.homeTel);
    putField(r, 390, 20, m.club);
    putField(r, 410, 50, m.workplace);
    putField(r, 460, 50, m.position);
    putField(r, 510, 20, m.workPostal);
    for (size_t i = 0; i < 3; ++i) putField(r, 530 + 100 * i, 100, m.workAddress[i]);
    putField(r, 830, 40, m.workTel);
    file.insert(file.end(), r.begin(), r.end());
  }
  return file;
}

std::vector<uint8_t> memberListFile(const Titles& titles, const std::vector<Member>& members) {
  std::vector<uint8_t> file;
  std::vector<uint8_t> r(kRecord, 0);
  // This header record carries only the page title. The slot at 50 stays zero.
  putField(r, 150, 100, titles.page);
  file.insert(file.end(), r.begin(), r.end());
  for (const auto& m : members) {
    std::fill(r.begin(), r.end(), 0);
    putField(r, 10, 20, m.name);
    putField(r, 30, 20, m.homePostal);
    for (size_t i = 0; i < 3; ++i) putField(r, 50 + 100 * i, 100, m.homeAddress[i]);
    putField(r, 350, 40, m.homeTel);
    // From offset 390 the layout differs from SAMPLE.DAT: year, club and work telephone take 390,
    // 410 and 460. Workplace and position are not written.
    putField(r, 390, 20, m.year);
    putField(r, 410, 50, m.club);
    putField(r, 460, 50, m.workTel);
    putField(r, 510, 20, m.workPostal);
    for (size_t i = 0; i < 3; ++i) putField(r, 530 + 100 * i, 100, m.workAddress[i]);
    file.insert(file.end(), r.begin(), r.end());
  }
  return file;
}

}  // namespace kumi::samples
