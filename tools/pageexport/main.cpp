// pageexport: page metafiles to PNG images, without a window.
#include <QGuiApplication>
#include <cstdio>

#include "platform/base/command_line.h"
#include "platform/qt/qt_application.h"
#include "tools/pageexport/page_export.h"

namespace {

// --dpi and --out are the two options whose value parseExportArgs reads from the next argument.
constexpr kumi::platform::ProgramOption kOptions[] = {
    {"--dpi", true}, {"--out", true}, {"--antialias"}};
const kumi::platform::ProgramUsage kUsage{"pageexport", kumi::tools::kExportUsage, kOptions};

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = kumi::platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  // No display is needed; a caller may still choose a platform.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program name is left out, so parseExportArgs sees only options and files.
  std::vector<std::string> args(argv + 1, argv + argc);
  kumi::tools::ExportOptions options;
  std::string message;
  if (!kumi::tools::parseExportArgs(args, options, message)) {
    return kumi::platform::usageError(kUsage, message);
  }
  kumi::platform::prepareRuntimeFolder();
  QGuiApplication app(argc, argv);
  // A failed file sets the status to 1 but does not stop the loop. Each success prints the same
  // PNG path that exportPage wrote.
  int status = 0;
  for (const std::string& input : options.inputs) {
    std::string error;
    if (kumi::tools::exportPage(input, options, error)) {
      std::printf("%s\n", kumi::tools::pngPathFor(input, options.outDir).c_str());
    } else {
      std::fprintf(stderr, "pageexport: %s\n", error.c_str());
      status = 1;
    }
  }
  return status;
}
