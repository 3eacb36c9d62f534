#pragma once
// The engine's process-wide state and the handling of one call.
//
// One Engine lives behind sssub5 (entry/sssub5.cpp); tests create their own.
// Everything survives from call to call: the open page file, the style
// tables, the flow latches, the results of the last composition. Nothing is
// reset by O or C. The composer reaches the state through this class, and
// calls `call` again for its own sub-calls (ruby, fractions, size reduction).
#include <cstdint>
#include <istream>
#include <string>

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
};

// What the first call of the process of a kind that flows over pages (V0
// horizontally, JV vertically) latches: its origin across the lines (originY
// of V0, originX of JV), its blockExtent and its lineCounter (tiers a page).
struct FlowLatch {
  bool latched = false;
  int32_t origin = 0;
  int32_t extent = 0;
  int32_t tiersPerPage = 0;
};

// The two directions latch apart.
struct FlowState {
  FlowLatch horizontal;
  FlowLatch vertical;
};

class Engine {
 public:
  Engine() = default;

  // The whole of one sssub5 call.
  int32_t call(const CallArgs& args);

  CallRecord& record() { return record_; }
  const CallRecord& record() const { return record_; }
  StyleTables& tables() { return tables_; }
  const StyleTables& tables() const { return tables_; }
  PageWriter& pageFile() { return pageFile_; }
  InternalText& text() { return text_; }
  CellArray& cells() { return cells_; }
  CompositionResults& results() { return results_; }
  const CompositionResults& results() const { return results_; }
  FlowState& flow() { return flow_; }
  // The emphasis ranges of the text being composed, marked with its lines.
  EmphasisRanges& emphasisRanges() { return emphasisRanges_; }

  // Appends a record unless the call only measures. A page file that cannot
  // take it ends the process as one that cannot be created does.
  void write(const pagefile::RecordBytes& record) {
    if (!pageFile_.append(record, record_.measureOnly())) failPageFile();
  }

 private:
  void openRun();
  [[noreturn]] void failPageFile() const;
  bool refuseVerticalCall();
  void intakeText();
  void defineTable();
  int32_t resultValue() const;
  void writeResultWords(char* text) const;

  CallRecord record_;
  StyleTables tables_;
  PageWriter pageFile_;
  InternalText text_;
  CellArray cells_{};
  CompositionResults results_;
  FlowState flow_;
  EmphasisRanges emphasisRanges_;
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
