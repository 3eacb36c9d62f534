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

  platform::ReplacementBatch pages;
  const RecordLoopResult loop =
      runRecordLoop(sk, geometry, runMode, settings, handlers, status, pageMetafilesOnDisk(pages));
  result.pageCount = loop.pageCount;
  result.firstPage = loop.firstPage;
  result.lastOpenedPage = loop.lastOpenedPage;
  // The pages take their names together after one flush of the disk and
  // before the range names them: a flush per page took most of the run.
  // A run that stops on a page keeps the pages before it, as it always has.
  const bool pagesKept = pages.commit(settings::openablePath(settings.dataDir));
  if (!pagesKept && !pages.failedLabel().empty() && !loop.pageWriteFailed) {
    // A page that could not take its name ends the run there, as one that
    // could not be written does: the pages after it stay as they were.
    const std::string& page = pages.failedLabel();
    platform::fileMessage(platform::kPathNotFound, shown(page), settings::openablePath(page));
    result.status = Status::PageNotWritten;
    return result;
  }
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
