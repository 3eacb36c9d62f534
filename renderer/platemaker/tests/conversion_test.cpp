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
  std::ofstream(f.dataDir() / "sk.dat", std::ios::app) << "short";  // a partial record is no record
  Outcome run;
  convertIn(run);
  EXPECT_EQ(run.result.status, Status::Converted);
  EXPECT_EQ(run.result.pageCount, 0);
  EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"\"\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dataDir()), {}), 1);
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
  EXPECT_EQ(f.messages(), f.storedDataDir() + "sk.dat\tパスが見つかりません。\n");

  f.writeSkDat({characterAt("0001", 0, 0)});
  std::filesystem::remove(f.programDir() / "WINCOLOR.cfg");
  std::remove(f.messageLogPath().c_str());
  Outcome noColours;
  convertIn(noColours);
  EXPECT_EQ(noColours.result.exitStatus(), 1);
  EXPECT_EQ(f.messages(), "WINCOLOR.CFG\tパスが見つかりません。\n");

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
  EXPECT_EQ(f.messages(), f.storedDataDir() + "sk.dat\tパスが見つかりません。\n");
  EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"0001\"\r\n\"0001\"\r\n");

  // A named pipe: opening it would wait for ever for a writer.
  std::filesystem::remove(f.dataDir() / "sk.dat");
  settings::testing::IdlePipe pipe(f.dataDir() / "sk.dat");
  std::remove(f.messageLogPath().c_str());
  Outcome fifo;
  convertIn(fifo);
  EXPECT_EQ(fifo.result.exitStatus(), 1);
  EXPECT_EQ(f.messages(), f.storedDataDir() + "sk.dat\tパスが見つかりません。\n");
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
  EXPECT_EQ(f.messages(), gone + "winpage.cfg\tパスが見つかりません。\n");
  EXPECT_TRUE(run.handlers.calls.empty());
}

std::set<std::string> namesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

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
    std::ofstream(f.dataDir() / "0003.emf", std::ios::binary) << "earlier run";
    const std::string oldRange = "\"0007\"\r\n\"0009\"\r\n";
    std::ofstream(f.programDir() / "winpage.cfg", std::ios::binary) << oldRange;
    Outcome run;
    convertIn(run, c.mode);
    EXPECT_EQ(run.result.status, Status::PageNotWritten) << c.mode;
    EXPECT_EQ(run.result.exitStatus(), 1);
    EXPECT_EQ(followUpFor(c.mode, run.result), FollowUp::Nothing);
    // One message, for the page that failed; the run stopped there.
    EXPECT_EQ(f.messages(), f.storedDataDir() + "0002.emf\tパスが見つかりません。\n");
    EXPECT_EQ(run.status.lines,
              (std::vector<std::string>{"0001 ページ処理開始", "0002 ページ処理開始"}));
    EXPECT_EQ(run.handlers.callNames(), (std::vector<std::string>{"page", "char", "page", "char"}));
    EXPECT_FALSE(std::filesystem::exists(f.programDir() / "printed.txt"));
    // The range of the last complete run stays; the pages written stay.
    EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), oldRange);
    EXPECT_EQ(f.read(f.dataDir() / "0003.emf"), "earlier run");
    EXPECT_EQ(namesIn(f.dataDir()), (std::set<std::string>{"0001.emf", "0002.emf", "0003.emf", "sk.dat"}));
    const std::set<std::string> program = namesIn(f.programDir());
    EXPECT_EQ(program.count("winpage.cfg"), 1u);
    EXPECT_TRUE(std::none_of(program.begin(), program.end(),
                             [](const std::string& n) { return n.starts_with("."); }));
  }
}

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
  EXPECT_EQ(asked, (std::vector<std::string>{"/data/0001.emf", "/data/0002.emf"}));
  EXPECT_EQ(handlers.callNames(), (std::vector<std::string>{"page", "char"}));
  EXPECT_EQ(f.messages(), "D:\\data\\0002.emf\tパスが見つかりません。\n");
}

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
