/*
 * Converts between BBGGRR texts and colours, and backs the colour editor's seven user colours.
 * open copies the stored texts of WINCOLOR.cfg into the editor's own texts, choose replaces one
 * text with the BBGGRR form of a picked colour, and save writes the texts to the file, then to the
 * store, then to the client snapshot.
 */
#include "workbench/logic/colour_editor.h"

#include <cstdio>

#include "workbench/logic/client_snapshot.h"

namespace kumi::workbench {

const std::array<ColourRow, kFixedColours + kUserColours>& colourRows() {
  // The table is built on the first call and returned by reference; the nine fixed rows carry a
  // colour and no button, and the seven user rows carry a button and a default colour.
  static const std::array<ColourRow, kFixedColours + kUserColours> rows{{
      {"（１）", "（１）", "Picture6", "黒", {0, 0, 0}, ""},
      {"（２）", "（２）", "Picture7", "青", {0, 0, 255}, ""},
      {"（３）", "（３）", "Picture8", "緑", {0, 255, 0}, ""},
      {"（４）", "（４）", "Picture9", "シアン", {0, 255, 255}, ""},
      {"（５）", "（５）", "Picture10", "赤", {255, 0, 0}, ""},
      {"（６）", "（６）", "Picture11", "マゼンタ", {255, 0, 255}, ""},
      {"（７）", "（７）", "Picture12", "黄色", {255, 255, 0}, ""},
      {"（８）", "（８）", "Picture13", "白", {255, 255, 255}, ""},
      {"（９）", "（９）", "Picture14", "灰色", {192, 192, 192}, ""},
      {"（Ａ）", "（１０）", "Picture1", "", {}, "Command1"},
      {"（Ｂ）", "（１１）", "Picture2", "", {}, "Command2"},
      {"（Ｃ）", "（１２）", "Picture3", "", {}, "Command3"},
      {"（Ｄ）", "（１３）", "Picture4", "", {}, "Command4"},
      {"（Ｅ）", "（１４）", "Picture5", "", {}, "Command5"},
      {"（Ｆ）", "（１５）", "Picture15", "", {}, "Command8"},
      {"（Ｇ）", "（１６）", "Picture16", "", {}, "Command9"},
  }};
  return rows;
}

int irochg2(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // The '\0' that colourOfText reads for a missing position also lands here and counts 0, so a
  // malformed text gives a darker colour rather than an error.
  return 0;
}

int irochg1(char c) { return irochg2(c) * 16; }

Rgb colourOfText(std::string_view text) {
  // A position past the end reads as '\0', so a short text like "FF" gives blue 255 and green and
  // red 0.
  auto at = [&](size_t i) { return i < text.size() ? text[i] : '\0'; };
  auto pair = [&](size_t i) { return static_cast<uint8_t>(irochg1(at(i)) + irochg2(at(i + 1))); };
  return Rgb{pair(4), pair(2), pair(0)};
}

std::string textOfColour(const Rgb& c) {
  char text[8];
  // Example: red 255, green 128, blue 0 gives "0080FF"; each channel is at most two digits, so the
  // six characters and the terminator fit in 8.
  std::snprintf(text, sizeof text, "%02X%02X%02X", c.blue, c.green, c.red);
  return text;
}

Status ColourEditor::open() {
  if (Status s = loadUserColors(paths_, settings_); !s) return s;
  texts_ = settings_.userColors;
  return {};
}

SaveOutcome ColourEditor::save() {
  // The store takes the texts only after the file is written, so a failed write leaves the store
  // matching the file; the snapshot comes last so it reflects the new colours.
  if (Status s = saveUserColors(paths_, texts_); !s) return SaveOutcome::failed(s.error);
  settings_.userColors = texts_;
  if (Status s = SaveClientSnapshot(settings_, paths_); !s) return SaveOutcome::failed(s.error);
  return {};
}

}  // namespace kumi::workbench
