// sk.dat as platemaker reads it: every record through the record loop and
// the drawing parts into pages kept in memory, on a standard and a large
// page, in batch and in the workbench's run mode.
//
// An input may carry a picture for the data folder: after the sk.dat part,
// "KUMIIMG", a kind ('B' bitmap, 'W' Windows metafile, 'E' enhanced
// metafile), a drawing mode ('0' copy, '1' AND, '2' mask pair) and the
// file's bytes. The picture is written to the data folder as "i.bmp" (and
// its mask partner "im.bmp"), "i.wmf" or "i.emf", and a page that names,
// places and draws it comes before the sk.dat part, whose own image records
// may name it again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/pagefile/page_record.h"
#include "platform/printer/printer.h"
#include "renderer/platemaker/page_drawing.h"
#include "renderer/platemaker/record_loop.h"

namespace {

using namespace kumi;

constexpr std::string_view kImageMark = "KUMIIMG";
// A screened box is one loop of identical dot records; a few thousand
// reach its every branch (the budget included) without writing megabytes.
constexpr int64_t kTintDots = 4000;

renderer::PageGeometry pageOf(int32_t physicalWidth) {
  platform::PrinterCaps caps = platform::virtualPrinterCaps();
  caps.physicalWidth = physicalWidth;
  return *renderer::geometryOf(caps);
}

// The data folder, one per process, made once (with its trailing "/").
// Removed at exit (kept in a plain array, which outlives every destructor).
char g_folder[] = "/tmp/kumi-platemaker-fuzz-XXXXXX";

const std::string& dataDir() {
  static const std::string dir = [] {
    if (mkdtemp(g_folder) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(g_folder, ec);
    });
    return std::string(g_folder) + "/";
  }();
  return dir;
}

// Settings and page geometry are the run's, read once.
const settings::RenderSettings& runSettings() {
  static const settings::RenderSettings s = [] {
    settings::RenderSettings r;
    r.dataDir = dataDir();
    r.fontFaces[0] = "\x82\x6c\x82\x72 Gothic";
    r.ruleWidths = {10, 20, 30, 40, 50, 60, 70, 80};
    r.twipsPerPixel = 15;
    return r;
  }();
  return s;
}

void run(const std::string& bytes, const renderer::PageGeometry& geometry, char runMode) {
  std::istringstream sk(bytes);
  renderer::PageDrawing drawing(kTintDots);
  renderer::NoStatus status;
  const renderer::PageFactory inMemory = [](const std::string&, const renderer::PageGeometry& g,
                                            std::string*) {
    return std::make_unique<platform::EmfWriter>(g.reference, g.frame(), "fuzz");
  };
  renderer::runRecordLoop(sk, geometry, runMode, runSettings(), drawing, status, inMemory);
  drawing.runEnded(runMode);  // as the conversion ends a run
}

void writeFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(dataDir() + name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

template <typename Record>
void append(std::string& out, const Record& r) {
  const pagefile::RecordBytes bytes = pagefile::encode(r);
  out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The page that draws the picture: named, placed in `mode`, drawn at its
// natural size and again stretched.
std::string picturePage(const std::string& fileName, char mode) {
  const pagefile::PageName page{'0', '0', '0', '1'};
  std::string out;
  pagefile::ImageNameRecord name;
  name.page = page;
  std::copy(fileName.begin(), fileName.end(), name.name.begin());
  append(out, name);
  pagefile::ImagePlaceRecord place;
  place.page = page;
  place.y = 800;
  place.x = 480;
  place.mode = mode;
  append(out, place);
  pagefile::ImageSizeRecord natural;
  natural.page = page;
  append(out, natural);
  append(out, place);
  pagefile::ImageSizeRecord stretched = natural;
  stretched.height = 1600;
  stretched.width = 2400;
  append(out, stretched);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const renderer::PageGeometry standard = pageOf(4960);
  static const renderer::PageGeometry large = pageOf(9000);
  setenv("KUMI_MSGBOX_LOG", "/dev/null", 1);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string sk(input);
  const size_t mark = input.find(kImageMark);
  if (mark != std::string_view::npos && input.size() >= mark + kImageMark.size() + 2) {
    const char kind = input[mark + kImageMark.size()];
    const char mode = input[mark + kImageMark.size() + 1];
    const std::string_view picture = input.substr(mark + kImageMark.size() + 2);
    const std::string name = kind == 'W' ? "i.wmf" : kind == 'E' ? "i.emf" : "i.bmp";
    writeFile(name, picture);
    if (name == "i.bmp") writeFile("im.bmp", picture);
    sk = picturePage(name, mode) + std::string(input.substr(0, mark));
  }
  // The workbench's run keeps its pictures; the batch run that follows
  // deletes a mask pair named inside the data folder.
  run(sk, standard, 'G');
  run(sk, large, '2');
  return 0;
}
