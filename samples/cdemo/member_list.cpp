#include "samples/cdemo/member_list.h"

#include <string_view>

#include "platform/base/message_box.h"
#include "samples/cdemo/member_file.h"

namespace kumi::samples::cdemo {
namespace {

using client::CallSet;
using client::prput;

// The table's geometry, in engine units (Y before X in the rule calls).
constexpr int kLeft = 144, kRight = 3088, kTop = 174, kBottom = 4232;
constexpr int kMiddleRule = 1496, kRightRule = 2848;
constexpr int kRowLines = 12, kInnerLines = 13;
constexpr int kCorner = 48;  // 3 mm

// Every caption starts from the same fields; the page is always the current one.
void resetForCaption(CallSet& s, int page) {
  s.command.set("L");
  s.resultSelector.set("");
  s.sizeDownFlag.set("");
  s.recordKind.set("B2");
  s.pageNumber.set(std::to_string(page));
  s.charSize.set("12");
  s.fontCode.set("M ");
  s.digitMode.set("0");
  s.keepTogether.set("0");
  s.placeSize.set("12");
  s.widthScale.set("0");
  s.heightScale.set("0");
  s.blockExtent = 104;
  s.blockAlign.set("0");
  s.linePitch = 48;
  s.breakChar.set("!w");  // ＠ by its JIS code, as the list has always passed it
  s.lineAlign.set("B");
  s.spaceTrim.set("N");
}

void place(CallSet& s, int x, int y, int length) {
  s.originX = x;
  s.originY = y;
  s.lineLength = length;
}

void rule(CallSet& s, int page, const char* type, const char* style, int c1, int c2, int c3,
          int c4 = 0) {
  s.command.set("L");
  s.recordKind.set("K ");
  s.pageNumber.set(std::to_string(page));
  s.ruleType.set(type);
  s.ruleStyle.set(style);
  s.coord1 = c1;
  s.coord2 = c2;
  s.coord3 = c3;
  s.coord4 = c4;
  prput(s);
}

void drawRules(CallSet& s, int page) {
  // A rounded box takes its corner size from the origin: set it, or the box
  // would get whatever the last caption left there.
  s.originX = kCorner;
  s.originY = kCorner;
  rule(s, page, "M", "TAY", kTop, kLeft, kBottom, kRight);
  rule(s, page, "T", "TOT", kTop, kMiddleRule, kBottom);
  rule(s, page, "T", "TOT", kTop, kRightRule, kBottom);
  for (int k = 0; k < kRowLines; ++k) rule(s, page, "Y", "TOY", 488 + 312 * k, kLeft, kRight);
  for (int k = 0; k < kInnerLines; ++k) {
    rule(s, page, "Y", "T3Y", 280 + 312 * k, kLeft, kRightRule);
    rule(s, page, "Y", "T3Y", 384 + 312 * k, kMiddleRule, kRightRule);
  }
  // Short separators: home telephone beside the name, company telephone
  // on the middle column's third line.
  for (int k = 0; k < kInnerLines; ++k) {
    rule(s, page, "T", "T3T", 176 + 312 * k, 796, 176 + 312 * k + 104);
    rule(s, page, "T", "T3T", 384 + 312 * k, 2396, 384 + 312 * k + 104);
  }
}

struct Heading {
  std::string_view text;
  int x, y, extent, length;
};

// The form is the directory's: the middle column's first line holds the
// field at offset 410 (club here, the workplace there), and the narrow right
// column the year under "クラブ" and "卒業期".
constexpr Heading kHeadings[] = {
    {"氏　　　　名", 144, 176, 104, 652},
    {"現　　　　住　　　　所", 144, 280, 208, 1352},
    {"Ｔ　Ｅ　Ｌ", 2396, 384, 104, 452},
    {"自　宅　Ｔ　Ｅ　Ｌ", 796, 176, 104, 652},
    {"クラブ", 2848, 176, 104, 240},
    {"卒業期", 2848, 280, 208, 240},
    {"勤　　　　務　　　　先", 1496, 176, 104, 1352},
    {"所　　属　・　役　　職", 1496, 384, 104, 900},
    {"勤　　務　　先　　住　　所", 1496, 280, 104, 1352},
};

void drawHeadings(CallSet& s, int page) {
  for (const Heading& h : kHeadings) {
    resetForCaption(s, page);
    s.fontCode.set("G ");
    s.lineAlign.set("S");
    place(s, h.x, h.y, h.length);
    s.blockExtent = h.extent;
    s.setText(h.text);
    prput(s);
  }
}

void drawFurniture(CallSet& s, int page, const std::string& title) {
  drawRules(s, page);
  drawHeadings(s, page);
  resetForCaption(s, page);  // the page number, centred at the foot
  s.digitMode.set("1");
  place(s, kLeft, 4328, kRight - kLeft);
  s.blockExtent = 48;
  s.blockAlign.set("1");
  s.lineAlign.set("S");
  s.setTextBytes(std::to_string(page));
  prput(s);
  resetForCaption(s, page);  // the title: outer edge of the spread
  place(s, kLeft, 96, kRight - kLeft);
  s.blockExtent = 48;
  s.blockAlign.set("1");
  s.lineAlign.set(page % 2 == 1 ? "H" : "B");
  s.setTextBytes(title);
  prput(s);
}

// The mark "〒" at x, then the code in single-byte characters after it.
// Returns the X where the code ends.
int postalCode(CallSet& s, int page, int x, int y, int length, const std::string& code) {
  resetForCaption(s, page);
  s.resultSelector.set("Y");
  place(s, x, y, length);
  s.setText("〒");
  const int codeX = prput(s);
  resetForCaption(s, page);
  s.resultSelector.set("Y");
  s.recordKind.set("A2");
  place(s, codeX, y, length - (codeX - x));
  s.setTextBytes(code);
  return prput(s);
}

// An address on one line, in a smaller size or narrower when too long.
void address(CallSet& s, int page, int x, int y, int length, const std::string& text) {
  resetForCaption(s, page);
  s.sizeDownFlag.set("S");
  place(s, x, y, length);
  s.coord2 = 1;  // at most one line
  s.coord3 = 4;  // at most four size steps
  s.setTextBytes(text);
  prput(s);
}

void caption(CallSet& s, int page, int x, int y, int length, const std::string& text) {
  resetForCaption(s, page);
  place(s, x, y, length);
  s.setTextBytes(text);
}

void drawMember(CallSet& s, int page, int y, const Member& m) {
  caption(s, page, 288, y, 336, m.name);
  s.recordKind.set("B7");  // the name spread over seven cells
  prput(s);
  caption(s, page, 796, y, 652, m.homeTelephone);
  s.digitMode.set("1");
  s.lineAlign.set("H");  // ends at the column's rule
  prput(s);
  if (!m.homePostalCode.empty()) postalCode(s, page, 192, y + 104, 1304, m.homePostalCode);
  address(s, page, 192, y + 208, 1304, m.homeAddress);

  caption(s, page, 1544, y, 1304, m.club);
  prput(s);
  int companyX = 1544;
  if (!m.companyPostalCode.empty()) {
    companyX = postalCode(s, page, 1544, y + 104, 1304, m.companyPostalCode) + 48;
  }
  address(s, page, companyX, y + 104, kRightRule - companyX, m.companyAddress);
  caption(s, page, 2396, y + 208, 404, m.companyTelephone);
  s.digitMode.set("3");
  s.lineAlign.set("H");
  prput(s);
  caption(s, page, kRightRule, y, 240, m.year);
  s.blockExtent = kRowPitch;  // the whole row's height, centred both ways
  s.lineAlign.set("S");
  prput(s);
}

}  // namespace

int runMemberList(CallSet& s, const std::string& path) {
  MemberFile file;
  if (!file.open(path)) {
    platform::messageBox("編集ファイルが見つかりません。", "エラー", platform::MsgButtons::Ok,
                         platform::MsgIcon::Error);
    return -1;
  }
  s.command.set("O");
  prput(s);
  int page = kFirstPage;
  int y = kFirstRowY;
  const auto first = file.next();
  const std::string title = first ? titleOf(*first) : std::string();
  drawFurniture(s, page, title);
  int onPage = 0;
  for (auto record = file.next(); record; record = file.next()) {
    // A new page only for a member that needs one: a list that ends with a
    // full page gets no empty page after it.
    if (onPage == kMembersPerPage) {
      ++page;
      drawFurniture(s, page, title);
      y = kFirstRowY;
      onPage = 0;
    }
    drawMember(s, page, y, memberOf(*record));
    y += kRowPitch;
    ++onPage;
  }
  s.command.set("C");
  prput(s);
  file.close();
  platform::messageBox("編集終了しました。", "メッセージ", platform::MsgButtons::Ok,
                       platform::MsgIcon::Information);
  return 0;
}

}  // namespace kumi::samples::cdemo
