#pragma once
// demo2's one page of sample lines, each naming the style tables it shows:
// paired delimiters (PD), ruby (RB), emphasis marks and lines (KZ) and
// in-line attribute runs (HT). The tables are defined through the record
// entry points of libkumibind, the texts set with sssub5.
#include "samples/client/call_set.h"
#include "samples/demo2/table_record.h"

namespace kumi::samples::demo2 {

// What the window's label shows when the page is done.
inline constexpr const char* kDoneText = "実行終了";

// The records as the sample starts with them.
TableRecord pdRecord();
TableRecord rbRecord();
TableRecord kzRecord();  // field 5 the kind (H, L, K, I, M), field 6 the mark
TableRecord htRecord();

// The three-line address (lines end at "＠") whose kanji carry their
// readings in full-width parentheses, one group set in "【" "】". A reading
// outside a group belongs to the one kanji before it, so each is at most two
// kana, as wide as its base at half its size: none reaches over its
// neighbours, and the group's reading is as wide as the group.
inline constexpr const char* kRubyAddress =
    "東（とう）都（と）府（ふ）青（あお）葉（ば）市（し）＠若（わか）葉（ば）町（まち）【桜ヶ丘】（さくらがおか）＠"
    "一（いち）番（ばん）地（ち）";

// Opens a run, sets the page and closes the run.
void runStyleSample(client::CallSet& set);

}  // namespace kumi::samples::demo2
