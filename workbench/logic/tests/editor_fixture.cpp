/*
 * Builds the scratch folders that the editor tests run in. The constructor makes programs, data
 * and client directories named after the test and enters the programs one. writeSettings fills
 * that folder with the five settings files in CR LF lines, and linesOf and sjis help compare the
 * bytes the editors write.
 */
#include "workbench/logic/tests/editor_fixture.h"

#include <gtest/gtest.h>

#include "platform/base/cp932.h"

namespace kumi::workbench::testing {

EditorFolder::EditorFolder(const std::string& name)
    : programs_("wb_" + name + "_prog"), data_("wb_" + name + "_data"), client_("wb_" + name + "_client"),
      here_(programs_.path()) {}

void EditorFolder::writeSettings() const {
  // WINPRM.cfg keys run in the order 3,4,5,1,2,7,6,8. Key 3 points at the data folder, 4 at the
  // client program and 2 at the programs folder, so whatever is resolved from them lands in the
  // scratch directories.
  programs_.write("WINPRM.cfg", "3,\"" + data_.stored() + "\"\r\n4,\"" + clientProgram() +
                                    "\"\r\n5,\"img\"\r\n1,\"view\"\r\n2,\"" + programs_.stored() +
                                    "\"\r\n7,\"edit\"\r\n6,\"dev\"\r\n8,\"sheet\"\r\n");
  programs_.write("WINCTL.cfg", "\"0\"\r\n");
  std::string fonts, kei, colours;
  for (int i = 1; i <= 9; ++i) fonts += "\"F" + std::to_string(i) + "\",\"" + sjis("明朝体") + std::to_string(i) + "\"\r\n";
  for (int i = 1; i <= 8; ++i) kei += "\"" + std::to_string(i) + "\"\r\n";
  kei += "\"15\"\r\n";
  for (int i = 0; i < 7; ++i) colours += "\"000000\"\r\n";
  programs_.write("WINFONT.cfg", fonts);
  programs_.write("WINKEI.cfg", kei);
  programs_.write("WINCOLOR.cfg", colours);
}

ConfigPaths EditorFolder::resolved() const {
  ConfigPaths paths;
  // EXPECT rather than ASSERT: a failed resolution is recorded, but the paths are still returned.
  EXPECT_TRUE(ResolveConfigPaths(paths));
  return paths;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Splits only on CR LF pairs; a trailing fragment with no break is left out and flagged by the
  // check after the loop.
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
  return lines;
}

// Calls value() on the conversion, so each test string must have a CP932 form.
std::string sjis(const std::string& utf8) { return platform::utf8ToCp932(utf8).value(); }

}  // namespace kumi::workbench::testing
