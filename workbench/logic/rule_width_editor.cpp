/*
 * Backs the rule-width window: leadingNumber reads a width from a row's text, rulePreview turns it
 * into a pen and a position, and RuleWidthEditor carries the eight row texts between WINKEI.cfg
 * and the window. open must run first, so that loaded_ holds the stored values that save passes to
 * storableValue for each row.
 */
#include "workbench/logic/rule_width_editor.h"

#include <algorithm>
#include <cmath>

#include "workbench/logic/client_snapshot.h"

namespace kumi::workbench {

std::string ruleRowLabel(size_t row) { return "実線(" + std::to_string(row) + ")"; }

double leadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  double sign = 1;
  // The sign is kept apart and applied at the end: "-2.5" gives -2.5, and " 1.25mm" gives 1.25.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1 : 1;
  double value = 0;
  double scale = 0;  // 0 before the decimal point, then the place of the next digit
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * scale;
        scale /= 10;
      }
    } else if (c == '.' && scale == 0) {
      scale = 0.1;
    } else {
      break;
    }
    // Widths are small; a run of digits past this adds nothing a pen can show.
    if (value > 1e9) break;
  }
  return sign * value;
}

long roundHalfEven(double v) {
  const double r = std::nearbyint(v);  // the default rounding mode: half to even
  return static_cast<long>(r);
}

RulePreview rulePreview(std::string_view widthText, double width, double height) {
  const double v = leadingNumber(widthText);
  RulePreview p;
  // !(v > 0) also catches NaN, so zero, a negative width or no number leaves drawn false.
  if (!(v > 0)) return p;
  p.drawn = true;
  // A pen wider than any preview box shows nothing more.
  const long pen = roundHalfEven(std::min(v, 1000.0));
  // A thin width such as 0.3 rounds to 0 and is raised to a one-pixel pen; 2.5 gives 2.
  p.penPixels = pen < 1 ? 1 : static_cast<int>(pen);
  // The line is centred using the unrounded width: a box 100 twips high with a width of 20 gives y
  // 40.
  p.y = (height - v) / 2;
  p.x1 = width;
  return p;
}

Status RuleWidthEditor::open() {
  if (Status s = loadRuleWidths(paths_, settings_); !s) return s;
  loaded_ = settings_.ruleWidths;
  for (size_t i = 0; i < kRuleRows; ++i) {
    // Row i shows i + 1 when its stored width is empty, so the first row shows "1".
    rows_[i] = loaded_[i].empty() ? std::to_string(i + 1) : toUtf8(loaded_[i]);
  }
  return {};
}

SaveOutcome RuleWidthEditor::save(int twipsPerPixel) {
  std::array<std::string, 9> widths;
  for (size_t i = 0; i < kRuleRows; ++i) {
    const std::string label = ruleRowLabel(i + 1);
    const StorableValue v = storableValue(rows_[i], label, loaded_[i]);
    if (!v.stored) return SaveOutcome::refused(v.refusal, std::string(kInputErrorCaption));
    // Besides fitting the file, each row must start with a positive number; the first row that
    // fails refuses the whole save.
    if (!(leadingNumber(rows_[i]) > 0)) {
      return SaveOutcome::refused("「" + label + "」の太さには正の数を入力してください。",
                                  std::string(kInputErrorCaption));
    }
    widths[i] = *v.stored;
  }
  widths[8] = std::to_string(twipsPerPixel);
  // The store and loaded_ take the new widths only after WINKEI.cfg is written; a snapshot that
  // fails afterwards leaves the file and the store already updated.
  if (Status s = saveRuleWidths(paths_, widths); !s) return SaveOutcome::failed(s.error);
  settings_.ruleWidths = widths;
  loaded_ = widths;
  if (Status s = SaveClientSnapshot(settings_, paths_); !s) return SaveOutcome::failed(s.error);
  return {};
}

}  // namespace kumi::workbench
