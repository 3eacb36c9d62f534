#pragma once
// One run of platemaker: the reference printer, the settings, and the loop
// that turns the records of sk.dat into one page metafile per page.
//
// The pages are made by the record loop (record_loop.h). winpage.cfg names
// the first page and the last; it replaces the previous file only once the
// run is complete. With DirectPrint '1' the print program runs over the
// range before the run ends, and is waited for. A page metafile that cannot
// be made ends the run there: the range stays as it was, nothing is printed
// and nothing follows. Temporaries left by runs killed half-way go first.
#include <string>

#include "renderer/platemaker/record_handlers.h"
#include "renderer/platemaker/status_sink.h"
#include "renderer/settings/render_settings.h"

namespace kumi::renderer {

struct ConversionResult {
  enum class Status {
    Converted,     // the records were read to the end
    PrinterError,  // no reference printer: nothing converted, no follow-up
    MissingFile,   // a settings file, sk.dat or winpage.cfg: exit status 1
    // sk.dat held damage, reported as it was met: the pages drawn are kept
    // and named in winpage.cfg, nothing is printed or offered; exit status 1.
    Damaged,
    PageNotWritten,  // a page metafile could not be made: the run stopped there, status 1
  };
  Status status = Status::Converted;
  int pageCount = 0;           // page openings in this run
  std::string firstPage;       // of the first record ("" without records)
  std::string lastOpenedPage;  // of the page open at the end
  settings::RenderSettings settings;

  // 1 when a needed file could not be opened, sk.dat was damaged or a page
  // could not be written.
  int exitStatus() const;
};

// Runs the conversion; the status texts go to `status`, the records to
// `handlers`. The current directory holds the settings files.
ConversionResult convert(char runMode, RecordHandlers& handlers, StatusSink& status);

}  // namespace kumi::renderer
