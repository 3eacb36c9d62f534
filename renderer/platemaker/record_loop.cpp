/*
 * Drives the conversion of sk.dat: RecordReader cuts the stream into fixed-size records, each is
 * normalised and margin-shifted, and PageRun keeps one page metafile open per run of records with
 * the same page name, handing every record to the drawing parts through dispatchRecord.
 * DamageReports shows one box per problem, captioned with sk.dat's path. The loop ends at the end
 * of the stream, at a page that cannot be made or written, at the kMaxDamagedRecords-th damaged
 * record, or when a page reaches its PageLimits; in every case the open page is closed last.
 */
#include "renderer/platemaker/record_loop.h"

#include "platform/base/cp932.h"
#include "platform/base/file_message.h"
#include "platform/base/message_box.h"
#include "renderer/platemaker/page_name.h"
#include "renderer/settings/settings_names.h"

namespace kumi::renderer {
namespace {

constexpr std::string_view kPageDescription = "kumidesk 組版ページ";
constexpr std::string_view kPageExtension = ".emf";

// sk.dat record by record, counting as it goes, so that a report can say
// which record it is about.
class RecordReader {
 public:
  explicit RecordReader(std::istream& in) : in_(in) {}

  // The next whole record; false at the end of the file. A partial record
  // there is kept in partialBytes().
  bool next(pagefile::RecordBytes& r) {
    // A short read at the end leaves gcount below the record size; the bytes read so far are
    // counted in partial_ and the record is never handed out.
    in_.read(reinterpret_cast<char*>(r.data()), static_cast<std::streamsize>(r.size()));
    const auto got = static_cast<size_t>(in_.gcount());
    if (got != r.size()) {
      partial_ = got;
      return false;
    }
    ++number_;
    return true;
  }
  // 1-based, as a person counts.
  uint64_t number() const { return number_; }
  // Record 2 starts at byte 25, as the damage report names it; only meaningful after next() has
  // returned true at least once.
  uint64_t offset() const { return (number_ - 1) * pagefile::kRecordSize; }
  size_t partialBytes() const { return partial_; }

 private:
  std::istream& in_;
  uint64_t number_ = 0;
  size_t partial_ = 0;
};

// "512 メガバイト" for whole megabytes, else the bytes.
std::string sizeText(size_t bytes) {
  // 512 << 20 gives "512 メガバイト"; a bound of 2500 is not a multiple of 1 MB and stays "2500 バイト".
  constexpr size_t kMB = size_t{1} << 20;
  return bytes % kMB == 0 ? std::to_string(bytes / kMB) + " メガバイト"
                          : std::to_string(bytes) + " バイト";
}

// The boxes about sk.dat itself, captioned with its path.
class DamageReports {
 public:
  explicit DamageReports(const settings::RenderSettings& settings)
      : caption_(platform::cp932ToUtf8Lossy(settings.dataDir + "sk.dat")) {}

  void badPageName(uint64_t number, uint64_t offset) const {
    show(std::to_string(number) + " 番目のレコード（" + std::to_string(offset) +
         " バイト目から）のページ名が正しくありません。このレコードは描きません。");
  }
  void tooManyDamaged() const {
    show("壊れたレコードが " + std::to_string(kMaxDamagedRecords) +
         " 件あったため、変換を中止しました。それまでのページは残します。");
  }
  void tooManyRecords(std::string_view page, size_t records) const {
    show(std::string(page) + " ページのレコードが " + std::to_string(records) +
         " 件を超えたため、このページをそこまでで閉じ、変換を中止しました。");
  }
  void tooManyBytes(std::string_view page, size_t bytes) const {
    show(std::string(page) + " ページのデータが " + sizeText(bytes) +
         "を超えたため、このページをそこまでで閉じ、変換を中止しました。");
  }
  void partialRecord(size_t bytes) const {
    show("最後のレコードが途中で切れています（" + std::to_string(bytes) + " / " +
         std::to_string(pagefile::kRecordSize) + " バイト）。このレコードは描きません。");
  }

 private:
  void show(const std::string& text) const { platform::messageBox(text, caption_); }
  std::string caption_;
};

// The open page: its name, its metafile and the context the drawing parts get.
class PageRun {
 public:
  PageRun(const PageGeometry& geometry, char runMode, const settings::RenderSettings& settings,
          RecordHandlers& handlers, StatusSink& status, const PageFactory& pages,
          RecordLoopResult& result)
      : geometry_(geometry), runMode_(runMode), settings_(settings), handlers_(handlers),
        status_(status), pages_(pages), result_(result) {}
  // Closing here means a page left open by an early return still gets pageClosing and its final
  // name.
  ~PageRun() { close(); }

  bool isOpen() const { return open_; }
  const std::string& current() const { return current_; }
  // The size the open page has reached in memory, checked against PageLimits::bytes; 0 when no
  // writer exists.
  size_t bytes() const { return writer_ ? writer_->recordedBytes() : 0; }

  // A page that could not be made ends the run: nothing more is opened.
  bool failed() const { return failed_; }

  // Once a page has failed nothing opens again, so the failed page stays the last one opened.
  void open(const std::string& name) {
    if (failed_) return;
    open_ = true;
    current_ = name;
    // The name and the count are taken before the writer is made, so a page that cannot be made is
    // still counted and still named as the last opened.
    result_.lastOpenedPage = name;
    status_.show(pageStartText(name));
    ++result_.pageCount;
    path_ = settings_.dataDir + name + std::string(kPageExtension);
    // The factory may return nullptr; then the page is reported and no handler hears of it.
    writer_ = pages_(settings::openablePath(path_), geometry_, nullptr);
    if (!writer_) {
      pageFailed();
      return;
    }
    // Handlers forget their per-page caches before anything is drawn; the map mode, transparent
    // background and white sheet follow so every record draws onto a white page in the page's
    // units.
    handlers_.pageOpened(context());
    writer_->setMapMode(geometry_.mapMode());
    writer_->setBkMode(platform::BkMode::Transparent);
    paintSheetWhite();
  }

  void draw(const pagefile::RecordBytes& r) {
    if (writer_) dispatchRecord(handlers_, r, context());
  }

  // The page's file takes its final name here, and only when it is whole.
  void close() {
    // Held-back characters must reach the metafile before it is written, so pageClosing comes
    // before close.
    if (writer_) handlers_.pageClosing(context());
    // close() returning false means the file could not take its final name; the run ends as for a
    // page that could not be made.
    if (writer_ && !writer_->close()) pageFailed();
    writer_.reset();
    open_ = false;
  }

 private:
  // Dereferences writer_, so it is called only while a writer exists (open after creation, draw
  // and close check it).
  DrawingContext context() const { return {*writer_, geometry_, runMode_, settings_}; }

  void paintSheetWhite() {
    using platform::StockObject;
    // The white brush with the null pen fills the whole sheet without an outline; the previous
    // objects are selected back so drawing parts start from the context's own selection.
    const auto oldBrush = writer_->selectObject(platform::stockObject(StockObject::WhiteBrush));
    const auto oldPen = writer_->selectObject(platform::stockObject(StockObject::NullPen));
    writer_->rectangle(geometry_.logicalSheet());
    writer_->selectObject(oldPen);
    writer_->selectObject(oldBrush);
  }

  void pageFailed() {
    failed_ = true;
    // Resetting the writer drops everything drawn on this page; the file at the final name keeps
    // whatever it held before.
    writer_.reset();  // whatever was drawn goes with it; the old file stays
    result_.pageWriteFailed = true;
    platform::fileMessage(platform::kPathNotFound, platform::cp932ToUtf8Lossy(path_),
                          settings::openablePath(path_));
  }

  const PageGeometry& geometry_;
  const char runMode_;
  const settings::RenderSettings& settings_;
  RecordHandlers& handlers_;
  StatusSink& status_;
  const PageFactory& pages_;
  RecordLoopResult& result_;
  bool open_ = false;
  bool failed_ = false;
  std::string current_;
  std::string path_;
  std::unique_ptr<platform::EmfWriter> writer_;
};

}  // namespace

// Each page is written in place; the caller flushes the data folder once after the loop.
PageFactory pageMetafilesOnDisk() {
  return [](const std::string& path, const PageGeometry& geometry, std::string* error) {
    return platform::EmfWriter::create(path, geometry.reference, geometry.frame(),
                                       kPageDescription, error, platform::FolderFlush::ByCaller);
  };
}

// The lambda keeps a reference to batch, so batch must outlive the factory and every page it
// makes.
PageFactory pageMetafilesOnDisk(platform::ReplacementBatch& batch) {
  return [&batch](const std::string& path, const PageGeometry& geometry, std::string* error) {
    return platform::EmfWriter::create(path, geometry.reference, geometry.frame(),
                                       kPageDescription, error, platform::FolderFlush::ByCaller,
                                       &batch);
  };
}

bool isPageMetafileName(std::string_view fileName) {
  // ".emf" on its own is no page name: the name must be longer than the extension.
  return fileName.size() > kPageExtension.size() && fileName.ends_with(kPageExtension);
}

std::string pageStartText(std::string_view pageName) {
  return platform::cp932ToUtf8Lossy(pageName) + " ページ処理開始";
}

RecordLoopResult runRecordLoop(std::istream& sk, const PageGeometry& geometry, char runMode,
                               const settings::RenderSettings& settings, RecordHandlers& handlers,
                               StatusSink& status, const PageFactory& pages,
                               const PageLimits& limits) {
  RecordLoopResult result;
  PageRun page(geometry, runMode, settings, handlers, status, pages, result);
  RecordReader reader(sk);
  const DamageReports reports(settings);
  size_t onPage = 0;  // records handed to the open page
  // page.failed() is tested before reading, so no record is read after a page fails.
  for (pagefile::RecordBytes r; !page.failed() && reader.next(r);) {
    if (!normalisePageName(r)) {
      reports.badPageName(reader.number(), reader.offset());
      // The report for the tenth damaged record is still shown, then the loop stops without
      // reading further.
      if (++result.damagedRecords == kMaxDamagedRecords) {
        reports.tooManyDamaged();
        result.stoppedOnDamage = true;
        break;
      }
      continue;
    }
    applyMarginShift(r, geometry.shiftX(), geometry.shiftY());
    // The page name is read after normalising, so "7\0\0\0" already reads "0007" here.
    const std::string name(r.begin(), r.begin() + 4);
    // The first valid record opens the first page and records it as firstPage; damaged records
    // before it leave firstPage empty.
    if (!page.isOpen()) {
      result.firstPage = name;
      page.open(name);
      onPage = 0;
    } else if (name != page.current()) {
      page.close();
      page.open(name);
      onPage = 0;
    } else if (onPage >= limits.records || page.bytes() >= limits.bytes) {
      // No real page comes near: the page is written as far as it got, and
      // a file that makes such pages is not read further.
      if (onPage >= limits.records) {
        reports.tooManyRecords(name, limits.records);
      } else {
        reports.tooManyBytes(name, limits.bytes);
      }
      result.stoppedOnDamage = true;
      break;
    }
    result.lastRead = name;
    page.draw(r);
    ++onPage;
  }
  // After a break the reader has not reached the end, so partialBytes is 0 and no partial record
  // is reported.
  if (reader.partialBytes() > 0) {
    result.partialRecordBytes = reader.partialBytes();
    reports.partialRecord(reader.partialBytes());
  }
  // Closes the last page whether the loop ended normally or by a break; a second close from the
  // destructor finds no writer.
  page.close();
  return result;
}

}  // namespace kumi::renderer
