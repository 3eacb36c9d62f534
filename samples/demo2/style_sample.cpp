/*
 * Sets demo2's page by opening a run, defining each style table and setting lines whose texts the
 * tables act on, then closing the run. Each table is defined by handing its record's Shift_JIS
 * bytes to a libkumibind entry point. Every table is defined before the lines it should affect,
 * and vbffmvf is handed an emptied RB or KZ table between sections. All lines share one CallSet,
 * so each keeps the settings made before it.
 */
#include "samples/demo2/style_sample.h"

#include "kumi/kumibind.h"

namespace kumi::samples::demo2 {
namespace {

using client::CallSet;
using client::prput;

// The bytes are copied into a local string because the entry points take a non-const char*;
// runStyleSample ignores the returned value.
int32_t define(int32_t (*entry)(char*), const TableRecord& record) {
  std::string bytes = record.bytes();  // the entry points read the record, never write it
  return entry(bytes.data());
}

// Only the y origin and the text change per line; x, size, pitch and the other fields stay as set
// before.
void line(CallSet& s, int y, const char* text) {
  s.originY = y;
  s.setText(text);
  prput(s);
}

}  // namespace

TableRecord pdRecord() {
  return TableRecord({"PD", "（", "0", "）", "0", "【", "0", "】", "0", "＜", "0", "＞", "0", "｛", "0",
                      "｝", "0", "《", "0", "》", "0", "～", "300", "FF"});
}

TableRecord rbRecord() { return TableRecord({"RB", "", "【", "】", "（", "）", "▲", "▽", "▼", "FF"}); }

TableRecord kzRecord() { return TableRecord({"KZ", "（", "）", "70", "H", "・", "FF"}); }

TableRecord htRecord() {
  return TableRecord({"HT", "＜", "＞", "", "12", "F1", "0", "12", "0", "0", "1",
                      "｛", "｝", "", "12", "F1", "0", "12", "0", "0", "0", "FF"});
}

void runStyleSample(CallSet& s) {
  s.command.set("O");
  prput(s);
  define(vbpdmvf, pdRecord());
  define(vbrbmvf, rbRecord());

  s.command.set("L");
  s.recordKind.set("B2");
  s.pageNumber.set("1");
  s.charSize.set("28");
  s.fontCode.set("F1");
  s.digitMode.set("3");
  s.keepTogether.set("2");
  s.placeSize.set("28");
  s.originX = 500;
  s.blockExtent = 112;
  s.blockAlign.set("1");
  s.linePitch = 80;
  s.lineLength = 8000;
  s.lineAlign.set("B");
  line(s, 500, "［ＰＤテーブル・ＲＢテーブル］");
  // From here on every line keeps the wider pitch, including those of the later sections.
  s.linePitch = 224;  // room for the readings above the lines
  line(s, 700, kRubyAddress);

  define(vbffmvf, emptyTable("RB"));
  TableRecord kz = kzRecord();
  define(vbkzmvf, kz);
  line(s, 1500, "［ＰＤテーブル・ＫＺテーブル］");
  line(s, 1700, "（ＫＺテーブルの見本です。）まずは傍点処理");
  // One KZ table defined again for each kind, with a new field 5.
  struct Emphasis {
    const char* kind;
    int y;
    const char* text;
  };
  const Emphasis kinds[] = {
      {"L", 1900, "（ＫＺテーブルの見本です。）次はアンダーライン処理"},
      {"K", 2100, "（ＫＺテーブルの見本です。）次は強調処理"},
      {"I", 2300, "（ＫＺテーブルの見本です。）次はイタリック処理"},
      {"M", 2500, "（ＫＺテーブルの見本です。）次は取消し線処理"},
  };
  // Set once before the loop, so every redefinition below keeps "細" and differs only in field 5.
  // The first definition above keeps "H" and "・".
  kz.setField(6, "細");
  for (const Emphasis& e : kinds) {
    // For "L" the record becomes "KZ  （  ）  70  L   細  FF  " in Shift_JIS.
    kz.setField(5, e.kind);
    define(vbkzmvf, kz);
    line(s, e.y, e.text);
  }

  define(vbffmvf, emptyTable("KZ"));
  define(vbhtmvf, htRecord());
  line(s, 2700, "［ＰＤテーブル・ＨＴテーブル］");
  line(s, 2900, "ＨＴテーブルの見本です。＠ＣＯ｛２３４５｝２３４５二ＣＯ＜５６７８＞５６７８９０");

  s.command.set("C");
  prput(s);
}

}  // namespace kumi::samples::demo2
