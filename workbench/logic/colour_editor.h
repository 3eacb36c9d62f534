#pragma once
// The colour editor (ColorForm) without a window: the nine fixed colours,
// the seven user colours of WINCOLOR.cfg as BBGGRR texts, and their
// conversion to and from colours.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "renderer/settings/render_settings.h"
#include "workbench/logic/editor_values.h"
#include "workbench/logic/workbench_settings.h"

namespace kumi::workbench {

using settings::Rgb;

inline constexpr size_t kFixedColours = 9;
inline constexpr size_t kUserColours = 7;

struct ColourRow {
  std::string_view firstCode;   // "（１）" ... "（Ｇ）"
  std::string_view secondCode;  // "（１）" ... "（１６）"
  std::string_view swatch;      // the swatch's name (Picture6 ...)
  std::string_view name;        // the fixed colour's name; empty for a user colour
  Rgb colour;                   // the fixed colour
  std::string_view button;      // the user colour's "参照" button; empty for a fixed colour
};
// The sixteen rows, top to bottom.
const std::array<ColourRow, kFixedColours + kUserColours>& colourRows();

// irochg1: the first character of a pair, already times 16 (0, 16 ... 240);
// irochg2: the second (0 ... 15). "0"-"9", "A"-"F", "a"-"f"; any other
// character counts 0.
int irochg1(char c);
int irochg2(char c);

// The colour a BBGGRR text describes; missing characters count 0.
Rgb colourOfText(std::string_view text);
// The BBGGRR text of a colour, upper case, six digits.
std::string textOfColour(const Rgb& colour);

class ColourEditor {
 public:
  ColourEditor(WorkbenchSettings& settings, ConfigPaths& paths) : settings_(settings), paths_(paths) {}

  // Reads WINCOLOR.cfg into the store and the seven texts.
  Status open();

  // User colour k (1-7): its text (the hidden box) and what it paints.
  const std::string& text(size_t k) const { return texts_.at(k - 1); }
  Rgb colour(size_t k) const { return colourOfText(text(k)); }

  // The colour dialog closed on `chosen`: the text becomes its BBGGRR form.
  // A dialog left with Cancel changes nothing (the window does not call).
  void choose(size_t k, const Rgb& chosen) { texts_.at(k - 1) = textOfColour(chosen); }

  // "登録": the seven texts into WINCOLOR.cfg, then the client snapshot.
  SaveOutcome save();

 private:
  WorkbenchSettings& settings_;
  ConfigPaths& paths_;
  std::array<std::string, kUserColours> texts_;  // as stored (CP932, usually ASCII)
};

}  // namespace kumi::workbench
