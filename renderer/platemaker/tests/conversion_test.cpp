// The record loop, its files and its failures, driven without a window.
#include "renderer/platemaker/conversion.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "renderer/platemaker/follow_up.h"
#include "renderer/platemaker/record_loop.h"
#include "renderer/platemaker/reference_printer.h"
#include "renderer/platemaker/tests/recording_handlers.h"
#include "renderer/platemaker/tests/run_folder.h"
#include "testing/idle_pipe.h"

namespace kumi::renderer {
namespace {

using namespace std::string_view_literals;
using testing::characterAt;
using testing::RecordingHandlers;
using testing::RunFolder;
using Status = ConversionResult::Status;

// Collects every status line in order so tests can compare the whole sequence, including the
// closing line.
class StatusLines final : public StatusSink {
 public:
  std::vector<std::string> lines;
  void show(std::string_view utf8) override { lines.emplace_back(utf8); }
};

// One conversion's handlers, status lines and result, kept together so tests inspect them after
// convertIn.
struct Outcome {
  RecordingHandlers handlers;
  StatusLines status;
  ConversionResult result;
};

// Mode 'G' is the default because it is the mode that asks about printing after converting.
void convertIn(Outcome& run, char mode = 'G') { run.result = convert(mode, run.handlers, run.status); }

// Page 0001, then 0002, then 0001 again gives three openings; winpage.cfg holds the first page and
// the last opened page, both 0001 here.
TEST(Conversion, APageNameThatComesBackOpensItsPageAgain) {
  RunFolder f("pages_again");
  f.writeSettings();
  f.writeSkDat({characterAt("0001", 160, 320), characterAt("0001", 176, 320),
                characterAt("0002", 160, 320), characterAt("0001", 192, 320)});
  Outcome run;
  convertIn(run);
  EXPECT_EQ(run.result.status, Status::Converted);
  EXPECT_EQ(run.result.exitStatus(), 0);
  EXPECT_EQ(run.result.pageCount, 3);
  EXPECT_EQ(run.result.firstPage, "0001");
  EXPECT_EQ(run.result.lastOpenedPage, "0001");
  EXPECT_EQ(run.handlers.callNames(),
            (std::vector<std::string>{"page", "char", "char", "page", "char", "page", "char", "end"}));
  EXPECT_TRUE(std::filesystem::exists(f.dataDir() / "0001.emf"));
  EXPECT_TRUE(std::filesystem::exists(f.dataDir() / "0002.emf"));
  EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"0001\"\r\n\"0001\"\r\n");
  EXPECT_EQ(run.status.lines,
            (std::vector<std::string>{"0001 ページ処理開始", "0002 ページ処理開始",
                                      "0001 ページ処理開始", "出力変換終了しました。"}));
  EXPECT_EQ(f.messages(), "");
}

// Page "12\0\0" normalises to "0012"; OX and OY of 423 hundredths give 423 × 16 / 100 = 67 engine
// units, taken off both positions.
TEST(Conversion, RecordsArriveNormalisedAndShiftedOntoThePrintableOrigin) {
  RunFolder f("shifted");
  f.writeSettings();
  f.writeSkDat({characterAt("12\0\0"sv, 1000, 2000)});
  Outcome run;
  convertIn(run);
  ASSERT_EQ(run.handlers.calls.size(), 3u);
  // calls[0] is the page opening and calls[2] the end, so the character record is at index 1.
  const pagefile::RecordBytes& r = run.handlers.calls[1].record;
  EXPECT_EQ(std::string(r.begin(), r.begin() + 4), "0012");
  EXPECT_EQ(pagefile::readI32LE(r, 8), 1000 - 67);  // OX 423 hundredths = 67 engine units
  EXPECT_EQ(pagefile::readI32LE(r, 4), 2000 - 67);
  EXPECT_TRUE(std::filesystem::exists(f.dataDir() / "0012.emf"));
  EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"0012\"\r\n\"0012\"\r\n");
}

// No records means no page: winpage.cfg gets one empty name and the data folder holds nothing but
// sk.dat.
TEST(Conversion, AnEmptyPageFileMakesNoPageAndAnEmptyRange) {
  RunFolder f("empty");
  f.writeSettings();
  f.writeSkDat({});
  Outcome run;
  convertIn(run);
  EXPECT_EQ(run.result.status, Status::Converted);
  EXPECT_EQ(run.result.pageCount, 0);
  EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"\"\r\n");
  // The single entry left in the data folder is sk.dat itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dataDir()), {}), 1);
  EXPECT_EQ(f.messages(), "");
}

// Files in the data folder other than sk.dat.
std::vector<std::string> pageMetafilesIn(const RunFolder& f) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(f.dataDir())) {
    if (e.path().filename() != "sk.dat") names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Bytes 23-24 select the handler, so "K1" sends this record to shape instead of character.
pagefile::RecordBytes shapeOn(std::string_view page) {
  pagefile::RecordBytes r = characterAt(page, 0, 0);
  r[23] = 'K';
  r[24] = '1';
  return r;
}

// "../x" is not a page name; "1\0\0" "5" has byte 3 set, so no zeros are added and it stays
// invalid; "2\0\0\0" becomes "0002". Records 2 and 4 are reported, at bytes 25 and 75.
TEST(Conversion, ARecordWithoutAPageNameIsReportedByNumberAndNotDrawn) {
  RunFolder f("damaged_records");
  f.writeSettings('1');
  f.writeProgram("sheetpress", "touch printed.txt");
  f.writeSkDat({characterAt("0001", 0, 0), characterAt("../x", 0, 0),
                characterAt("0001", 16, 0), shapeOn("1\0\0" "5"sv), characterAt("2\0\0\0"sv, 0, 0)});
  Outcome run;
  convertIn(run);
  // The rest is drawn: the damaged records break no page in two.
  EXPECT_EQ(run.handlers.callNames(),
            (std::vector<std::string>{"page", "char", "char", "page", "char", "end"}));
  EXPECT_EQ(pageMetafilesIn(f), (std::vector<std::string>{"0001.emf", "0002.emf"}));
  EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"0001\"\r\n\"0002\"\r\n");
  const std::string caption = f.storedDataDir() + "sk.dat\t";
  EXPECT_EQ(f.messages(),
            caption + "2 番目のレコード（25 バイト目から）のページ名が正しくありません。"
                      "このレコードは描きません。\n" +
            caption + "4 番目のレコード（75 バイト目から）のページ名が正しくありません。"
                      "このレコードは描きません。\n");
  // Records were left out: an error, with nothing printed or claimed finished.
  EXPECT_EQ(run.result.status, Status::Damaged);
  EXPECT_EQ(run.result.exitStatus(), 1);
  // A Damaged result means no follow-up, so the print program never runs and printed.txt never
  // appears.
  EXPECT_EQ(followUpFor('G', run.result), FollowUp::Nothing);
  EXPECT_FALSE(std::filesystem::exists(f.programDir() / "printed.txt"));
  EXPECT_EQ(run.status.lines,
            (std::vector<std::string>{"0001 ページ処理開始", "0002 ページ処理開始"}));
}

// The ten damaged records are records 2 to 11; the eleventh record, at byte 250, is the tenth
// damaged one and stops the run, so page 0002 is never read.
TEST(Conversion, TheRunStopsAtTheTenthDamagedRecordKeepingItsPages) {
  RunFolder f("too_damaged");
  f.writeSettings();
  std::vector<pagefile::RecordBytes> records{characterAt("0001", 0, 0)};
  for (int i = 0; i < kMaxDamagedRecords; ++i) records.push_back(characterAt("\x01\x02\x03\x04"sv, 0, 0));
  records.push_back(characterAt("0002", 0, 0));
  f.writeSkDat(records);
  Outcome run;
  convertIn(run);
  EXPECT_EQ(run.handlers.callNames(), (std::vector<std::string>{"page", "char", "end"}));
  EXPECT_EQ(pageMetafilesIn(f), (std::vector<std::string>{"0001.emf"}));
  EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"0001\"\r\n\"0001\"\r\n");
  const std::string messages = f.messages();
  // Ten bad-name boxes plus the box that gives up make eleven lines.
  EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), kMaxDamagedRecords + 1) << messages;
  EXPECT_NE(messages.find("11 番目のレコード（250 バイト目から）"), std::string::npos) << messages;
  EXPECT_TRUE(messages.ends_with(
      "sk.dat\t壊れたレコードが 10 件あったため、変換を中止しました。それまでのページは残します。\n"))
      << messages;
  EXPECT_EQ(run.result.exitStatus(), 1);
}

// Five bytes follow the last whole record; they are reported as 5 / 25 and never drawn.
TEST(Conversion, APartialRecordAtTheEndIsReported) {
  RunFolder f("partial_record");
  f.writeSettings();
  f.writeSkDat({characterAt("0001", 0, 0)});
  // Appending the text puts a cut-off record after the one whole record.
  std::ofstream(f.dataDir() / "sk.dat", std::ios::app) << "0002K";
  Outcome run;
  convertIn(run);
  EXPECT_EQ(run.handlers.callNames(), (std::vector<std::string>{"page", "char", "end"}));
  EXPECT_EQ(f.messages(), f.storedDataDir() + "sk.dat\t最後のレコードが途中で切れています"
                                              "（5 / 25 バイト）。このレコードは描きません。\n");
  EXPECT_EQ(run.result.status, Status::Damaged);
  EXPECT_EQ(run.result.exitStatus(), 1);
}

// The record after the 200,000th on page 0001 is refused and the loop stops, so page 0002 is never
// opened.
TEST(Conversion, APageStopsTakingRecordsAtItsBoundAndTheRunEnds) {
  RunFolder f("page_full");
  f.writeSettings();
  std::vector<pagefile::RecordBytes> records(kMaxRecordsPerPage + 1, characterAt("0001", 0, 0));
  records.push_back(characterAt("0002", 0, 0));
  f.writeSkDat(records);
  Outcome run;
  convertIn(run);
  const auto names = run.handlers.callNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "char"), kMaxRecordsPerPage);
  EXPECT_EQ(std::count(names.begin(), names.end(), "page"), 1);
  EXPECT_EQ(pageMetafilesIn(f), (std::vector<std::string>{"0001.emf"}));
  EXPECT_EQ(f.messages(), f.storedDataDir() +
                              "sk.dat\t0001 ページのレコードが 200000 件を超えたため、"
                              "このページをそこまでで閉じ、変換を中止しました。\n");
  EXPECT_EQ(run.result.exitStatus(), 1);
}

// Draws each character as 1,000 bytes of comment, as a picture grows a page.
class BulkyCharacters final : public RecordHandlers {
 public:
  int drawn = 0;
  void pageOpened(const DrawingContext&) override {}
  void character(const pagefile::RecordBytes&, const DrawingContext& ctx) override {
    ctx.dc.comment(std::vector<uint8_t>(1000, 0x55));
    ++drawn;
  }
  void ruleAttributes(const pagefile::RecordBytes&, const DrawingContext&) override {}
  void shape(const pagefile::RecordBytes&, const DrawingContext&) override {}
  void imagePlace(const pagefile::RecordBytes&, const DrawingContext&) override {}
  void imageSize(const pagefile::RecordBytes&, const DrawingContext&) override {}
  void imageName(const pagefile::RecordBytes&, const DrawingContext&) override {}
  void runEnded(char) override {}
};

// Builds sk.dat in memory and runs the loop directly with a 2,500-byte bound, bypassing the
// conversion's file handling.
TEST(RecordLoop, APageStopsTakingRecordsPastItsBytes) {
  RunFolder f("page_bytes");
  std::string sk;
  for (const char* page : {"0001", "0001", "0001", "0001", "0001", "0002"}) {
    const pagefile::RecordBytes r = characterAt(page, 0, 0);
    sk.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  std::istringstream in(sk);
  // The virtual printer's capabilities are expected to give a usable sheet, so the optional is
  // dereferenced directly.
  const PageGeometry geometry = *geometryOf(platform::virtualPrinterCaps());
  settings::RenderSettings settings;
  settings.dataDir = "D:\\data\\";
  // Pages are kept in memory, so nothing is written to the data folder.
  const PageFactory inMemory = [](const std::string&, const PageGeometry& g, std::string*) {
    return std::make_unique<platform::EmfWriter>(g.reference, g.frame(), "test");
  };
  BulkyCharacters handlers;
  NoStatus status;
  const RecordLoopResult result = runRecordLoop(in, geometry, 'G', settings, handlers, status,
                                                inMemory, PageLimits{kMaxRecordsPerPage, 2500});
  // The sheet and two characters stay under 2,500 bytes; the third crosses
  // the bound and the fourth is refused.
  EXPECT_EQ(handlers.drawn, 3);
  EXPECT_EQ(result.pageCount, 1);
  EXPECT_TRUE(result.skDamaged());
  // The caption is settings.dataDir as given plus "sk.dat"; 2500 is not whole megabytes, so it
  // appears in bytes.
  EXPECT_EQ(f.messages(), "D:\\data\\sk.dat\t0001 ページのデータが 2500 バイトを超えたため、"
                          "このページをそこまでで閉じ、変換を中止しました。\n");
}

// 9000 pixels at 600 dpi give 38100 hundredths of a millimetre, past 32767, so the page is large.
TEST(Conversion, AWidePrinterMakesLargePagesAndKeepsRuleWidthsAsWritten) {
  RunFolder f("large");
  f.writeSettings();
  f.writeProfile(
      "[Windows]\ndevice=Wide,DRV,FILE:\n[Printer Wide]\nPHYSICALWIDTH=9000\n"
      "PHYSICALHEIGHT=7014\nLOGPIXELSX=600\n");
  f.writeSkDat({characterAt("0001", 0, 0)});
  Outcome run;
  convertIn(run);
  EXPECT_EQ(run.handlers.calls[1].mode, settings::PageMode::Large);
  EXPECT_EQ(run.result.settings.ruleWidths[2], 3);
}

// Each profile gives a printer that cannot be used: a device line without a comma, an empty
// device, and a zero physical width. The run must stop before any handler call, leaving
// winpage.cfg and the data folder untouched, with exit status 0.
TEST(Conversion, ThePrinterErrorsShowTheDeviceNameAndChangeNothing) {
  struct Case { const char* profile; const char* message; } cases[] = {
      {"[Windows]\ndevice=NoComma\n", "プリンターデバイスエラー\tNoComma\n"},
      {"[Windows]\ndevice=\n", "プリンターデバイスエラー\t\n"},
      {"[Windows]\ndevice=Broken,DRV,FILE:\n[Printer Broken]\nPHYSICALWIDTH=0\n",
       "プリンターデバイスエラー\tBroken\n"},
  };
  for (const Case& c : cases) {
    RunFolder f("printer_error");
    f.writeSettings();
    f.writeSkDat({characterAt("0001", 0, 0)});
    std::ofstream(f.programDir() / "winpage.cfg") << "old";
    f.writeProfile(c.profile);
    Outcome run;
    convertIn(run);
    EXPECT_EQ(run.result.status, Status::PrinterError);
    EXPECT_EQ(run.result.exitStatus(), 0);
    EXPECT_EQ(f.messages(), c.message);
    EXPECT_TRUE(run.handlers.calls.empty());
    EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "old");
    EXPECT_FALSE(std::filesystem::exists(f.dataDir() / "0001.emf"));
  }
}

// Four files the run cannot read, each ending it with status 1 and a box naming the stored path
// and the openable path: no sk.dat, no WINCOLOR.cfg, a folder in sk.dat's place, and a named pipe
// there.
TEST(Conversion, AFileItNeedsMissingEndsTheRunWithStatus1) {
  RunFolder f("missing");
  f.writeSettings();
  Outcome noSk;
  convertIn(noSk);
  EXPECT_EQ(noSk.result.status, Status::MissingFile);
  EXPECT_EQ(noSk.result.exitStatus(), 1);
  // The message log records the box's line break as the two characters backslash and n.
  EXPECT_EQ(f.messages(), f.storedDataDir() + "sk.dat\tパスが見つかりません。\\n" +
                              (f.dataDir() / "sk.dat").string() + "\n");

  f.writeSkDat({characterAt("0001", 0, 0)});
  std::filesystem::remove(f.programDir() / "WINCOLOR.cfg");
  // The log is cleared between cases so each expectation sees only its own box.
  std::remove(f.messageLogPath().c_str());
  Outcome noColours;
  convertIn(noColours);
  EXPECT_EQ(noColours.result.exitStatus(), 1);
  EXPECT_EQ(f.messages(),
            "WINCOLOR.CFG\tパスが見つかりません。\\n" + (f.programDir() / "WINCOLOR.cfg").string() + "\n");

  // A folder in sk.dat's place opens here but holds no records: it must not
  // pass for an empty run that overwrites the last range.
  f.writeSettings();
  std::filesystem::remove(f.dataDir() / "sk.dat");
  std::filesystem::create_directory(f.dataDir() / "sk.dat");
  std::ofstream(f.programDir() / "winpage.cfg", std::ios::binary) << "\"0001\"\r\n\"0001\"\r\n";
  std::remove(f.messageLogPath().c_str());
  Outcome folder;
  convertIn(folder);
  EXPECT_EQ(folder.result.exitStatus(), 1);
  EXPECT_EQ(f.messages(), f.storedDataDir() + "sk.dat\tパスが見つかりません。\\n" +
                              (f.dataDir() / "sk.dat").string() + "\n");
  // The folder case must leave the previous range in winpage.cfg as it was.
  EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"0001\"\r\n\"0001\"\r\n");

  // A named pipe: opening it would wait for ever for a writer.
  std::filesystem::remove(f.dataDir() / "sk.dat");
  kumi::testing::IdlePipe pipe(f.dataDir() / "sk.dat");
  std::remove(f.messageLogPath().c_str());
  Outcome fifo;
  convertIn(fifo);
  EXPECT_EQ(fifo.result.exitStatus(), 1);
  EXPECT_EQ(f.messages(), f.storedDataDir() + "sk.dat\tパスが見つかりません。\\n" +
                              (f.dataDir() / "sk.dat").string() + "\n");
  EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"0001\"\r\n\"0001\"\r\n");
}

// The program folder named by WINPRM.cfg does not exist, so winpage.cfg cannot be written there;
// the run ends with status 1 before any page is drawn.
TEST(Conversion, AProgramFolderThatCannotHoldWinpageEndsTheRunWithStatus1) {
  RunFolder f("no_winpage");
  f.writeSettings();
  f.writeSkDat({characterAt("0001", 0, 0)});
  // WINPRM.cfg names a program folder that does not exist.
  const std::string gone = f.storedProgramDir() + "gone\\";
  std::ofstream(f.programDir() / "WINPRM.cfg", std::ios::binary)
      << "3,\"" << f.storedDataDir() << "\"\r\n2,\"" << gone << "\"\r\n";
  Outcome run;
  convertIn(run);
  EXPECT_EQ(run.result.exitStatus(), 1);
  EXPECT_EQ(f.messages(), gone + "winpage.cfg\tパスが見つかりません。\\n" +
                              (f.programDir() / "gone" / "winpage.cfg").string() + "\n");
  EXPECT_TRUE(run.handlers.calls.empty());
}

// Sets give an order-free comparison of folder contents.
std::set<std::string> namesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Covers the asking mode, the viewer mode, batch mode and an unknown mode; in each, the failure
// must end the run with status 1, run no print program and leave the old range in winpage.cfg.
TEST(Conversion, APageThatCannotBeWrittenEndsTheRunAndNothingClaimsSuccess) {
  struct Case { char mode; char directPrint; } cases[] = {{'G', '0'}, {'1', '1'}, {'2', '1'}, {'x', '1'}};
  for (const Case& c : cases) {
    RunFolder f(std::string("page_unwritable_") + c.mode);
    f.writeSettings(c.directPrint);
    f.writeProgram("sheetpress", "echo started > printed.txt");
    f.writeSkDat({characterAt("0001", 0, 0), characterAt("0002", 0, 0), characterAt("0003", 0, 0),
                  characterAt("0004", 0, 0)});
    // A folder where page 0002's file should go: the page is drawn, and
    // cannot take its name when it closes.
    std::filesystem::create_directories(f.dataDir() / "0002.emf" / "inside");
    // Page 0003 comes after the failure, so its earlier file must keep its old contents.
    std::ofstream(f.dataDir() / "0003.emf", std::ios::binary) << "earlier run";
    const std::string oldRange = "\"0007\"\r\n\"0009\"\r\n";
    std::ofstream(f.programDir() / "winpage.cfg", std::ios::binary) << oldRange;
    Outcome run;
    convertIn(run, c.mode);
    EXPECT_EQ(run.result.status, Status::PageNotWritten) << c.mode;
    EXPECT_EQ(run.result.exitStatus(), 1);
    EXPECT_EQ(followUpFor(c.mode, run.result), FollowUp::Nothing);
    // One message, for the page that failed; the run stopped there.
    EXPECT_EQ(f.messages(), f.storedDataDir() + "0002.emf\tパスが見つかりません。\\n" +
                                (f.dataDir() / "0002.emf").string() + "\n");
    EXPECT_EQ(run.status.lines,
              (std::vector<std::string>{"0001 ページ処理開始", "0002 ページ処理開始"}));
    // No "end": runEnded is not called after a page that cannot be written.
    EXPECT_EQ(run.handlers.callNames(), (std::vector<std::string>{"page", "char", "page", "char"}));
    EXPECT_FALSE(std::filesystem::exists(f.programDir() / "printed.txt"));
    // The range of the last complete run stays; the pages written stay.
    EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), oldRange);
    EXPECT_EQ(f.read(f.dataDir() / "0003.emf"), "earlier run");
    EXPECT_EQ(namesIn(f.dataDir()), (std::set<std::string>{"0001.emf", "0002.emf", "0003.emf", "sk.dat"}));
    const std::set<std::string> program = namesIn(f.programDir());
    EXPECT_EQ(program.count("winpage.cfg"), 1u);
    // No leftover files starting with '.' may remain in the program folder after the failure.
    EXPECT_TRUE(std::none_of(program.begin(), program.end(),
                             [](const std::string& n) { return n.starts_with("."); }));
  }
}

// The factory refuses the second page it is asked for; pageOpened is not called for that page, and
// page 0003 is never asked for.
TEST(RecordLoop, APageThatCannotBeMadeIsTheLastOneOpened) {
  RunFolder f("page_cannot_open");
  f.writeSettings();
  std::istringstream sk([] {
    std::string bytes;
    for (const char* page : {"0001", "0002", "0003", "0002"}) {
      const auto r = characterAt(page, 0, 0);
      bytes.append(r.begin(), r.end());
    }
    return bytes;
  }());
  settings::RenderSettings s;
  s.dataDir = "D:\\data\\";
  std::vector<std::string> asked;
  const PageFactory refuseTheSecond = [&asked](const std::string& path, const PageGeometry& g,
                                               std::string*) -> std::unique_ptr<platform::EmfWriter> {
    asked.push_back(path);
    if (asked.size() == 2) return nullptr;
    return std::make_unique<platform::EmfWriter>(g.reference, g.frame(), "");
  };
  RecordingHandlers handlers;
  StatusLines status;
  const auto printer = openReferencePrinter();
  ASSERT_TRUE(printer);
  const RecordLoopResult r =
      runRecordLoop(sk, printer->geometry, '2', s, handlers, status, refuseTheSecond);
  EXPECT_TRUE(r.pageWriteFailed);
  // The factory receives openable paths: "D:\\data\\" becomes "/data/".
  EXPECT_EQ(asked, (std::vector<std::string>{"/data/0001.emf", "/data/0002.emf"}));
  EXPECT_EQ(handlers.callNames(), (std::vector<std::string>{"page", "char"}));
  EXPECT_EQ(f.messages(), "D:\\data\\0002.emf\tパスが見つかりません。\\n/data/0002.emf\n");
}

// Removed are only names that are a dot, a page metafile name or winpage.cfg in any case, a dot
// and six characters; a five-character suffix, other files and other program files stay.
TEST(Conversion, LeftoversOfKilledRunsGoAndNothingElse) {
  RunFolder f("leftovers");
  f.writeSettings();
  f.writeSkDat({characterAt("0001", 0, 0)});
  const std::set<std::string> dataKept{".0001.emf.Ab3xY", ".notes.txt.Ab3xYz", "picture.bmp"};
  const std::set<std::string> programKept{".WINPRM.cfg.Ab3xYz", ".leafview.q1w2e3"};
  for (const std::string& name : dataKept) std::ofstream(f.dataDir() / name) << "keep";
  for (const std::string& name : programKept) std::ofstream(f.programDir() / name) << "keep";
  for (const char* name : {".0001.emf.Ab3xYz", ".0099.emf.000000"}) std::ofstream(f.dataDir() / name) << "half";
  for (const char* name : {".winpage.cfg.Zz9Zz9", ".WINPAGE.CFG.abcdef"}) std::ofstream(f.programDir() / name) << "half";
  Outcome run;
  convertIn(run);
  EXPECT_EQ(run.result.exitStatus(), 0);
  std::set<std::string> data = dataKept, program = programKept;
  data.insert({"sk.dat", "0001.emf"});
  program.insert({"winpage.cfg", "WINPRM.cfg", "WINCTL.cfg", "WINFONT.cfg", "WINCOLOR.cfg", "WINKEI.cfg"});
  EXPECT_EQ(namesIn(f.dataDir()), data);
  EXPECT_EQ(namesIn(f.programDir()), program);
}

// The print program receives the first page, the last page and "PR"; it reads winpage.cfg after a
// pause and the run still has everything it wrote, so the run waits for it.
TEST(Conversion, DirectPrintingRunsThePrintProgramAndWaitsForIt) {
  RunFolder f("direct_print");
  f.writeSettings('1');
  f.writeSkDat({characterAt("0003", 0, 0), characterAt("0004", 0, 0)});
  f.writeProgram("sheetpress",
                 "printf '%s|' \"$@\" > printed.txt; sleep 0.2; cat winpage.cfg >> printed.txt; "
                 "echo done >> printed.txt");
  Outcome run;
  convertIn(run, '2');
  // Waited for: everything it wrote is there when the run returns.
  EXPECT_EQ(f.read(f.programDir() / "printed.txt"), "0003|0004|PR|\"0003\"\r\n\"0004\"\r\ndone\n");
  // In batch mode the last status line is the spooling line, with no closing line after it.
  EXPECT_EQ(run.status.lines.back(), "スプーリング中です。..");  // batch: no closing line
  EXPECT_EQ(f.messages(), "");
}

// With no sheetpress.exe in the program folder the missing program is reported, yet the conversion
// itself still counts as done with status 0.
TEST(Conversion, AMissingPrintProgramIsReportedAndNotWaitedFor) {
  RunFolder f("no_print_program");
  f.writeSettings('1');
  f.writeSkDat({characterAt("0001", 0, 0)});
  Outcome run;
  convertIn(run);
  EXPECT_EQ(run.result.status, Status::Converted);
  EXPECT_EQ(run.result.exitStatus(), 0);
  EXPECT_NE(f.messages().find(f.storedProgramDir() + "sheetpress.exe\t"), std::string::npos)
      << f.messages();
}

}  // namespace
}  // namespace kumi::renderer
