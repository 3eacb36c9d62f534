#pragma once
// The record loop: sk.dat's records, one page metafile per run of records of
// a page, each record handed to its drawing part.
//
// Every record is normalised (page name) and moved onto the printable origin
// before anything looks at it. A page opens when its name starts a run of
// consecutive records and closes at the next name or the end of the file; a
// name that comes back after another page opens (and so overwrites) its file
// again. Each page's file is written beside its final name and takes that
// name only when it is whole. A page whose file cannot be created or written
// is reported once, with "パスが見つかりません。" and the page's path, and ends
// the loop: its file keeps what it held before, the pages closed before it
// stay.
//
// sk.dat comes from outside and may be anything. A record whose page name is
// not a page name is damage: it is reported with its number and not drawn,
// and the loop gives up on sk.dat at the kMaxDamagedRecords-th. A page that
// reaches its bound (PageLimits) ends the loop too, written as far as it
// got; a partial record at the end of the file is reported. Every such
// report is a box captioned with sk.dat's path.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>

#include "platform/emf/emf_writer.h"
#include "renderer/platemaker/record_handlers.h"
#include "renderer/platemaker/status_sink.h"

namespace kumi::renderer {

// Makes the metafile of one page: a file at `openablePath` in a run; tests
// and the fuzz target keep pages in memory. nullptr (with a reason) when the
// page cannot be made.
using PageFactory = std::function<std::unique_ptr<platform::EmfWriter>(
    const std::string& openablePath, const PageGeometry& geometry, std::string* error)>;

// Page metafiles on disk, described as kumi's typeset pages. Each is on disk
// when it takes its name; the caller flushes their folder once after the
// loop (platform::flushFolder), so that all of them stay after a crash.
PageFactory pageMetafilesOnDisk();
// The same, handed to `batch` as each page is closed: the caller commits
// the batch after the loop, which puts every page in place at once after
// one flush of the disk instead of one per page.
PageFactory pageMetafilesOnDisk(platform::ReplacementBatch& batch);

// Random bytes damage nearly every record, and the engine damages none: ten
// boxes show the user that the file is broken, with the first record numbers
// to look at, and then the run stops instead of asking for a box a record.
inline constexpr int kMaxDamagedRecords = 10;

// What one page metafile may receive. Each record grows the page in memory
// until it is written: by 100 to 300 bytes for characters and rules, by a
// whole bitmap for an image.
//
// A real page holds a few thousand records and the densest the engine makes
// (a directory set small) about 20,000: 200,000 keeps a page of characters
// and rules under about 60 MB.
inline constexpr size_t kMaxRecordsPerPage = 200'000;
// Pictures make pages large without many records: a full A4 colour bitmap
// at 600 dpi is about 100 MB. 512 MB allows five of them, and keeps the
// page far below the 4 GB a metafile can count.
inline constexpr size_t kMaxPageBytes = size_t{512} << 20;

struct PageLimits {
  size_t records = kMaxRecordsPerPage;
  size_t bytes = kMaxPageBytes;  // checked before each record: one may cross it
};

struct RecordLoopResult {
  int pageCount = 0;             // page openings
  std::string firstPage;         // the page of the first record ("" without records)
  std::string lastOpenedPage;    // the page open at the end
  std::string lastRead;          // the page of the last record read
  bool pageWriteFailed = false;  // a page metafile could not be made: the loop stopped there
  int damagedRecords = 0;        // records skipped for their page name
  bool stoppedOnDamage = false;  // the loop gave up before the end of sk.dat
  size_t partialRecordBytes = 0;  // the bytes of a record cut off at the end
  // Something was reported about sk.dat and not everything in it was drawn.
  bool skDamaged() const { return damagedRecords > 0 || stoppedOnDamage || partialRecordBytes > 0; }
};

// Reads 25-byte records from `sk` until fewer come or the damage is too
// much. Page metafiles are named settings.dataDir + page name + ".emf"; the
// reports about sk.dat are captioned settings.dataDir + "sk.dat".
RecordLoopResult runRecordLoop(std::istream& sk, const PageGeometry& geometry, char runMode,
                               const settings::RenderSettings& settings, RecordHandlers& handlers,
                               StatusSink& status, const PageFactory& pages,
                               const PageLimits& limits = {});

// Whether a file name in DataDir is that of a page metafile (its extension).
bool isPageMetafileName(std::string_view fileName);

// The status line while page `pageName` is being drawn.
std::string pageStartText(std::string_view pageName);

}  // namespace kumi::renderer
