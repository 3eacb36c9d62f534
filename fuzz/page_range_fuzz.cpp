// Page ranges as users type them and programs hand them on: the panel's
// range boxes and the print range dialog (through the command the print
// program is started with), the preview's go-to-page box, winpage.cfg's
// first and last page, and the print program's reading of its command line
// into the names of the pages to print.
//
// The input is lines: the range boxes' "from" and "to", the go-to-page
// answer, winpage.cfg's two names, then names of existing page metafiles.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheetpress/page_range.h"
#include "viewer/logic/output_panel.h"
#include "viewer/logic/page_names.h"
#include "viewer/logic/preview_controller.h"
#include "viewer/logic/print_range.h"

namespace {

using namespace kumi::viewer;

// Keeps the command instead of starting a program.
class Recorder final : public ProgramLauncher {
 public:
  std::vector<Command> started;
  bool start(const Command& command, std::string&) override {
    started.push_back(command);
    return true;
  }
};

class Surface final : public PreviewSurface {
 public:
  explicit Surface(std::string answer) : answer_(std::move(answer)) {}
  void setCaption(const std::string& c) override { sink += c.size(); }
  std::optional<SizeD> loadPage(const std::string& path, std::string&) override {
    sink += path.size();
    return SizeD{794, 1123};
  }
  std::optional<std::string> askPage(const std::string&, const std::string&) override { return answer_; }
  bool copyPage() override { return true; }
  void showPosition(const std::string& t) override { sink += t.size(); }
  void setPageMenusEnabled(bool) override {}
  void applyLayout(const PreviewLayout&, int) override {}
  size_t sink = 0;

 private:
  std::string answer_;
};

std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < 64) {
    const size_t eol = text.find('\n');
    lines.emplace_back(text.substr(0, eol));
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
  }
  lines.resize(std::max<size_t>(lines.size(), 5));
  return lines;
}

// The print program's side of a command the viewer started.
void press(const std::vector<std::string>& args, const std::vector<std::string>& existing) {
  namespace sp = kumi::sheetpress;
  const auto request = sp::parseRequest(args);
  if (!request) return;
  const sp::PageRange range = sp::pageNamesInRange(request->first, request->last, existing);
  const std::vector<bool> skipped(range.names.size(), true);
  volatile size_t sink = range.names.size() + sp::pageListText(range.names, skipped).size() +
                         static_cast<size_t>(sp::checkRange(request->first, request->last)) +
                         static_cast<size_t>(sp::isPageNumber(request->first));
  (void)sink;
}

void readings(const std::string& text) {
  const StrictReading strict = strictNumber(text);
  const double lead = leadingNumber(text);
  std::string out = formatPageName(lead) + padPageName(text) + fourCharField(text) +
                    decimalText(lead) + firstChars(text, 4) + lastChars(text, 4) +
                    pageMetafilePath("C:\\data\\", padPageName(text));
  if (strict.value) out += formatPageName(*strict.value);
  volatile size_t sink = out.size() + charCount(text) + static_cast<size_t>(roundHalfEven(lead) != 0);
  (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setenv("KUMI_MSGBOX_LOG", "/dev/null", 1);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = linesOf(text);
  const std::vector<std::string> existing(lines.begin() + 5, lines.end());
  for (const std::string& line : lines) readings(line);

  ViewerState state;
  state.dataDir = "C:\\data\\";
  state.programDir = "C:\\kumi\\";
  state.firstPage = fourCharField(lines[3]);
  state.lastPage = fourCharField(lines[4]);
  Recorder launcher;
  OutputPanel panel(state, launcher);
  for (bool direct : {true, false}) {
    for (bool all : {true, false}) {
      const auto result = panel.start({direct, all, lines[0], lines[1]});
      // The preview opens on what the panel decided: go to the typed page.
      if (result.openPreview) {
        Surface surface(lines[2]);
        PreviewController preview(state, surface, PreviewController::Screen{});
        if (preview.load({800, 600})) {
          preview.goToPage();
          preview.nextPage();
          preview.previousPage();
        }
      }
    }
  }
  PrintRangeForm dialog(state, launcher);
  PrintRangeFields fields = dialog.load(false);
  fields.from = lines[0];
  fields.to = lines[1];
  dialog.start(fields);

  for (const Command& c : launcher.started) press(c.args, existing);
  // The print program started from elsewhere: the words as given, and all
  // of them in one argument.
  press({lines[0], lines[1], "PR"}, existing);
  press({std::string(text)}, existing);
  return 0;
}
