// sheetpress: whole runs onto the virtual printer (a PDF) with the
// messages they give.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/base/cp932.h"
#include "platform/emf/emf_writer.h"
#include "sheetpress/press.h"
#include "testing/message_log.h"
#include "testing/scratch_dir.h"

namespace kumi::sheetpress {
namespace {

namespace fs = std::filesystem;

// A program folder with WINPRM.cfg naming a data folder, as the system
// leaves them; the test runs inside the program folder.
class Run : public ::testing::Test {
 protected:
  // Members are built before this body runs: `inside_` has already made "prog" and moved into it,
  // so the settings file lands there. The data folder is written with a trailing "/" and the line
  // ends in CR LF.
  Run() {
    fs::create_directories(root_ / "data");
    std::ofstream(root_ / "prog" / "WINPRM.cfg") << "3,\"" << (root_ / "data").string() << "/\"\r\n";
  }
  // A page of `w` × `h` mm with a line of text.
  void page(const std::string& name, int32_t w, int32_t h, const char* text) {
    // The second rectangle is the frame in hundredths of a millimetre, so a 210 mm page is 21000
    // wide, and this frame sets the printed page size.
    platform::EmfWriter emf({w * 10, h * 10, w, h, 0, 0}, {0, 0, w * 100, h * 100}, "page");
    // In HiMetric, y grows upward, so y -1000 puts the text 10 mm below the top. Font height 500
    // is 5 mm.
    emf.setMapMode(platform::MapMode::HiMetric);
    platform::LogFont f;
    f.height = 500;
    f.faceName = "ＭＳ 明朝";
    emf.selectObject(emf.createFont(f));
    emf.textOut({1000, -1000}, *platform::utf8ToCp932(text));
    const auto& bytes = emf.finish();
    std::ofstream(root_ / "data" / (name + ".emf"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::string messages() const { return log_.text(); }
  // A missing or unopenable PDF reads as empty, which the tests check for.
  QByteArray pdf(const std::string& name) const {
    QFile f(QString::fromStdString((root_ / "data" / name).string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  std::string dataPath(const std::string& name) const { return (root_ / "data" / name).string(); }

  // `inside_` needs the folder to exist before it can move into it, and members are not yet built
  // when this runs, so it is static.
  static fs::path made(const fs::path& dir) {
    fs::create_directories(dir);
    return dir;
  }

  kumi::testing::ScratchDir scratch_{"sheetpress_test"};
  const fs::path root_ = scratch_.path();
  kumi::testing::CurrentDirectory inside_{made(root_ / "prog")};
  // Declared last, so the log is set up after the move into "prog" and is removed first.
  kumi::testing::MessageLog log_;
};

// A printer entry as NAME,DRIVER,PORT that selects the built-in virtual printer, which writes the
// PDF.
const std::string kVirtual = "KUMI PDF,KUMIPDF,FILE:";

// Latin-1 maps every byte to one character, so binary PDF streams do not break the regular
// expression.
int count(const QByteArray& bytes, const char* pattern) {
  return int(QString::fromLatin1(bytes).count(QRegularExpression(QString::fromLatin1(pattern))));
}

TEST_F(Run, WritesOnePdfPagePerPageMetafileAtItsSizeAndSkipsTheMissing) {
  page("0001", 210, 297, "一頁目");
  page("0003", 297, 210, "三頁目");
  EXPECT_EQ(runSheetpress({"0001", "0003", "PR"}, kVirtual), 0);
  // Within one box, "\\n" is a literal backslash-n separating the text, the page list and the
  // folder; a real newline ends the box.
  EXPECT_EQ(messages(), "sheetpress\tパスが見つかりません。\\n0002.emf\\n" + dataPath("") + "\n");
  const QByteArray out = pdf("0001-0003.pdf");
  ASSERT_FALSE(out.isEmpty());
  // The "\b" keeps the page-tree object "/Type /Pages" out of the count, since "s" is a word
  // character.
  EXPECT_EQ(count(out, "/Type\\s*/Page\\b"), 2);
  EXPECT_EQ(count(out, "/MediaBox\\s*\\[0 0 595[.0-9]* 842[.0-9]*\\]"), 1);  // A4 portrait
  EXPECT_EQ(count(out, "/MediaBox\\s*\\[0 0 842[.0-9]* 595[.0-9]*\\]"), 1);  // and landscape
  EXPECT_GE(count(out, "/FontFile2"), 1);  // the face goes with the file
}

TEST_F(Run, PdfTextReadsBack) {
  // Reading the text back shows that the embedded font maps its glyphs to the right characters.
  if (std::system("pdftotext -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  page("0001", 100, 50, "組版ページ");
  ASSERT_EQ(runSheetpress({"0001", "0001", "PR"}, kVirtual), 0);
  const std::string txt = dataPath("out.txt");
  ASSERT_EQ(std::system(("pdftotext " + dataPath("0001-0001.pdf") + " " + txt).c_str()), 0);
  std::ifstream in(txt);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_NE(s.str().find("組版ページ"), std::string::npos) << s.str();
}

// Both pages are missing, so they are named as one run, the run fails with status 1, and no PDF is
// created, because the device opens only once a page is ready.
TEST_F(Run, NoPageAtAllIsAFailureWithAMessage) {
  EXPECT_EQ(runSheetpress({"0005", "0006", "PR"}, kVirtual), 1);
  EXPECT_EQ(messages(), "sheetpress\tパスが見つかりません。\\n0005.emf～0006.emf\\n" + dataPath("") +
                            "\nsheetpress\t印刷できるページファイルがありません。\n");
  EXPECT_FALSE(fs::exists(dataPath("0005-0006.pdf")));
}

// The page list stops after ten runs: 0002～0009 (8 pages) plus the nine odd pages 11 to 27 make
// 17, and 82 − 17 leaves 65.
TEST_F(Run, ManyMissingPagesMakeOneShortMessage) {
  // Present: 1, the even pages 10 to 38, and 50; 82 of 0001 to 0099 are missing.
  page("0001", 50, 50, "一");
  page("0050", 50, 50, "五十");
  // `n` always has two digits here, so the name always has four.
  for (int n = 10; n <= 38; n += 2) page("00" + std::to_string(n), 50, 50, "偶");
  EXPECT_EQ(runSheetpress({"0001", "0099", "PR"}, kVirtual), 0);
  EXPECT_EQ(messages(),
            "sheetpress\tパスが見つかりません。\\n0002.emf～0009.emf、0011.emf、0013.emf、0015.emf、"
            "0017.emf、0019.emf、0021.emf、0023.emf、0025.emf、0027.emf、ほか 65 ページ\\n" +
                dataPath("") + "\n");
  EXPECT_EQ(count(pdf("0001-0099.pdf"), "/Type\\s*/Page\\b"), 17);
}

// A text file and a directory with the page's name count as unreadable, not missing; both go into
// one box.
TEST_F(Run, AnUnreadablePageIsSkipped) {
  std::ofstream(root_ / "data" / "0001.emf") << "not a metafile";
  fs::create_directory(root_ / "data" / "0003.emf");
  page("0002", 50, 50, "二");
  EXPECT_EQ(runSheetpress({"0001", "0003", "PR"}, kVirtual), 0);
  EXPECT_EQ(messages(),
            "sheetpress\tページファイルを読めません。\\n0001.emf、0003.emf\\n" + dataPath("") + "\n");
  EXPECT_EQ(count(pdf("0001-0003.pdf"), "/Type\\s*/Page\\b"), 1);
}

// The 8-byte cut leaves half an EOF record and the 20-byte cut drops it whole; each must count as
// unreadable.
TEST_F(Run, APageCutOffWhileItWasWrittenIsUnreadable) {
  page("0001", 50, 50, "一");
  page("0002", 50, 50, "二");
  const auto whole = fs::file_size(dataPath("0002.emf"));
  // Inside the last record (EMR_EOF, 20 bytes), and just before it.
  for (const uintmax_t keep : {whole - 8, whole - 20}) {
    fs::resize_file(dataPath("0002.emf"), keep);
    // Removing the log file between runs leaves only the next run's boxes in `messages()`.
    fs::remove(log_.path());
    EXPECT_EQ(runSheetpress({"0001", "0002", "PR"}, kVirtual), 0) << keep;
    const std::string unreadable = "sheetpress\tページファイルを読めません。\\n0002.emf\\n" + dataPath("") + "\n";
    EXPECT_EQ(messages(), unreadable) << keep;
    EXPECT_EQ(count(pdf("0001-0002.pdf"), "/Type\\s*/Page\\b"), 1) << keep;
    fs::remove(log_.path());
    // With the cut page alone there is nothing to print, so the run gives status 1 and no PDF.
    EXPECT_EQ(runSheetpress({"0002", "0002", "PR"}, kVirtual), 1) << keep;
    EXPECT_EQ(messages(), unreadable + "sheetpress\t印刷できるページファイルがありません。\n") << keep;
    EXPECT_FALSE(fs::exists(dataPath("0002-0002.pdf")));
  }
}

// The first call lacks a range and is refused before any settings are read. The second fails on
// the missing WINPRM.cfg. Both boxes stay in the log, one after the other.
TEST_F(Run, MissingSettingsOrArgumentsEndWithStatusOne) {
  EXPECT_EQ(runSheetpress({"0001"}, kVirtual), 1);
  fs::remove(root_ / "prog" / "WINPRM.cfg");
  EXPECT_EQ(runSheetpress({"0001", "0001", "PR"}, kVirtual), 1);
  // The settings file is named with the folder it was looked for in.
  EXPECT_EQ(messages(), "sheetpress\t印刷するページの範囲がありません。\nWINPRM.CFG\tパスが見つかりません。\\n" +
                            (root_ / "prog" / "WINPRM.cfg").string() + "\n");
}

// Words that are no page names are refused before anything is read or
// written: a name must never take the PDF out of the data folder.
TEST_F(Run, ARangeThatIsNoRangeIsRefusedAndWritesNothing) {
  page("0002", 50, 50, "二");
  page("0004", 50, 50, "四");
  // A decoy: if the first word were taken as a path, "../outside/x" through 9999 would make
  // exactly this file.
  fs::create_directories(root_ / "outside");
  std::ofstream(root_ / "outside" / "x-9999.pdf") << "someone's file";
  struct Case { std::vector<std::string> args; std::string message; };
  const Case cases[] = {
      {{"../outside/x", "9999", "PR"}, "sheetpress\tページ名が正しくありません。\\n../outside/x"},
      {{"0001", "../outside/x", "PR"}, "sheetpress\tページ名が正しくありません。\\n../outside/x"},
      {{"0004", "0002", "PR"}, "sheetpress\t開始ページが終了ページより後です。"},
  };
  for (const Case& c : cases) {
    fs::remove(log_.path());
    EXPECT_EQ(runSheetpress(c.args, kVirtual), 1) << c.args[0];
    EXPECT_EQ(messages(), c.message + "\n");
  }
  std::ifstream outside(root_ / "outside" / "x-9999.pdf");
  std::string kept;
  std::getline(outside, kept);
  EXPECT_EQ(kept, "someone's file");
  // The data folder still holds just the two page metafiles: no PDF was written for any case.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "data"), fs::directory_iterator()), 2);
}

TEST_F(Run, AnUnknownPrinterIsAPrinterError) {
  page("0001", 50, 50, "一");
  EXPECT_EQ(runSheetpress({"0001", "0001", "PR"}, "kumi-no-such-printer,CUPS,x:"), 1);
  // The box's text is the NAME part of the entry.
  EXPECT_EQ(messages(), "プリンターデバイスエラー\tkumi-no-such-printer\n");
}

TEST_F(Run, AnEmptyPrinterEntryIsAPrinterErrorAndWritesNoPdf) {
  page("0001", 50, 50, "一");
  // An empty entry does not fall back to the virtual printer: the box names an empty printer and
  // no PDF appears.
  EXPECT_EQ(runSheetpress({"0001", "0001", "PR"}, ""), 1);
  EXPECT_EQ(messages(), "プリンターデバイスエラー\t\n");
  EXPECT_FALSE(fs::exists(dataPath("0001-0001.pdf")));
}

TEST_F(Run, APdfThatCannotBeMadeOrWrittenIsNoPrint) {
  page("0001", 50, 50, "一");
  const std::vector<std::string> pages{dataPath("0001.emf")};
  // No folder to make it in.
  PressResult r = pressPdf(dataPath("none/x.pdf"), pages, "x.pdf", "x");
  EXPECT_TRUE(r.deviceFailed);
  EXPECT_EQ(r.printed, 0);
  EXPECT_EQ(messages(), "x.pdf\t出力先を開けません。\\n" + dataPath("none/x.pdf") + "\n");
  // A device that takes nothing: the file is cut short, which must not
  // pass for a print.
  if (fs::exists("/dev/full")) {
    // Writes to /dev/full fail with no space left, so the pages are drawn but the write fails. The
    // search with find allows other text in the box.
    r = pressPdf("/dev/full", pages, "full.pdf", "x");
    EXPECT_TRUE(r.deviceFailed);
    EXPECT_EQ(r.printed, 0);
    EXPECT_NE(messages().find("full.pdf\t出力先に書き込めません。"), std::string::npos) << messages();
  }
}

}  // namespace
}  // namespace kumi::sheetpress
