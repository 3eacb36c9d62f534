// The PDF writer's own structure, read back byte by byte: the cross-reference
// table points at every object, streams are as long as they say and inflate
// to what was written, pages list only what they use.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_file.h"

namespace kumi::platform::pdf {
namespace {

// Each test process gets its own directory under the system temp folder, named by process id, so
// parallel runs do not share files; the destructor removes it along with everything written
// inside.
struct Scratch {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("kumi_pdf_doc_" + std::to_string(::getpid()));
  Scratch() { std::filesystem::create_directories(dir); }
  ~Scratch() { std::filesystem::remove_all(dir); }
  std::string file(const std::string& name) const { return (dir / name).string(); }
};

// Reads the whole file as bytes, so stream data and byte offsets match what the writer produced.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Decompresses a zlib stream into a 1 MiB buffer. Any failure, including output larger than that,
// returns the marker string instead, which then fails whatever comparison follows.
std::string inflate(const std::string& packed) {
  std::string out(1 << 20, '\0');
  uLongf size = uLongf(out.size());
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                 reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size())) != Z_OK) {
    return "<not deflate>";
  }
  out.resize(size);
  return out;
}

// The objects of a file, by number, as the cross-reference table finds
// them; fails the test where the table and the file disagree.
std::map<int, std::string> objects(const std::string& pdf) {
  std::map<int, std::string> found;
  // The last startxref counts. The number after its 10-byte keyword and newline is the byte offset
  // of the table.
  const size_t startxref = pdf.rfind("startxref\n");
  EXPECT_NE(startxref, std::string::npos);
  if (startxref == std::string::npos) return found;
  const size_t table = std::stoul(pdf.substr(startxref + 10));
  // The offset must land exactly on the xref keyword, or every later lookup would read from the
  // wrong place.
  EXPECT_EQ(pdf.compare(table, 5, "xref\n"), 0);
  std::istringstream xref(pdf.substr(table + 5));
  int first = 0, count = 0;
  // Only one subsection is read. Its first object number must be 0, and the count includes object
  // 0.
  xref >> first >> count;
  EXPECT_EQ(first, 0);
  std::string line;
  // Consumes the rest of the subsection header line so the next getline returns the first entry.
  std::getline(xref, line);
  std::vector<size_t> offsets;
  for (int n = 0; n < count; ++n) {
    std::getline(xref, line);
    EXPECT_EQ(line.size(), 19u) << "entry " << n;  // 20 bytes with the newline
    // The first ten characters of an entry are the zero-padded byte offset.
    offsets.push_back(std::stoul(line.substr(0, 10)));
  }
  // The trailer's /Size must equal the number of entries. The search covers the whole file, so it
  // only shows that the text occurs somewhere.
  EXPECT_NE(pdf.find("/Size " + std::to_string(count)), std::string::npos);
  // Object 0 heads the free list and has no body, so checking starts at 1. Each entry must point
  // at its own "n 0 obj" header, and the body kept is everything between that header and the next
  // endobj.
  for (int n = 1; n < count; ++n) {
    const std::string head = std::to_string(n) + " 0 obj\n";
    EXPECT_EQ(pdf.compare(offsets[size_t(n)], head.size(), head), 0) << "object " << n;
    const size_t end = pdf.find("endobj\n", offsets[size_t(n)]);
    found[n] = pdf.substr(offsets[size_t(n)] + head.size(), end - offsets[size_t(n)] - head.size());
  }
  return found;
}

// A stream object's data, checked against its /Length, inflated when it
// says it is compressed.
std::string streamData(const std::string& object) {
  // The immediately invoked lambda lets the match be const. The first /Length in the object is
  // taken as the stream's byte count.
  const std::smatch m = [&] {
    std::smatch r;
    std::regex_search(object, r, std::regex("/Length (\\d+)"));
    return r;
  }();
  if (m.empty()) return "<no length>";
  const size_t length = std::stoul(m[1]);
  const size_t start = object.find(">>\nstream\n");
  if (start == std::string::npos) return "<no stream>";
  // Data starts after the 10 bytes of ">>", keyword and newline. With /Length 6, exactly six bytes
  // are taken, and the 11-byte endstream line must follow at once, so a wrong length fails here.
  const std::string data = object.substr(start + 10, length);
  EXPECT_EQ(object.compare(start + 10 + length, 11, "\nendstream\n"), 0);
  // Only objects naming FlateDecode are inflated; other streams come back exactly as written.
  return object.find("/FlateDecode") != std::string::npos ? inflate(data) : data;
}

// Each case is a value, the decimals allowed and the expected text. Trailing zeros and a bare
// point are dropped, a negative that rounds to zero prints as 0, NaN prints as 0, and ±1e12 come
// back as ±1000000000.
TEST(PdfNumbers, FixedNotationWithoutTrailingZeros) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {0, 2, "0"},          {1.5, 2, "1.5"},         {-1.5, 2, "-1.5"},     {1234.5678, 2, "1234.57"},
      {0.1, 4, "0.1"},      {2.5, 3, "2.5"},         {-3, 0, "-3"},         {-0.004, 2, "0"},
      {-0.005, 2, "-0.01"}, {0.00001, 5, "0.00001"}, {1e12, 2, "1000000000"}, {-1e12, 2, "-1000000000"},
      {std::nan(""), 2, "0"}, {0.120000001, 6, "0.12"},
  };
  for (const Case& c : cases) {
    std::string s;
    appendNumber(s, c.value, c.decimals);
    EXPECT_EQ(s, c.text) << c.value << " at " << c.decimals;
  }
}

TEST(PdfNumbers, TextStringsEscapeOrGoUtf16) {
  // Plain ASCII stays a literal string, with parentheses and backslashes escaped. Anything else
  // becomes hex UTF-16 behind a byte-order mark.
  EXPECT_EQ(textString("0098-1097"), "(0098-1097)");
  EXPECT_EQ(textString("a(b)\\"), "(a\\(b\\)\\\\)");
  EXPECT_EQ(textString("日本"), "<FEFF65E5672C>");
  EXPECT_EQ(textString("\xF0\xA0\x80\x8B"), "<FEFFD840DC0B>");  // beyond the first plane
  EXPECT_EQ(textString("\xE6\x97"), "<FEFFFFFDFFFD>");          // cut short: each byte replaced
}

TEST(PdfDocumentFile, EveryObjectIsWhereTheTableSaysAndStreamsInflate) {
  Scratch s;
  const std::string path = s.file("two.pdf");
  PdfDocument doc;
  // The two strings reappear below as the info dictionary's /Title and /Creator.
  ASSERT_TRUE(doc.open(path, {"0001-0002", "組版"}));
  auto font = std::make_shared<FontSource>();
  font->bytes = {1, 2, 3};  // no TrueType: named, not embedded
  font->postscriptName = "Face-Kumi(H)";
  // Two glyphs map to characters, but only glyph 7 is used, so the ToUnicode map must list just
  // that one.
  font->glyphToChar = {{7, U'大'}, {9, U'𠀋'}};
  doc.beginPage(595, 842);
  const size_t f = doc.font(font);
  doc.useGlyph(f, 7);
  doc.content() += doc.fontName(f) + " 1 Tf\n0 0 m 10 10 l S\n";
  // The expected color stream further down holds the low three bytes of each pixel, high to low,
  // and the image object must name a /SMask.
  const uint32_t pixels[] = {0xFF102030, 0x80FFFFFF};
  const auto image = doc.image(2, 1, pixels, true);
  doc.endPage();
  doc.beginPage(842, 595);
  const double matrix[6] = {1, 0, 0, 1, 0, 0};
  // The pattern's cell is its own content stream, which is why three streams match the drawing
  // filter below.
  const std::string pattern = doc.tilingPattern(8, 8, "0 0 4 4 re f\n", matrix);
  doc.content() += "/Pattern cs " + pattern + " scn 0 0 100 100 re f\n";
  doc.endPage();
  ASSERT_TRUE(doc.finish());

  const std::string pdf = slurp(path);
  ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
  const auto objs = objects(pdf);
  std::vector<std::string> pages, contents;
  std::string type0, toUnicode, info, imageObject;
  // Bodies are sorted into roles by the text they contain; a later match for the same role
  // overwrites an earlier one.
  for (const auto& [n, body] : objs) {
    if (body.find("/Type/Page/") != std::string::npos) pages.push_back(body);
    if (body.find("/Subtype/Type0") != std::string::npos) type0 = body;
    if (body.find("/Title") != std::string::npos) info = body;
    // Requiring /SMask picks the width-2 image that refers to a mask.
    if (body.find("/Subtype/Image/Width 2/") != std::string::npos && body.find("/SMask") != std::string::npos) {
      imageObject = body;
    }
    // A non-stream body passes through streamData as a marker string, so the check on its result
    // only matches a real cmap stream.
    if (body.find("begincmap") != std::string::npos || streamData(body).find("begincmap") != std::string::npos) {
      toUnicode = streamData(body);
    }
    const std::string data = body.find("stream\n") != std::string::npos ? streamData(body) : "";
    // Page contents and the pattern cell are recognised by the drawing operators written above.
    // Map order keeps them in object-number order.
    if (data.find(" re f") != std::string::npos || data.find("10 10 l") != std::string::npos) {
      contents.push_back(data);
    }
  }
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("/MediaBox[0 0 595 842]"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("/MediaBox[0 0 842 595]"), std::string::npos) << pages[1];
  // Each page lists what it draws with, and nothing else.
  EXPECT_NE(pages[0].find("/Font<</F1 "), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("/XObject<<" + image.name + " "), std::string::npos) << pages[0];
  EXPECT_EQ(pages[1].find("/Font"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("/Pattern<<" + pattern + " "), std::string::npos) << pages[1];
  EXPECT_NE(pdf.find("/Type/Pages/Kids["), std::string::npos);
  EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
  ASSERT_EQ(contents.size(), 3u);  // two pages and the pattern's cell
  // The page stream begins with the /GS0 state line, ahead of what the test appended.
  EXPECT_EQ(contents[0], "/GS0 gs\n/F1 1 Tf\n0 0 m 10 10 l S\n");
  // The font's name keeps only what a name may hold; without a program it
  // is not embedded but still reads back.
  EXPECT_NE(type0.find("/BaseFont/Face-KumiH"), std::string::npos) << type0;
  // No /FontFile2 anywhere confirms the three-byte program was not embedded.
  EXPECT_EQ(pdf.find("/FontFile2"), std::string::npos);
  EXPECT_NE(toUnicode.find("<0007> <5927>"), std::string::npos) << toUnicode;
  EXPECT_EQ(toUnicode.find("<0009>"), std::string::npos) << "glyph 9 was never drawn";
  EXPECT_NE(info.find("/Title(0001-0002)"), std::string::npos) << info;
  EXPECT_NE(info.find("/Creator<FEFF7D447248>"), std::string::npos) << info;
  EXPECT_NE(imageObject.find("/ColorSpace/DeviceRGB"), std::string::npos) << imageObject;
  EXPECT_EQ(streamData(imageObject), std::string("\x10\x20\x30\xFF\xFF\xFF", 6));
}

TEST(PdfDocumentFile, AFileThatCannotBeMadeIsRefused) {
  PdfDocument doc;
  // A path inside a folder that does not exist cannot be created, so open fails. finish after a
  // failed open reports failure too.
  EXPECT_FALSE(doc.open("/nonexistent-kumi-folder/x.pdf", {}));
  EXPECT_FALSE(doc.finish());
}

TEST(PdfDocumentFile, ObjectsLeftUnwrittenOrWrittenTwiceFailTheFile) {
  Scratch s;
  struct Case {
    const char* name;
    std::function<void(PdfFile&, int)> write;  // after object `a` is written once
  };
  // Each case leaves the table inconsistent in one way: a number reserved but never written, one
  // object written twice, or a number the file never handed out.
  const Case cases[] = {
      {"unwritten", [](PdfFile& f, int) { f.reserve(); }},
      {"twice", [](PdfFile& f, int a) { f.object(a, "<<>>"); }},
      {"foreign", [](PdfFile& f, int a) { f.object(a + 5, "<<>>"); }},  // never handed out
  };
  for (const Case& c : cases) {
    PdfFile file;
    ASSERT_TRUE(file.open(s.file(std::string(c.name) + ".pdf")));
    // Object a is reserved and written properly first, so any failure comes from the case's own
    // write.
    const int a = file.reserve();
    file.object(a, "<<>>");
    c.write(file, a);
    EXPECT_FALSE(file.finish(a, a)) << c.name;
  }
}

TEST(PdfDocumentFile, ManyPagesStayInOrderThroughTheWorker) {
  Scratch s;
  const std::string path = s.file("many.pdf");
  PdfDocument doc;
  ASSERT_TRUE(doc.open(path, {"many", "test"}));
  // Each page's content grows by 97 bytes, so streams differ in size and mix-ups in order or
  // length show.
  for (int i = 0; i < 300; ++i) {
    doc.beginPage(100, 100);
    doc.content() += "% page " + std::to_string(i) + "\n" + std::string(size_t(i) * 97, 'x') + "\n";
    doc.endPage();
  }
  ASSERT_TRUE(doc.finish());
  const std::string pdf = slurp(path);
  int next = 0;
  // objects() returns a map keyed by object number, so this walk checks that page contents appear
  // in ascending numbers in page order.
  for (const auto& [n, body] : objects(pdf)) {
    if (body.find("stream\n") == std::string::npos) continue;
    // A page's content starts with the state every page starts with.
    const std::string start = "/GS0 gs\n% page ";
    const std::string data = streamData(body);
    // Streams not starting with the page state line and marker are skipped.
    if (data.rfind(start, 0) != 0) continue;
    // Byte 8 is just past the 8-byte state line, and the marker runs to the next newline.
    EXPECT_EQ(data.substr(8, data.find('\n', 8) - 8), "% page " + std::to_string(next)) << "object " << n;
    // The length is the prefix, the page's digits, two newlines and 97 x per page. For page 12
    // that is 15 + 2 + 2 + 1164 = 1183.
    EXPECT_EQ(data.size(), start.size() + std::to_string(next).size() + 2 + size_t(next) * 97);
    ++next;
  }
  // All 300 markers must have been met, in order.
  EXPECT_EQ(next, 300);
}

}  // namespace
}  // namespace kumi::platform::pdf
