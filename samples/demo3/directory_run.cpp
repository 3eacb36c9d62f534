/*
 * Sets a member directory in pages of up to twelve member rows read from a MemberFile. Each page
 * gets its rules, column headings, page number and title, all sent through one CallSet by the call
 * given at construction. run reads record 1 for the title, sets the first page, then one row per
 * later record. It starts a new page after every twelfth row only when another record follows.
 * Each step starts from paraset's values and overrides some, since the CallSet keeps every field
 * between calls.
 */
#include "samples/demo3/directory_run.h"

#include <array>
#include <string_view>

#include "platform/base/cp932.h"
#include "platform/base/message_box.h"

namespace kumi::samples {
namespace {

// Literal texts here are UTF-8, so they are converted before call, which hands its bytes on as
// they are.
std::string sjis(std::string_view utf8) { return platform::utf8ToCp932Lossy(utf8); }

struct Heading {
  const char* text;
  int32_t x, y, extent, length;
};
// The x values 144, 796, 1496, 2396 and 2848 are the box's left edge and the line positions kei
// draws.
constexpr std::array<Heading, 8> kHeadings = {{
    {"氏　　　　名", 144, 176, 104, 652},
    {"自　宅　Ｔ　Ｅ　Ｌ", 796, 176, 104, 652},
    {"現　　　　住　　　　所", 144, 280, 208, 1352},
    {"勤　　　　務　　　　先", 1496, 176, 104, 1352},
    {"勤　　務　　先　　住　　所", 1496, 280, 104, 1352},
    {"所　　属　・　役　　職", 1496, 384, 104, 900},
    {"Ｔ　Ｅ　Ｌ", 2396, 384, 104, 452},
    {"クラブ", 2848, 176, 312, 240},
}};

// Twelve rows of 312 starting at 488 end at 488 + 12 * 312 = 4232, the bottom of the box and
// column lines.
constexpr int32_t kFirstRowTop = 488;
constexpr int32_t kRowHeight = 312;
constexpr int kRowsPerPage = 12;

}  // namespace

DirectoryRun::DirectoryRun(client::CallSet& set, Status status, Call call)
    : s_(set), status_(std::move(status)), prput_(std::move(call)) {}

void DirectoryRun::say(const std::string& utf8) const {
  // The status callback may be empty, and then nothing is shown.
  if (status_) status_(utf8);
}

void DirectoryRun::call() { prput_(s_); }

void DirectoryRun::call(std::string_view cp932Text) {
  s_.setTextBytes(cp932Text);
  call();
}

// Resets the text settings only. Origin, line length, coordinates and rule fields keep their last
// values, so each caller sets those itself.
void DirectoryRun::paraset() {
  s_.command.set("L");
  s_.resultSelector.set("");
  s_.sizeDownFlag.set("");
  s_.recordKind.set("B2");
  s_.charSize.set("12");
  s_.placeSize.set("12");
  s_.fontCode.set("F1");
  s_.digitMode.set("0");
  s_.keepTogether.set("0");
  s_.widthScale.set("0");
  s_.heightScale.set("0");
  s_.blockAlign.set("0");
  s_.blockExtent = 104;
  s_.linePitch = 48;
  s_.lineAlign.set("B");
  s_.spaceTrim.set("N");
}

void DirectoryRun::kei() {
  s_.recordKind.set("K ");
  // coord4 is left alone here; only the outer box sets it.
  const auto rule = [this](const char* type, const char* style, int32_t c1, int32_t c2, int32_t c3) {
    s_.ruleType.set(type);
    s_.ruleStyle.set(style);
    s_.coord1 = c1;
    s_.coord2 = c2;
    s_.coord3 = c3;
  };
  // The outer box.
  rule("B", "TAT", 174, 144, 4232);
  s_.coord4 = 3088;
  call();
  // The two column lines.
  rule("T", "TOT", 174, 1496, 4232);
  call();
  rule("T", "TOT", 174, 2848, 4232);
  call();
  // Row lines under the headings and under each member but the last.
  for (int k = 0; k < 12; ++k) {
    rule("Y", "TOY", 488 + 312 * k, 144, 3088);
    call();
  }
  // Dotted lines between the three text lines of the headings and each row.
  for (int k = 0; k < 13; ++k) {
    rule("Y", "T3Y", 280 + 312 * k, 144, 2848);
    call();
  }
  for (int k = 0; k < 13; ++k) {
    rule("Y", "T3Y", 384 + 312 * k, 1496, 2848);
    call();
  }
  // Short separators: name | home telephone, department | workplace telephone.
  for (int k = 0; k < 13; ++k) {
    rule("T", "T3T", 176 + 312 * k, 796, 176 + 312 * k + 104);
    call();
  }
  for (int k = 0; k < 13; ++k) {
    rule("T", "T3T", 384 + 312 * k, 2396, 384 + 312 * k + 104);
    call();
  }
}

void DirectoryRun::midasi() {
  paraset();
  s_.fontCode.set("F2");
  s_.lineAlign.set("S");
  for (const auto& h : kHeadings) {
    s_.originX = h.x;
    s_.originY = h.y;
    s_.blockExtent = h.extent;
    s_.lineLength = h.length;
    call(sjis(h.text));
  }
}

void DirectoryRun::nonbl() {
  paraset();
  // The page number sits below the box bottom at 4232. Its line starts at 144 with length 2944 and
  // ends at 3088, the box's right edge.
  s_.originY = 4328;
  s_.blockExtent = 48;
  s_.blockAlign.set("1");
  s_.lineLength = 100;
  s_.lineAlign.set("B");
  s_.originX = 1532;
  call(sjis("－"));
  s_.originX = 1652;
  call(sjis("－"));
  s_.digitMode.set("1");
  s_.originX = 144;
  s_.lineLength = 2944;
  s_.lineAlign.set("S");
  call(std::to_string(page_));
}

void DirectoryRun::hyodai() {
  // No paraset here, so the title inherits the rest of nonbl's settings. Odd pages set align H and
  // result selector P, even pages set B; the first page, 98, takes B.
  s_.digitMode.set("1");
  s_.originX = 144;
  s_.originY = 96;
  s_.blockExtent = 48;
  s_.lineLength = 2944;
  if (page_ % 2 != 0) {
    s_.lineAlign.set("H");
    s_.resultSelector.set("P");
  } else {
    s_.lineAlign.set("B");
  }
  call(title_);
}

// hyodai relies on nonbl having just run paraset, so this order must hold.
void DirectoryRun::pagechg() {
  kei();
  midasi();
  nonbl();
  hyodai();
  ++pages_;
}

void DirectoryRun::memberRow(const MemberRecord& m) {
  // A row's three text lines start at y, y + 104 and y + 208, between the dotted lines kei draws.
  const int32_t y = y_;
  // 1. Name, spread over seven cells.
  paraset();
  s_.recordKind.set("B7");
  s_.originX = 288;
  s_.originY = y;
  s_.lineLength = 336;
  s_.lineAlign.set("B");
  call(m.field(2));
  // 2. Home telephone, ending at the separator.
  paraset();
  s_.digitMode.set("1");
  s_.originX = 796;
  s_.originY = y;
  s_.lineLength = 652;
  s_.lineAlign.set("H");
  call(m.field(7));
  // 3. Home postal code after its mark, where the mark's line ended.
  paraset();
  // With result selector Y, the call leaves in result the point where the text ended, so the code
  // starts right after the mark. With an empty field, both the mark and the code are skipped.
  s_.resultSelector.set("Y");
  s_.digitMode.set("3");
  s_.originX = 192;
  s_.originY = y + 104;
  s_.lineLength = 1352;
  if (!m.empty(3)) {
    call(sjis("〒"));
    s_.originX = s_.result;
    call(m.field(3));
  }
  // 4. Home address on one line, reduced to fit.
  paraset();
  s_.fontCode.set("F1");
  s_.sizeDownFlag.set("S");
  s_.digitMode.set("3");
  s_.originX = 192;
  s_.originY = y + 208;
  s_.lineLength = 1304;
  s_.coord2 = 1;
  s_.coord3 = 2;
  call(m.joined(4, 5, 6));
  // 5. Workplace.
  paraset();
  s_.originX = 1544;
  s_.originY = y;
  s_.lineLength = 1304;
  call(m.field(9));
  // 6. Workplace postal code after its mark; the address follows it.
  paraset();
  s_.resultSelector.set("Y");
  s_.digitMode.set("3");
  s_.originX = 1544;
  s_.originY = y + 104;
  s_.lineLength = 1304;
  if (!m.empty(11)) {
    call(sjis("〒"));
    s_.originX = s_.result;
    call(m.field(11));
    // This leaves a 48-unit gap before the address; with no postal code the address starts at
    // 1544.
    s_.originX = s_.result + 48;
  }
  // 7. Workplace address in what is left of the line, reduced to fit.
  paraset();
  s_.sizeDownFlag.set("S");
  s_.digitMode.set("3");
  s_.coord2 = 1;
  s_.coord3 = 4;
  s_.lineLength = 2848 - s_.originX;
  call(m.joined(12, 13, 14));
  // 8. Department and position.
  paraset();
  s_.originX = 1544;
  s_.originY = y + 208;
  s_.lineLength = 852;
  call(m.field(10));
  // 9. Workplace telephone, ending at the column line.
  paraset();
  s_.digitMode.set("1");
  s_.originX = 2396;
  s_.originY = y + 208;
  s_.lineLength = 404;
  s_.lineAlign.set("H");
  call(m.field(15));
  // 10. The picture in the last column.
  paraset();
  s_.recordKind.set("GM");
  s_.originX = 2848;
  s_.originY = y;
  s_.coord1 = 250;
  s_.coord2 = 176;
  // The picture is named by the text of a GM record.
  call("DISK35.WMF");
}

bool DirectoryRun::run(const std::filesystem::path& dataFile) {
  MemberFile file;
  // A missing file shows an error box and returns before the run is opened.
  if (!file.open(dataFile)) {
    platform::messageBox(kNoDataFile, kNoDataFileCaption, platform::MsgButtons::Ok,
                         platform::MsgIcon::Error);
    return false;
  }
  say(kEditStart);
  s_.command.set("O");
  call();
  s_.command.set("L");
  // Numbering starts at 98, and pages_ counts the pages set.
  page_ = 98;
  pages_ = 0;
  s_.pageNumber.set(std::to_string(page_));
  y_ = kFirstRowTop;
  rows_ = 0;

  // Record 1 holds the title in field 5; if it cannot be read, an empty record is used instead.
  const MemberRecord titles = file.read(1).value_or(MemberRecord());
  title_ = titles.field(5);
  pagechg();
  // Members start at record 2 and run until read returns nothing.
  for (uint64_t r = 2;; ++r) {
    const auto member = file.read(r);
    if (!member) break;
    memberRow(*member);
    ++rows_;
    y_ += kRowHeight;
    if (rows_ == kRowsPerPage) {
      // No new page when the member just set was the last.
      if (!file.read(r + 1)) break;
      say(kPageDone + std::to_string(page_));
      y_ = kFirstRowTop;
      rows_ = 0;
      ++page_;
      s_.pageNumber.set(std::to_string(page_));
      pagechg();
    }
  }
  // The last page's text is sent here, since the loop reports only the pages it leaves.
  say(kPageDone + std::to_string(page_));
  file.close();
  s_.command.set("C");
  call();
  return true;
}

}  // namespace kumi::samples
