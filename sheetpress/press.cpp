#include "sheetpress/press.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <span>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/cp932.h"
#include "platform/base/file_message.h"
#include "platform/base/message_box.h"
#include "platform/base/paths.h"
#include "platform/pdf/pdf_document.h"
#include "platform/player/font_book.h"
#include "platform/player/player.h"
#include "platform/printer/printer.h"
#include "renderer/settings/page_name_check.h"
#include "renderer/settings/page_name_messages.h"
#include "renderer/settings/render_settings.h"
#include "renderer/settings/settings_names.h"

namespace kumi::sheetpress {
namespace {

constexpr const char* kCaption = "sheetpress";
// The virtual printer's resolution: the PDF's device pixels are its dots.
constexpr int kPdfDpi = 600;
// Page metafiles are a few megabytes at most; anything far larger is refused
// before it is read.
constexpr std::uintmax_t kMaxPageBytes = 512u << 20;

struct PageMetafile {
  std::string path;  // as the file system opens it
  std::string name;  // the file's name, as the user knows it ("0002.emf")
};

enum class ReadResult { Ok, Missing, Unreadable };

ReadResult readPage(const std::string& path, std::vector<uint8_t>& bytes) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return ReadResult::Missing;
  // Only a plain file is read: a pipe or a device would never end.
  if (!std::filesystem::is_regular_file(path, ec)) return ReadResult::Unreadable;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxPageBytes) return ReadResult::Unreadable;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadResult::Unreadable;
  // One read of the size the file had; a file that grew meanwhile is cut
  // there, one that shrank is read to its end.
  bytes.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return in.bad() ? ReadResult::Unreadable : ReadResult::Ok;
}

// One message for the pages of one kind that were skipped: the system's
// text, the pages, and the folder they were looked for in.
void reportSkipped(std::string_view text, const std::vector<PageMetafile>& pages,
                   const std::vector<bool>& skipped) {
  if (std::find(skipped.begin(), skipped.end(), true) == skipped.end()) return;
  std::vector<std::string> names;
  std::string folder;
  for (size_t i = 0; i < pages.size(); ++i) {
    names.push_back(pages[i].name);
    if (skipped[i] && folder.empty()) folder = platform::directoryOf(pages[i].path);
  }
  const std::string list = pageListText(names, skipped);
  platform::fileMessage(std::string(text) + "\n" + list, kCaption, folder.empty() ? "./" : folder);
}

std::vector<std::string> pageMetafileStems(const std::string& dir) {
  std::vector<std::string> stems;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() < 5) continue;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".emf") stems.push_back(name.substr(0, name.size() - 4));
  }
  return stems;
}

// Where the pages go: a paged device of the toolkit (a printer, or a PDF
// writer a caller hands in), or our own PDF file.
class Target {
 public:
  virtual ~Target() = default;
  // Starts the next page at `size`; false when the device cannot be opened.
  virtual bool beginPage(const QPageSize& size) = 0;
  virtual void paint(std::span<const uint8_t> emf) = 0;
  // Ends the job; false when what was printed did not reach the device.
  virtual bool finish() = 0;
};

class PaintedTarget final : public Target {
 public:
  explicit PaintedTarget(QPagedPaintDevice& device) : device_(device) {}
  bool beginPage(const QPageSize& size) override {
    device_.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
    return painter_.isActive() ? device_.newPage() : painter_.begin(&device_);
  }
  void paint(std::span<const uint8_t> emf) override {
    platform::player::paintEmf(painter_, emf, QRectF(0, 0, device_.width(), device_.height()));
  }
  bool finish() override { return !painter_.isActive() || painter_.end(); }

 private:
  QPagedPaintDevice& device_;
  QPainter painter_;
};

// The virtual printer's PDF, written by our own writer: a page goes to the
// file as soon as it is drawn, so a document of any length takes the memory
// of one page, and its compression runs beside the drawing of the next.
class PdfTarget final : public Target {
 public:
  PdfTarget(std::string file, platform::pdf::PdfDocument::Info info)
      : file_(std::move(file)), info_(std::move(info)) {}
  bool beginPage(const QPageSize& size) override {
    if (!open_ && !(open_ = doc_.open(file_, info_))) return false;
    // Whole points and whole dots, as the toolkit's paged devices take them.
    const QSize points = size.sizePoints();
    heightPt_ = points.height();
    width_ = std::round(points.width() * kPdfDpi / 72.0);
    height_ = std::round(points.height() * kPdfDpi / 72.0);
    doc_.beginPage(points.width(), points.height());
    return true;
  }
  void paint(std::span<const uint8_t> emf) override {
    platform::player::playEmfOnPdfPage(doc_, emf, kPdfDpi, heightPt_, QRectF(0, 0, width_, height_));
    doc_.endPage();
  }
  bool finish() override { return !open_ || doc_.finish(); }

 private:
  std::string file_;
  platform::pdf::PdfDocument::Info info_;
  platform::pdf::PdfDocument doc_;
  bool open_ = false;
  double heightPt_ = 0, width_ = 0, height_ = 0;
};

// The device as the user knows it, and the PDF's openable path (empty for
// a printer), for the messages.
struct DeviceNames {
  std::string caption;
  std::string file;
};

void reportDevice(const DeviceNames& names, const char* text) {
  if (names.file.empty()) {
    platform::messageBox(text, names.caption);
  } else {
    platform::fileMessage(text, names.caption, names.file);
  }
}

PressResult press(Target& target, const DeviceNames& names, const std::vector<PageMetafile>& pages,
                  QPageSize::SizeMatchPolicy match) {
  PressResult result;
  std::vector<bool> missing(pages.size()), unreadable(pages.size());
  bool started = false;
  for (size_t i = 0; i < pages.size(); ++i) {
    std::vector<uint8_t> bytes;
    const ReadResult read = readPage(pages[i].path, bytes);
    const auto size = read == ReadResult::Ok ? platform::player::emfSizeMm(bytes) : std::nullopt;
    if (!size) {
      (read == ReadResult::Missing ? missing : unreadable)[i] = true;
      ++(read == ReadResult::Missing ? result.missing : result.unreadable);
      continue;
    }
    // Without the faces the pages were set in, a print would lose its text:
    // no job is started (the user has been told which font is missing).
    if (!started && !platform::player::pageFontsPresent()) {
      result.fontsMissing = true;
      break;
    }
    if (!target.beginPage(QPageSize(*size, QPageSize::Millimeter, QString(), match))) {
      result.deviceFailed = true;
      reportDevice(names, "出力先を開けません。");
      break;
    }
    started = true;
    target.paint(bytes);
    ++result.printed;
  }
  if (!target.finish() && !result.deviceFailed) {
    // A file cut short is no print: nothing counts as printed.
    result.deviceFailed = true;
    result.printed = 0;
    reportDevice(names, "出力先に書き込めません。");
  }
  reportSkipped(platform::kPathNotFound, pages, missing);
  reportSkipped("ページファイルを読めません。", pages, unreadable);
  return result;
}

PressResult pressToPdf(const std::string& file, const std::vector<PageMetafile>& pages,
                       const std::string& caption, const std::string& title) {
  PdfTarget target(file, {title, "sheetpress"});
  return press(target, {caption, file}, pages, QPageSize::ExactMatch);
}

}  // namespace

PressResult pressPages(QPagedPaintDevice& device, const std::vector<std::string>& pagePaths,
                       const std::string& deviceCaption) {
  std::vector<PageMetafile> pages;
  for (const std::string& p : pagePaths) pages.push_back({p, platform::fileNameOf(p)});
  PaintedTarget target(device);
  return press(target, {deviceCaption, {}}, pages, QPageSize::ExactMatch);
}

PressResult pressPdf(const std::string& pdfPath, const std::vector<std::string>& pagePaths,
                     const std::string& deviceCaption, const std::string& title) {
  std::vector<PageMetafile> pages;
  for (const std::string& p : pagePaths) pages.push_back({p, platform::fileNameOf(p)});
  return pressToPdf(pdfPath, pages, deviceCaption, title);
}

int runSheetpress(const std::vector<std::string>& args, const std::string& printerEntry) {
  const auto request = parseRequest(args);
  if (!request) {
    platform::messageBox("印刷するページの範囲がありません。", kCaption);
    return 1;
  }
  switch (checkRange(request->first, request->last)) {
    case RangeError::None: break;
    case RangeError::BadFirst:
      platform::messageBox(settings::badPageNameText(request->first), kCaption);
      return 1;
    case RangeError::BadLast:
      platform::messageBox(settings::badPageNameText(request->last), kCaption);
      return 1;
    case RangeError::Backwards:
      platform::messageBox(settings::kBackwardsRangeText, kCaption);
      return 1;
  }
  const std::string winprmPath = settings::settingsFilePath("", settings::kWinprm);
  std::ifstream winprm(winprmPath, std::ios::binary);
  if (!winprm) {
    platform::fileMessage(platform::kPathNotFound, "WINPRM.CFG", winprmPath);
    return 1;
  }
  settings::RenderSettings s;
  settings::readWinprm(winprm, s);
  const std::string& dataDir = s.dataDir;  // CP932, ends with its separator

  std::vector<std::string> existing;
  if (!isPageNumber(request->first) || !isPageNumber(request->last)) {
    existing = pageMetafileStems(settings::openablePath(dataDir));
  }
  std::vector<PageMetafile> pages;
  for (const std::string& name : pageNamesInRange(request->first, request->last, existing).names) {
    pages.push_back({settings::openablePath(dataDir + name + ".emf"), name + ".emf"});
  }

  const std::string deviceName = printerEntry.substr(0, printerEntry.find(','));
  PressResult result;
  // An empty device entry names no printer: a printer error, as platemaker
  // reports it, rather than a PDF nobody asked for.
  if (platform::isVirtualPrinter(deviceName)) {
    // Both words passed the page-name check: the PDF stays in DataDir.
    const std::string stored = dataDir + request->first + "-" + request->last + ".pdf";
    const std::string file = settings::openablePath(stored);
    result = pressToPdf(file, pages, platform::cp932ToUtf8Lossy(stored), request->first + "-" + request->last);
  } else {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(deviceName));
    QPrinter printer(info, QPrinter::HighResolution);
    if (info.isNull() || !printer.isValid()) {
      platform::messageBox(deviceName, "プリンターデバイスエラー");
      return 1;
    }
    printer.setFullPage(true);
    printer.setDocName(QString::fromStdString("sheetpress " + request->first + "-" + request->last));
    // A printer takes its media by name: a page within a hair of a standard
    // size is printed on that size.
    PaintedTarget target(printer);
    result = press(target, {deviceName, {}}, pages, QPageSize::FuzzyMatch);
  }
  if (result.printed > 0) return 0;
  if (!result.deviceFailed && !result.fontsMissing) {
    platform::messageBox("印刷できるページファイルがありません。", kCaption);
  }
  return 1;
}

}  // namespace kumi::sheetpress
