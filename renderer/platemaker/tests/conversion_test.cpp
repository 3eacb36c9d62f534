// The record loop, its files and its failures, driven without a window.
#include "renderer/platemaker/conversion.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "renderer/platemaker/follow_up.h"
#include "renderer/platemaker/record_loop.h"
#include "renderer/platemaker/reference_printer.h"
#include "renderer/platemaker/tests/recording_handlers.h"
#include "renderer/platemaker/tests/run_folder.h"

namespace kumi::renderer {
namespace {

using namespace std::string_view_literals;
using testing::characterAt;
using testing::RecordingHandlers;
using testing::RunFolder;
using Status = ConversionResult::Status;

class StatusLines final : public StatusSink {
 public:
  std::vector<std::string> lines;
  void show(std::string_view utf8) override { lines.emplace_back(utf8); }
};

struct Outcome {
  RecordingHandlers handlers;
  StatusLines status;
  ConversionResult result;
};

void convertIn(Outcome& run, char mode = 'G') { run.result = convert(mode, run.handlers, run.status); }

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

TEST(Conversion, RecordsArriveNormalisedAndShiftedOntoThePrintableOrigin) {
  RunFolder f("shifted");
  f.writeSettings();
  f.writeSkDat({characterAt("12\0\0"sv, 1000, 2000)});
  Outcome run;
  convertIn(run);
  ASSERT_EQ(run.handlers.calls.size(), 3u);
  const pagefile::RecordBytes& r = run.handlers.calls[1].record;
  EXPECT_EQ(std::string(r.begin(), r.begin() + 4), "0012");
  EXPECT_EQ(pagefile::readI32LE(r, 8), 1000 - 67);  // OX 423 hundredths = 67 engine units
  EXPECT_EQ(pagefile::readI32LE(r, 4), 2000 - 67);
  EXPECT_TRUE(std::filesystem::exists(f.dataDir() / "0012.emf"));
  EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"0012\"\r\n\"0012\"\r\n");
}

TEST(Conversion, AnEmptyPageFileMakesNoPageAndAnEmptyRange) {
  RunFolder f("empty");
  f.writeSettings();
  f.writeSkDat({});
  Outcome run;
  convertIn(run);
  EXPECT_EQ(run.result.status, Status::Converted);
  EXPECT_EQ(run.result.pageCount, 0);
  EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"\"\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dataDir()), {}), 1);
  EXPECT_EQ(f.messages(), "");
}

// Files in the data folder other than sk.dat.
std::vector<std::string> pageFilesIn(const RunFolder& f) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(f.dataDir())) {
    if (e.path().filename() != "sk.dat") names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

pagefile::RecordBytes shapeOn(std::string_view page) {
  pagefile::RecordBytes r = characterAt(page, 0, 0);
  r[23] = 'K';
  r[24] = '1';
  return r;
}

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
  EXPECT_EQ(pageFilesIn(f), (std::vector<std::string>{"0001.emf", "0002.emf"}));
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
  EXPECT_EQ(followUpFor('G', run.result), FollowUp::Nothing);
  EXPECT_FALSE(std::filesystem::exists(f.programDir() / "printed.txt"));
  EXPECT_EQ(run.status.lines,
            (std::vector<std::string>{"0001 ページ処理開始", "0002 ページ処理開始"}));
}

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
  EXPECT_EQ(pageFilesIn(f), (std::vector<std::string>{"0001.emf"}));
  EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"0001\"\r\n\"0001\"\r\n");
  const std::string messages = f.messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), kMaxDamagedRecords + 1) << messages;
  EXPECT_NE(messages.find("11 番目のレコード（250 バイト目から）"), std::string::npos) << messages;
  EXPECT_TRUE(messages.ends_with(
      "sk.dat\t壊れたレコードが 10 件あったため、変換を中止しました。それまでのページは残します。\n"))
      << messages;
  EXPECT_EQ(run.result.exitStatus(), 1);
}

TEST(Conversion, APartialRecordAtTheEndIsReported) {
  RunFolder f("partial_record");
  f.writeSettings();
  f.writeSkDat({characterAt("0001", 0, 0)});
  std::ofstream(f.dataDir() / "sk.dat", std::ios::app) << "0002K";
  Outcome run;
  convertIn(run);
  EXPECT_EQ(run.handlers.callNames(), (std::vector<std::string>{"page", "char", "end"}));
  EXPECT_EQ(f.messages(), f.storedDataDir() + "sk.dat\t最後のレコードが途中で切れています"
                                              "（5 / 25 バイト）。このレコードは描きません。\n");
  EXPECT_EQ(run.result.status, Status::Damaged);
  EXPECT_EQ(run.result.exitStatus(), 1);
}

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
  EXPECT_EQ(pageFilesIn(f), (std::vector<std::string>{"0001.emf"}));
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

TEST(RecordLoop, APageStopsTakingRecordsPastItsBytes) {
  RunFolder f("page_bytes");
  std::string sk;
  for (const char* page : {"0001", "0001", "0001", "0001", "0001", "0002"}) {
    const pagefile::RecordBytes r = characterAt(page, 0, 0);
    sk.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  std::istringstream in(sk);
  const PageGeometry geometry = *geometryOf(platform::virtualPrinterCaps());
  settings::RenderSettings settings;
  settings.dataDir = "D:\\data\\";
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
  EXPECT_EQ(f.messages(), "D:\\data\\sk.dat\t0001 ページのデータが 2500 バイトを超えたため、"
                          "このページをそこまでで閉じ、変換を中止しました。\n");
}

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

TEST(Conversion, AFileItNeedsMissingEndsTheRunWithStatus1) {
  RunFolder f("missing");
  f.writeSettings();
  Outcome noSk;
  convertIn(noSk);
  EXPECT_EQ(noSk.result.status, Status::MissingFile);
  EXPECT_EQ(noSk.result.exitStatus(), 1);
  EXPECT_EQ(f.messages(), f.storedDataDir() + "sk.dat\tパスが見つかりません。\\n" +
                              (f.dataDir() / "sk.dat").string() + "\n");

  f.writeSkDat({characterAt("0001", 0, 0)});
  std::filesystem::remove(f.programDir() / "WINCOLOR.cfg");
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
  EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"0001\"\r\n\"0001\"\r\n");
}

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

TEST(Conversion, APageFileThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  RunFolder f("page_unwritable");
  f.writeSettings();
  f.writeSkDat({characterAt("0001", 0, 0), characterAt("0002", 0, 0), characterAt("0003", 0, 0)});
  std::filesystem::create_directory(f.dataDir() / "0002.emf");  // a folder where the file should go
  Outcome run;
  convertIn(run);
  EXPECT_EQ(run.result.pageCount, 3);
  EXPECT_TRUE(run.result.pageWriteFailed);
  EXPECT_EQ(run.result.exitStatus(), 1);
  EXPECT_EQ(f.messages(), f.storedDataDir() + "0002.emf\tパスが見つかりません。\n");
  EXPECT_TRUE(std::filesystem::exists(f.dataDir() / "0003.emf"));
  EXPECT_EQ(run.handlers.callNames(),
            (std::vector<std::string>{"page", "char", "page", "char", "end"}));
}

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
  EXPECT_EQ(run.status.lines.back(), "スプーリング中です。..");  // batch: no closing line
  EXPECT_EQ(f.messages(), "");
}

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
