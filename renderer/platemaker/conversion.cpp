#include "renderer/platemaker/conversion.h"

#include <fstream>

#include "platform/base/cp932.h"
#include "platform/base/file_message.h"
#include "platform/base/message_box.h"
#include "platform/base/paths.h"
#include "platform/base/replacement_file.h"
#include "renderer/platemaker/follow_up.h"
#include "renderer/platemaker/record_loop.h"
#include "renderer/platemaker/reference_printer.h"
#include "renderer/platemaker/run_mode.h"
#include "renderer/settings/page_range_file.h"
#include "renderer/settings/settings_names.h"

namespace kumi::renderer {
namespace {

using Status = ConversionResult::Status;

constexpr const char* kSpooling = "スプーリング中です。..";
constexpr const char* kFinished = "出力変換終了しました。";

std::string shown(std::string_view cp932) { return platform::cp932ToUtf8Lossy(cp932); }

// Captioned with the path as the settings spell it, and naming below the
// absolute path that was looked at.
Status missing(const std::string& storedPath) {
  platform::fileMessage(platform::kPathNotFound, shown(storedPath),
                        settings::openablePath(storedPath));
  return Status::MissingFile;
}

// Temporaries that runs killed half-way left beside the page metafiles and
// beside winpage.cfg. Only names of the two kinds this program writes.
void removeLeftovers(const settings::RenderSettings& settings) {
  platform::removeStaleReplacements(settings::openablePath(settings.dataDir),
                                    [](std::string_view name) { return isPageMetafileName(name); });
  platform::removeStaleReplacements(
      settings::openablePath(settings.programDir), [](std::string_view name) {
        return platform::sameIgnoringAsciiCase(name, settings::kWinpage);
      });
}

}  // namespace

int ConversionResult::exitStatus() const {
  return status == Status::MissingFile || status == Status::Damaged ||
                 status == Status::PageNotWritten
             ? 1
             : 0;
}

ConversionResult convert(char runMode, RecordHandlers& handlers, StatusSink& status) {
  ConversionResult result;
  const auto printer = openReferencePrinter();
  if (!printer) {
    result.status = Status::PrinterError;
    return result;
  }
  const PageGeometry& geometry = printer->geometry;
  settings::RenderSettings& settings = result.settings;
  if (!settings::loadRenderSettings(geometry.mode, settings).ok) {
    result.status = Status::MissingFile;
    return result;
  }

  removeLeftovers(settings);

  const std::string skPath = settings.dataDir + "sk.dat";
  // A folder would read as empty and pass for a run without records, which
  // overwrites the last page range; a pipe would wait for ever.
  std::ifstream sk;
  if (!platform::openRegularFile(sk, settings::openablePath(skPath))) {
    result.status = missing(skPath);
    return result;
  }
  const std::string rangePath = settings.programDir + std::string(settings::kWinpage);
  settings::PageRangeWriter range;
  if (!range.create(settings::settingsFilePath(settings.programDir, settings::kWinpage))) {
    result.status = missing(rangePath);
    return result;
  }

  const RecordLoopResult loop =
      runRecordLoop(sk, geometry, runMode, settings, handlers, status, pageMetafilesOnDisk());
  result.pageCount = loop.pageCount;
  result.firstPage = loop.firstPage;
  result.lastOpenedPage = loop.lastOpenedPage;
  // One flush of DataDir for all the pages renamed into it, before the range
  // names them: a flush per page would cost as much again as the pages.
  const bool pagesKept =
      loop.pageCount == 0 || platform::flushFolder(settings::openablePath(settings.dataDir));
  // The loop has said which page; nothing after it may claim success. The
  // range stays as the last complete run left it, nothing is printed, and a
  // batch run's mask-pair images stay for the run that follows.
  if (loop.pageWriteFailed) {
    result.status = Status::PageNotWritten;
    return result;
  }
  if (!pagesKept) {
    missing(settings.dataDir);
    result.status = Status::PageNotWritten;
    return result;
  }
  if (loop.skDamaged()) result.status = Status::Damaged;

  // The range is in place before anything is started that may read it.
  if (loop.pageCount > 0) range.setFirst(loop.firstPage);
  if (!range.finish(loop.lastRead)) result.status = missing(rangePath);
  // Damaged records were left out: the pages are not what the run asked for.
  const bool damaged = loop.skDamaged();
  if (!damaged && settings.directPrint == '1') {
    status.show(kSpooling);
    runPrintProgram(settings.programDir, result.firstPage, result.lastOpenedPage);
  }
  if (!damaged && runMode != kBatchMode) status.show(kFinished);
  handlers.runEnded(runMode);
  return result;
}

}  // namespace kumi::renderer
