#pragma once
// The engine's process-wide state and the handling of one call.
//
// One Engine lives behind sssub5 (entry/sssub5.cpp); tests create their own.
// Everything survives from call to call: the open page file, the style
// tables, the flow latches, the results of the last composition. Nothing is
// reset by O or C. The composer reaches the state through this class, and
// makes nested calls (nested_call.h) for its own sub-calls (ruby, fractions,
// size reduction).
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "engine/compose/char_cell.h"
#include "engine/compose/emphasis/emphasis_ranges.h"
#include "engine/core/call_record.h"
#include "engine/pagefile/page_writer.h"
#include "engine/tables/style_tables.h"
#include "engine/text/internal_text.h"

namespace kumi::engine {

struct CompositionResults {
  int32_t naturalLength = 0;  // sum of the advances
  int32_t lineCount = 0;
  int32_t cursorY = 0;
  int32_t cursorX = 0;
  bool operator==(const CompositionResults&) const = default;
};

// What the first call of the process of a kind that flows over pages (V0
// horizontally, JV vertically) latches: its origin across the lines (originY
// of V0, originX of JV), its blockExtent and its lineCounter (tiers a page).
struct FlowLatch {
  bool latched = false;
  int32_t origin = 0;
  int32_t extent = 0;
  int32_t tiersPerPage = 0;
  bool operator==(const FlowLatch&) const = default;
};

// The two directions latch apart.
struct FlowState {
  FlowLatch horizontal;
  FlowLatch vertical;
  bool operator==(const FlowState&) const = default;
};

// What belongs to one call and nothing beyond it: a nested call
// (nested_call.h) gets a frame of its own, so the outer call's stays as it was.
struct CallFrame {
  CallRecord record;
  InternalText text;
  CellArray cells{};
  CompositionResults results;
  EmphasisRanges emphasisRanges;
  // A measuring call that only wants the line count: its text is broken
  // into lines but not placed (placement of a measuring call writes
  // nothing and changes no line count).
  bool linesOnly = false;
};

class Engine {
 public:
  Engine() = default;

  // The whole of one sssub5 call.
  int32_t call(const CallArgs& args);

  // The state of the call being made: the outer call's, or while the
  // engine calls itself, the nested call's.
  CallRecord& record() { return frame_->record; }
  const CallRecord& record() const { return frame_->record; }
  StyleTables& tables() { return tables_; }
  const StyleTables& tables() const { return tables_; }
  PageWriter& pageFile() { return pageFile_; }
  InternalText& text() { return frame_->text; }
  CellArray& cells() { return frame_->cells; }
  CompositionResults& results() { return frame_->results; }
  const CompositionResults& results() const { return frame_->results; }
  FlowState& flow() { return flow_; }
  // The emphasis ranges of the text being composed, marked with its lines.
  EmphasisRanges& emphasisRanges() { return frame_->emphasisRanges; }
  // The call only counts lines (see CallFrame::linesOnly).
  bool countsLinesOnly() const { return frame_->linesOnly; }
  // 0 in a call from outside, n inside the n-th nested call.
  int nestingDepth() const { return depth_; }

  // Appends a record unless the call only measures. A page file that cannot
  // take it ends the process as one that cannot be created does.
  void write(const pagefile::RecordBytes& bytes) {
    if (!pageFile_.append(bytes, record().measureOnly())) failPageFile();
  }

 private:
  friend class NestedFrame;

  // Everything of a call after the intake of its arguments.
  void dispatch();
  void openRun();
  [[noreturn]] void failPageFile() const;
  bool refuseVerticalCall();
  void intakeText();
  void defineTable();
  int32_t resultValue() const;
  void writeResultWords(char* text) const;

  StyleTables tables_;
  PageWriter pageFile_;
  FlowState flow_;
  CallFrame outer_;
  CallFrame* frame_ = &outer_;
  // One frame a nesting level, made on first use and kept, so that a nested
  // call costs no allocation and no copy of the cells.
  std::vector<std::unique_ptr<CallFrame>> nestedFrames_;
  int depth_ = 0;
};

// The data directory named by the first line of WINPRM.cfg: a line starting
// with '3' carries it from its fourth character up to the next double quote.
// Empty when the line is not such a line or names no directory.
std::string dataDirFromWinprmLine(std::string_view firstLine);
// The same from the file itself, as the open call reads it: its first line,
// at most 256 bytes, without a closing carriage return.
std::string dataDirFromWinprm(std::istream& winprm);
// The page file of a data directory: its closing separator is replaced by
// "\sk.dat". A directory given without one is kept whole, never cut short.
std::string pageFilePath(std::string_view dataDir);

}  // namespace kumi::engine
