#pragma once
// The rule-width editor (RuleWidthForm) without a window: the widths of
// the eight solid rule kinds in WINKEI.cfg, their preview, and the screen's
// twips per pixel written as the file's ninth line.
#include <array>
#include <string>
#include <string_view>

#include "workbench/logic/editor_values.h"
#include "workbench/logic/workbench_settings.h"

namespace kumi::workbench {

inline constexpr size_t kRuleRows = 8;

// "実線(1)" ... "実線(8)".
std::string ruleRowLabel(size_t row);

// The number at the start of a text: blanks skipped, an optional sign,
// digits with at most one decimal point; parsing stops at the first
// character that cannot continue the number. No number gives 0.
double leadingNumber(std::string_view text);

// Half-way values to the even integer (2.5 gives 2, 3.5 gives 4).
long roundHalfEven(double v);

// One row's preview in its box of `width` x `height` twips.
struct RulePreview {
  bool drawn = false;  // a width that is no positive number draws nothing
  int penPixels = 0;   // the width rounded half to even, at least 1
  double y = 0;        // (height - width) / 2, twips, the width unrounded
  double x1 = 0;       // the line runs from x 0 to the box's width
};
RulePreview rulePreview(std::string_view widthText, double width, double height);

class RuleWidthEditor {
 public:
  RuleWidthEditor(WorkbenchSettings& settings, ConfigPaths& paths) : settings_(settings), paths_(paths) {}

  // Reads WINKEI.cfg into the store; an empty width of row n shows the
  // digit n.
  Status open();

  // Row n (1-8), UTF-8.
  const std::string& width(size_t row) const { return rows_.at(row - 1); }
  void setWidth(size_t row, std::string text) { rows_.at(row - 1) = std::move(text); }

  // "登録": the eight texts as typed and then `twipsPerPixel` (the screen's,
  // vertically) as the ninth line; then the client snapshot. A text whose
  // leading number is not positive is refused (a rule needs a width), as is
  // one the file cannot hold; nothing is written then.
  SaveOutcome save(int twipsPerPixel);

 private:
  WorkbenchSettings& settings_;
  ConfigPaths& paths_;
  std::array<std::string, kRuleRows> rows_;
  std::array<std::string, 9> loaded_;
};

}  // namespace kumi::workbench
