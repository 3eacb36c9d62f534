/*
 * Tests CharacterDrawer by drawing character records into an EmfWriter page and comparing the text
 * that formatEmf produces. Page bundles the writer, the settings, the rule outline, an optional
 * image painter and a drawer that joins runs. dump flushes held characters, finishes the metafile
 * and cuts away everything up to the SETMAPMODE line and the EOF trailer, leaving only the
 * drawer's records. The tests cover several areas: font fields and text positions per record
 * change, the exact record sequence of each effect, the font cache and its 40-byte face
 * comparison, and the size arithmetic. They also check that joined runs put every glyph where an
 * unjoined drawing puts it.
 */
#include "renderer/drawing/character_drawing.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include "platform/base/cp932.h"
#include "platform/emf/emf_writer.h"
#include "tools/emfdump/emfdump_format.h"

namespace kumi::renderer::drawing {
namespace {

using pagefile::CharacterRecord;
using platform::rgb;

const platform::ReferenceDevice kA4{4760, 6814, 201, 288, 0, 0};
// Standard page: pageScale 100 with HiMetric mapping (0.01 mm), divisor 1, correction 1.0.
constexpr PageUnits kStandard{100, 1, 1.0};
// Large page: pageScale 10 with LoMetric mapping (0.1 mm), divisor 10, correction 1.03.
constexpr PageUnits kLarge{10, 10, 1.03};

// 組 at 100 mm across, 50 mm down; 12 Q, face A, horizontal, black.
CharacterRecord kumi() {
  CharacterRecord r;
  r.page = {'0', '0', '0', '1'};
  // 1600 and 800 come out as the point (10000,-5000) on a standard page: 100 mm and 50 mm, with y
  // negated.
  r.x = 1600;
  r.y = 800;
  r.code[0] = 0x91;
  r.code[1] = 0x67;
  r.fontLetter = 'A';
  // This size code gives height 300, width 150 and an em of 48 engine units, which is 300 logical
  // units.
  r.sizeCode = 0xC1;
  r.cls = 'K';
  r.colour[0] = '1';
  r.direction = 'Y';
  // Style 0 has no effect, so the character is plain and may join a run.
  r.style = '\0';
  return r;
}

class Page {
 public:
  // Picks the mapping mode from pageScale, the same way the large and standard units differ.
  explicit Page(PageUnits units = kStandard) : units_(units), writer_(kA4, {0, 0, 21000, 29700}, "") {
    writer_.setMapMode(units.pageScale == 100 ? platform::MapMode::HiMetric
                                              : platform::MapMode::LoMetric);
  }
  void draw(const CharacterRecord& r) {
    // The context is built at each draw from references to the public members, so a test can
    // change settings, outline or painter between draws.
    drawer.draw(r, {writer_, units_, settings, outline, painter});
  }
  // Each character drawn by a text record of its own.
  void drawAlone(const CharacterRecord& r) {
    // Flushing after each draw turns every character into its own text record, even though this
    // drawer joins runs.
    draw(r);
    drawer.flush(writer_);
  }
  // The records the characters made, one dump line each.
  std::string dump() {
    // Flushes first, since held characters are not in the metafile until then.
    drawer.flush(writer_);
    const std::string all = tools::formatEmf(writer_.finish());
    // The body starts on the line after SETMAPMODE and ends before "EOF\n", so a test sees only
    // what the drawer wrote.
    const size_t start = all.find("SETMAPMODE");
    const size_t body = all.find('\n', start) + 1;
    return all.substr(body, all.rfind("EOF\n") - body);
  }

  CharacterSettings settings;
  RuleOutline outline;
  ImageFillPainter* painter = nullptr;
  // JoinRuns::Yes, so a single character is also held and gets its dx at flush.
  CharacterDrawer drawer{JoinRuns::Yes};

 private:
  PageUnits units_;
  platform::EmfWriter writer_;
};

// Colour 5 is red. Width is half the height (150 of 300). dx=300 is the advance the flush appends
// for the lone held character.
TEST(CharacterDrawing, HorizontalCharacter) {
  Page page;
  CharacterRecord r = kumi();
  r.colour[0] = '5';
  page.draw(r);
  EXPECT_EQ(page.dump(),
            "SETBKMODE TRANSPARENT\n"
            "SETTEXTCOLOR rgb(255,0,0)\n"
            "EXTCREATEFONTINDIRECTW #1 face=\"ＭＳ 明朝\" height=300 width=150 escapement=0 "
            "orientation=0 weight=0 charset=1 quality=2\n"
            "SELECTOBJECT #1\n"
            "EXTTEXTOUTW (10000,-5000) \"組\" dx=300\n");
}

// One line a case: what the record changes, and the font and text lines it
// must give.
struct FontCase {
  const char* name;
  // Changes the record, and where needed the settings, before the one draw.
  void (*change)(CharacterRecord&, CharacterSettings&);
  PageUnits units;
  // Matched as a substring, so a case lists only the fields it tests.
  const char* font;  // the EXTCREATEFONTINDIRECTW fields after the handle
  const char* text;  // the EXTTEXTOUTW line
};

class CharacterFont : public ::testing::TestWithParam<FontCase> {};

// Substring checks let each case name only the font fields and text position it cares about.
TEST_P(CharacterFont, MakesTheFontAndPlacesTheText) {
  const FontCase& c = GetParam();
  Page page(c.units);
  CharacterRecord r = kumi();
  c.change(r, page.settings);
  page.draw(r);
  const std::string dump = page.dump();
  // The handle is #1 because this is the first font on a fresh page.
  EXPECT_NE(dump.find(std::string("EXTCREATEFONTINDIRECTW #1 ") + c.font), std::string::npos) << dump;
  EXPECT_NE(dump.find(c.text), std::string::npos) << dump;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterFont,
    ::testing::Values(
        FontCase{"empty_font_entry_draws_in_default_face",
                 [](CharacterRecord& r, CharacterSettings&) { r.fontLetter = '4'; }, kStandard,
                 "face=\"ＭＳ 明朝\" height=300 width=150 escapement=0 orientation=0 weight=0",
                 "EXTTEXTOUTW (10000,-5000) \"組\""},
        FontCase{"font_entry_face",
                 [](CharacterRecord& r, CharacterSettings& s) {
                   // Font letter '2' selects the second FontFaces entry, index 1.
                   r.fontLetter = '2';
                   s.fontFaces[1] = platform::utf8ToCp932Lossy("ＭＳ ゴシック");
                 },
                 kStandard, "face=\"ＭＳ ゴシック\" height=300", "EXTTEXTOUTW (10000,-5000)"},
        // Turned: the vertical face at 900, one em (48 units, 3 mm) right.
        FontCase{"turned_face",
                 [](CharacterRecord& r, CharacterSettings&) { r.direction = 'T'; }, kStandard,
                 "face=\"@ＭＳ 明朝\" height=300 width=150 escapement=900 orientation=900",
                 "EXTTEXTOUTW (10300,-5000) \"組\""},
        // The second family stands upright as the first does: V like Y, W like T.
        FontCase{"second_family_horizontal_is_upright",
                 [](CharacterRecord& r, CharacterSettings&) { r.direction = 'V'; }, kStandard,
                 "face=\"ＭＳ 明朝\" height=300 width=150 escapement=0 orientation=0",
                 "EXTTEXTOUTW (10000,-5000) \"組\""},
        FontCase{"second_family_vertical_is_turned_upright",
                 [](CharacterRecord& r, CharacterSettings&) { r.direction = 'W'; }, kStandard,
                 "face=\"@ＭＳ 明朝\" height=300 width=150 escapement=900 orientation=900",
                 "EXTTEXTOUTW (10300,-5000) \"組\""},
        FontCase{"unknown_direction_is_drawn_vertical_as_written",
                 [](CharacterRecord& r, CharacterSettings&) { r.direction = 'Q'; }, kStandard,
                 "face=\"@ＭＳ 明朝\" height=300 width=150 escapement=2700 orientation=2700",
                 "EXTTEXTOUTW (10300,-5000) \"組\""},
        FontCase{"vertical_entry_gets_one_at",
                 [](CharacterRecord& r, CharacterSettings& s) {
                   r.direction = 'W';
                   r.fontLetter = '1';
                   // An entry that already starts with "@" is used as it is and gets no second
                   // "@".
                   s.fontFaces[0] = "@Face";
                 },
                 kStandard, "face=\"@Face\" height=300", "EXTTEXTOUTW (10300,-5000)"},
        FontCase{"style_V_adds_nothing",
                 [](CharacterRecord& r, CharacterSettings&) { r.style = 'V'; }, kStandard,
                 "face=\"ＭＳ 明朝\" height=300 width=150 escapement=0 orientation=0 weight=0 "
                 "charset=1",
                 "EXTTEXTOUTW (10000,-5000)"},
        FontCase{"bold_italic",
                 [](CharacterRecord& r, CharacterSettings&) { r.style = '7'; }, kStandard,
                 "face=\"ＭＳ 明朝\" height=300 width=150 escapement=0 orientation=0 weight=800 "
                 "italic",
                 "EXTTEXTOUTW (10000,-5000)"},
        FontCase{"scales",
                 [](CharacterRecord& r, CharacterSettings&) {
                   // Scale '3' is 0.75 and '5' is 0.55. Height is 300 × 0.55 = 165, and width is
                   // 0.75 × 150 = 112.5, truncated to 112.
                   r.widthScale = '3';
                   r.heightScale = '5';
                 },
                 kStandard, "face=\"ＭＳ 明朝\" height=165 width=112 ", "EXTTEXTOUTW (10000,-5000)"},
        FontCase{"unlisted_size_is_5Q",
                 [](CharacterRecord& r, CharacterSettings&) { r.sizeCode = 0xCB; }, kStandard,
                 "face=\"ＭＳ 明朝\" height=125 width=62 ", "EXTTEXTOUTW (10000,-5000)"},
        // Large page: trunc(125 / 10 × 1.03) = 12, positions in 0.1 mm.
        FontCase{"large_page_5Q",
                 [](CharacterRecord& r, CharacterSettings&) { r.sizeCode = 0xB3; }, kLarge,
                 "face=\"ＭＳ 明朝\" height=12 width=6 ", "EXTTEXTOUTW (1000,-500)"},
        FontCase{"single_byte",
                 [](CharacterRecord& r, CharacterSettings&) {
                   r.cls = 'A';
                   // A half-width character gets half the full-width advance: dx=150.
                   r.singleByte = 0xB6;  // ｶ
                 },
                 kStandard, "face=\"ＭＳ 明朝\"", "EXTTEXTOUTW (10000,-5000) \"ｶ\" dx=150"},
        FontCase{"single_byte_X_draws_double_byte_form",
                 [](CharacterRecord& r, CharacterSettings&) {
                   r.cls = 'A';
                   r.singleByte = 0xB6;
                   // Style 'X' draws the record's double-byte code, which is still 組 from kumi(),
                   // instead of the single byte.
                   r.style = 'X';
                 },
                 kStandard, "face=\"ＭＳ 明朝\"", "EXTTEXTOUTW (10000,-5000) \"組\" dx=300"},
        FontCase{"negative_position_after_shift",
                 [](CharacterRecord& r, CharacterSettings&) {
                   // -17 and -33 come out as -106 and -206, so with y negated the point is
                   // (-106,206).
                   r.x = -17;
                   r.y = -33;
                 },
                 kStandard, "face=\"ＭＳ 明朝\"", "EXTTEXTOUTW (-106,206)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Style 'N' both draws the double-byte form and fills. Colour 2 is blue. The path opens before the
// pen, brush and opaque mode, and the brush is selected before the pen. Both are restored to the
// stock objects, deleted, and the path is aborted.
TEST(CharacterDrawing, FilledDrawsTheDoubleByteFormInAnOpaquePath) {
  Page page;
  CharacterRecord r = kumi();
  r.cls = 'A';
  r.singleByte = 'a';
  r.style = 'N';
  r.colour[0] = '2';
  page.draw(r);
  const std::string d = page.dump();
  const size_t text = d.find("EXTTEXTOUTW");
  // Skips the 16 characters of "SELECTOBJECT #1\n", so the comparison covers everything after the
  // font is selected.
  EXPECT_EQ(d.substr(d.find("SELECTOBJECT #1\n") + 16),
            "BEGINPATH\n"
            "CREATEPEN #2 style=SOLID width=1 color=rgb(0,0,255)\n"
            "CREATEBRUSHINDIRECT #3 style=SOLID color=rgb(0,0,255)\n"
            "SETBKMODE OPAQUE\n"
            "EXTTEXTOUTW (10000,-5000) \"組\" dx=300\n"
            "ENDPATH\n"
            "SELECTOBJECT #3\n"
            "SELECTOBJECT #2\n"
            "STROKEANDFILLPATH\n"
            "SELECTOBJECT WHITE_BRUSH\n"
            "SELECTOBJECT BLACK_PEN\n"
            "DELETEOBJECT #3\n"
            "DELETEOBJECT #2\n"
            "ABORTPATH\n")
      << d;
  // An effect character is never held back, so exactly one text record exists.
  EXPECT_EQ(d.find("EXTTEXTOUTW", text + 1), std::string::npos) << "drawn once";
}

TEST(CharacterDrawing, HollowStrokesTheOutlineOnly) {
  Page page;
  CharacterRecord r = kumi();
  // Style 'O' is hollow. Pen and brush are both made, but only the pen is selected and stroked,
  // and both are deleted.
  r.style = 'O';
  page.draw(r);
  const std::string d = page.dump();
  EXPECT_NE(d.find("BEGINPATH\n"
                   "CREATEPEN #2 style=SOLID width=1 color=rgb(0,0,0)\n"
                   "CREATEBRUSHINDIRECT #3 style=SOLID color=rgb(0,0,0)\n"
                   "EXTTEXTOUTW (10000,-5000) \"組\" dx=300\n"
                   "ENDPATH\n"
                   "SELECTOBJECT #2\n"
                   "STROKEPATH\n"
                   "SELECTOBJECT BLACK_PEN\n"
                   "DELETEOBJECT #2\n"
                   "DELETEOBJECT #3\n"
                   "ABORTPATH\n"),
            std::string::npos)
      << d;
  // Unlike the filled effect, hollow never switches to opaque mode.
  EXPECT_EQ(d.find("OPAQUE"), std::string::npos);
}

// pageScale logical units make one millimetre under both mappings: +100 on a standard page, +10 on
// a large one. Grey is drawn first at that offset, then the text in its own colour (3 is green) at
// the real place.
TEST(CharacterDrawing, ShadowIsGreyOneMillimetreDownAndRight) {
  for (const PageUnits& units : {kStandard, kLarge}) {
    Page page(units);
    CharacterRecord r = kumi();
    r.style = 'S';
    r.colour[0] = '3';
    page.draw(r);
    const std::string d = page.dump();
    const std::string at = units.pageScale == 100 ? "(10100,-5100)" : "(1010,-510)";
    const std::string main = units.pageScale == 100 ? "(10000,-5000)" : "(1000,-500)";
    EXPECT_NE(d.find("SETTEXTCOLOR rgb(191,191,191)\nEXTTEXTOUTW " + at +
                     " \"組\"" + (units.pageScale == 100 ? " dx=300" : " dx=30") +
                     "\nSETTEXTCOLOR rgb(0,255,0)\nEXTTEXTOUTW " + main),
              std::string::npos)
        << d;
  }
}

TEST(CharacterDrawing, BorderedStrokesWithTheRuleOutline) {
  struct Case {
    RuleOutline outline;
    const char* pen;
  };
  // RW 30 (a file width of 3 on a standard page): trunc(30 × 38.1 / 56.7 × 10) = 201.
  for (const Case& c : {Case{{30, false, rgb(255, 0, 0)}, "width=201 color=rgb(255,0,0)"},
                        Case{{30, true, rgb(255, 0, 0)}, "width=201 color=rgb(231,231,231)"},
                        Case{{}, "width=0 color=rgb(0,0,0)"}}) {
    Page page;
    page.outline = c.outline;
    CharacterRecord r = kumi();
    // Style 'Y' is bordered. The text's path is stroked with the rule pen and aborted, and the
    // text is then drawn again on top.
    r.style = 'Y';
    page.draw(r);
    const std::string d = page.dump();
    EXPECT_NE(d.find(std::string("BEGINPATH\n"
                                 "EXTTEXTOUTW (10000,-5000) \"組\" dx=300\n"
                                 "ENDPATH\n"
                                 "CREATEPEN #2 style=SOLID ") +
                     c.pen +
                     "\n"
                     "SELECTOBJECT #2\n"
                     "STROKEPATH\n"
                     "SELECTOBJECT BLACK_PEN\n"
                     "DELETEOBJECT #2\n"
                     "ABORTPATH\n"
                     "EXTTEXTOUTW (10000,-5000) \"組\" dx=300\n"),
              std::string::npos)
        << d;
  }
}

TEST(CharacterDrawing, ImageFilledClipsThePictureToTheGlyph) {
  // Records the path and box the drawer asks for, and draws a rectangle where the bitmap would go
  // so the dump shows it inside the clip. y arrives downwards and is negated here.
  struct Recorder : ImageFillPainter {
    void drawImageFill(platform::DeviceContext& dc, const std::string& p, int32_t x, int32_t y,
                       int32_t w, int32_t h) override {
      path = p;
      box = {x, y, w, h};
      dc.rectangle({x, -y, x + w, -(y + h)});  // stands for the bitmap
    }
    std::string path;
    platform::BlitRect box;
  } recorder;
  Page page;
  page.painter = &recorder;
  CharacterRecord r = kumi();
  r.style = 'Z';
  page.draw(r);
  // The box is the cell: (10000,5000) with a side of one em, 48 engine units, which is 300 logical
  // units.
  EXPECT_EQ(recorder.box, (platform::BlitRect{10000, 5000, 300, 300}));
  const std::string name = platform::utf8ToCp932Lossy("雲.bmp");
  // Only the tail is compared, since imageFillPath puts the current directory in front of the
  // name.
  EXPECT_EQ(recorder.path.substr(recorder.path.size() - name.size()), name);
  EXPECT_NE(page.dump().find("BEGINPATH\n"
                             "EXTTEXTOUTW (10000,-5000) \"組\" dx=300\n"
                             "ENDPATH\n"
                             "SELECTCLIPPATH COPY\n"
                             "RECTANGLE (10000,-5000,10300,-5300)\n"
                             "EXTSELECTCLIPRGN COPY default\n"
                             "ABORTPATH\n"),
            std::string::npos);

  // A turned glyph hangs from one em right of its cell but stands inside the
  // cell: the picture fills the cell, or the clip would leave nothing of it.
  Page vertical;
  vertical.painter = &recorder;
  r.direction = 'T';
  vertical.draw(r);
  // The turned text goes out at 10300, yet the box stays on the cell at 10000.
  EXPECT_EQ(recorder.box, (platform::BlitRect{10000, 5000, 300, 300}));
  EXPECT_NE(vertical.dump().find("EXTTEXTOUTW (10300,-5000) \"組\""), std::string::npos);
}

// A shift and a colour change make no font. A new size (400 high) makes one, and switching to
// turned makes one that the next two turned characters reuse. pageOpened forgets the cache, so the
// next draw makes a fourth.
TEST(CharacterDrawing, FontCacheMakesAFontOnlyWhenAValueChanges) {
  Page page;
  CharacterRecord r = kumi();
  page.draw(r);
  r.x += 48;
  r.colour[0] = '5';  // colour is no font value
  page.draw(r);
  EXPECT_EQ(page.drawer.fontsCreated(), 1);
  r.sizeCode = 0xC9;
  page.draw(r);
  EXPECT_EQ(page.drawer.fontsCreated(), 2);
  // A run of turned characters keeps its one font.
  r.direction = 'T';
  page.draw(r);
  page.draw(r);
  page.draw(r);
  EXPECT_EQ(page.drawer.fontsCreated(), 3);
  // A new page starts without a font.
  page.drawer.pageOpened();
  page.draw(r);
  EXPECT_EQ(page.drawer.fontsCreated(), 4);
  const std::string d = page.dump();
  // The old font goes once the new one is selected, never while selected.
  EXPECT_NE(d.find("EXTCREATEFONTINDIRECTW #2 face=\"ＭＳ 明朝\" height=400"), std::string::npos) << d;
  // The new font is selected before the old one is deleted.
  EXPECT_NE(d.find("SELECTOBJECT #2\nDELETEOBJECT #1\n"), std::string::npos) << d;
}

TEST(CharacterDrawing, FacesDifferingAfterFortyBytesShareAFont) {
  Page page;
  CharacterRecord r = kumi();
  r.fontLetter = '1';
  // Both faces share their first 40 bytes and differ only after them, so the second draw reuses
  // the font.
  page.settings.fontFaces[0] = std::string(40, 'F') + "one";
  page.draw(r);
  page.settings.fontFaces[0] = std::string(40, 'F') + "two";
  page.draw(r);
  EXPECT_EQ(page.drawer.fontsCreated(), 1);
  // A difference inside the first 40 bytes makes a new font.
  page.settings.fontFaces[0] = std::string(39, 'F') + "G";
  page.draw(r);
  EXPECT_EQ(page.drawer.fontsCreated(), 2);
}

TEST(CharacterDrawing, FontSizeArithmetic) {
  FontKey key;
  key.height = 300.0;
  key.width = 150.0;
  key.heightScale = 0.55;
  key.widthScale = 0.95;
  const platform::LogFont f = fontFor(key, kStandard);
  EXPECT_EQ(f.height, 165);  // 300 × 0.55 = 165.00000000000003
  EXPECT_EQ(f.width, 142);   // 0.95 × 150 = 142.5
  key.height = 2500.0;
  key.width = 1250.0;
  key.heightScale = key.widthScale = 1.0;
  // On the large page the divisor of 10 applies before the correction: 2500 / 10 = 250, then ×
  // 1.03.
  const platform::LogFont g = fontFor(key, kLarge);
  EXPECT_EQ(g.height, 257);  // 250 × 1.03 = 257.5
  EXPECT_EQ(g.width, 128);   // 125 × 1.03 = 128.75
}

// Every glyph of a page's text records, one line each: where it stands
// (the record's reference plus the advances before it, along the font's
// escapement), its character, the font's fields and the text colour.
std::vector<std::string> glyphsOf(const std::string& dump) {
  // Replays a dump into one line per glyph: position, character, the selected font's fields and
  // the text colour. Positions follow each record's dx along the font's escapement. Comparing
  // these lists shows whether joining moved, restyled or lost any glyph.
  std::vector<std::string> glyphs;
  std::map<std::string, std::string> fonts;  // "#n" -> its fields
  std::string font, colour;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::string kind, handle;
    in >> kind;
    if (kind == "EXTCREATEFONTINDIRECTW") {
      in >> handle;
      // Stores the fields after the handle, keyed by the handle.
      fonts[handle] = line.substr(line.find(handle) + handle.size());
    } else if (kind == "SELECTOBJECT") {
      in >> handle;
      // Only font handles are in the map, so selecting pens, brushes or stock objects leaves the
      // font unchanged.
      if (fonts.count(handle) != 0) font = fonts[handle];
    } else if (kind == "SETTEXTCOLOR") {
      in >> colour;
    } else if (kind == "EXTTEXTOUTW") {
      int x = 0, y = 0;
      char c = 0;
      in >> c >> x >> c >> y >> c;
      const size_t open = line.find('"'), close = line.rfind('"');
      const std::string text = line.substr(open + 1, close - open - 1);
      std::vector<int> dx;
      if (const size_t at = line.find(" dx=", close); at != std::string::npos) {
        std::istringstream list(line.substr(at + 4));
        for (int d = 0; list >> d;) {
          dx.push_back(d);
          if (list.peek() == ',') list.get();
        }
      }
      // Assumes a font was selected before any text. The offset 11 is the length of "escapement=".
      const int escapement = std::stoi(font.substr(font.find("escapement=") + 11));
      size_t i = 0;
      for (size_t pos = 0; pos < text.size(); ++i) {
        size_t n = 1;
        const auto lead = static_cast<unsigned char>(text[pos]);
        // The dump's text is UTF-8, so the lead byte gives the length: 組 takes 3 bytes and ASCII
        // takes 1.
        if (lead >= 0xF0) n = 4;
        else if (lead >= 0xE0) n = 3;
        else if (lead >= 0xC0) n = 2;
        glyphs.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ") " +
                         text.substr(pos, n) + font + " " + colour);
        // A glyph with no dx entry advances by 0.
        const int advance = i < dx.size() ? dx[i] : 0;
        // Escapement 0 moves right, 2700 moves down (y falls), and 900 moves the other way.
        if (escapement == 0) x += advance;
        else if (escapement == 2700) y -= advance;
        else if (escapement == 900) y += advance;
        pos += n;
      }
    }
  }
  return glyphs;
}

size_t countOf(const std::string& dump, const std::string& what) {
  size_t n = 0;
  // Resumes one byte after each match, so overlapping matches are counted too.
  for (size_t at = dump.find(what); at != std::string::npos; at = dump.find(what, at + 1)) ++n;
  return n;
}

// A page's worth of characters of every kind: runs across and down, runs
// broken by colour, size, baseline and a step backwards, turned and
// effect characters, single bytes (one a lead byte alone).
std::vector<CharacterRecord> mixedCharacters() {
  std::vector<CharacterRecord> out;
  CharacterRecord r = kumi();
  // Each step is 48 engine units, 3 mm.
  for (int i = 0; i < 4; ++i, r.x += 48) out.push_back(r);  // 組組組組 across, 3 mm apart
  // The loop's last step already added 48, so this character is 68 away: a wider gap still joins.
  r.x += 20;                                                 // wider spacing joins too
  out.push_back(r);
  r.colour[0] = '5';
  out.push_back(r);  // red breaks the run
  r.x += 48;
  r.sizeCode = 0xC9;
  out.push_back(r);  // another size breaks it
  // A new baseline breaks the run.
  r.y += 72;
  out.push_back(r);  // another line
  r.x -= 48;
  // A step back against the direction of writing breaks the run.
  out.push_back(r);  // a step back
  CharacterRecord a = r;
  a.cls = 'A';
  a.x += 200;
  // 0x81 is a lead byte with no second byte, so it does not count as one character and stands
  // alone.
  for (uint8_t b : {uint8_t{'A'}, uint8_t{0xB6}, uint8_t{0x81}, uint8_t{'z'}}) {
    a.singleByte = b;
    a.x += 24;
    out.push_back(a);
  }
  CharacterRecord v = kumi();
  // An unknown direction is drawn at 2700, so these join down the column.
  v.direction = 'Q';  // drawn down a column at 2700
  v.x = 3000;
  for (int i = 0; i < 3; ++i, v.y += 48) out.push_back(v);
  v.direction = 'T';
  for (int i = 0; i < 2; ++i, v.y += 48) out.push_back(v);
  v.direction = 'Q';
  out.push_back(v);
  CharacterRecord e = kumi();
  e.y = 2000;
  // A shadow character is never plain, so it breaks runs on both sides.
  e.style = '8';  // shadow
  out.push_back(e);
  e.x += 48;
  out.push_back(e);
  e.style = '\0';
  e.x += 48;
  out.push_back(e);
  return out;
}

TEST(CharacterDrawing, RunsDrawEveryGlyphWhereItsOwnRecordWould) {
  Page alone, joined;
  for (const CharacterRecord& r : mixedCharacters()) {
    alone.drawAlone(r);
    joined.draw(r);
  }
  // The glyphs drawn one record each are the reference for the joined drawing.
  const std::string a = alone.dump(), j = joined.dump();
  const std::vector<std::string> glyphs = glyphsOf(a);
  EXPECT_EQ(glyphs.size(), mixedCharacters().size());
  EXPECT_EQ(glyphsOf(j), glyphs) << j;
  // The strict inequality demands at least nine fewer text records when joining.
  EXPECT_LT(countOf(j, "EXTTEXTOUTW"), countOf(a, "EXTTEXTOUTW") - 8) << j;
}

TEST(CharacterDrawing, ADrawerThatJoinsNothingDrawsEachCharacterAtOnce) {
  platform::EmfWriter w(kA4, {0, 0, 21000, 29700}, "");
  w.setMapMode(platform::MapMode::HiMetric);
  CharacterSettings settings;
  RuleOutline outline;
  CharacterDrawer drawer;
  CharacterRecord r = kumi();
  // A default drawer does not join, so all three records are already written without a flush.
  for (int i = 0; i < 3; ++i, r.x += 48) drawer.draw(r, {w, kStandard, settings, outline, nullptr});
  // Nothing is held back: the metafile is whole without a flush.
  EXPECT_EQ(countOf(tools::formatEmf(w.finish()), "EXTTEXTOUTW"), 3u);
}

TEST(CharacterDrawing, RunIsOneRecordWithTheStepsAsAdvances) {
  struct Case {
    const char* name;
    std::vector<CharacterRecord> records;
    const char* text;  // the text record(s) expected, one line each
  };
  // k2 is 48 units on and k3 another 60. The steps become 300 and 375 logical units, followed by
  // the last character's own 300.
  CharacterRecord k = kumi();
  CharacterRecord k2 = k, k3 = k;
  k2.x += 48;
  k3.x += 48 + 60;
  CharacterRecord col = kumi(), col2, col3;
  // Direction 'Q' runs down at 2700. The column starts one em right (10300), and each 48-unit step
  // down is 300.
  col.direction = 'Q';
  col2 = col3 = col;
  col2.y += 48;
  col3.y += 96;
  CharacterRecord lead = k2;
  lead.cls = 'A';
  // A lone lead byte is not one character, so it is drawn as its own record at its own place.
  lead.singleByte = 0x81;
  CharacterRecord half = k2;
  half.cls = 'A';
  // 'A' is half width: it joins, and its own advance at the end is 150.
  half.singleByte = 'A';
  const Case cases[] = {
      {"across", {k, k2, k3}, "EXTTEXTOUTW (10000,-5000) \"組組組\" dx=300,375,300\n"},
      {"down_a_column", {col, col2, col3}, "EXTTEXTOUTW (10300,-5000) \"組組組\" dx=300,300,300\n"},
      {"half_width_joins", {k, half}, "EXTTEXTOUTW (10000,-5000) \"組A\" dx=300,150\n"},
      {"lead_byte_alone_stays_alone", {k, lead},
       "EXTTEXTOUTW (10000,-5000) \"組\" dx=300\nEXTTEXTOUTW (10300,-5000) \"\xEF\xBF\xBD\" dx=150\n"},
      {"backwards_breaks", {k2, k},
       "EXTTEXTOUTW (10300,-5000) \"組\" dx=300\nEXTTEXTOUTW (10000,-5000) \"組\" dx=300\n"},
  };
  for (const Case& c : cases) {
    Page page;
    for (const CharacterRecord& r : c.records) page.draw(r);
    const std::string d = page.dump();
    std::string texts;
    std::istringstream lines(d);
    for (std::string line; std::getline(lines, line);) {
      // Only the text records are kept for the comparison.
      if (line.starts_with("EXTTEXTOUTW")) texts += line + "\n";
    }
    EXPECT_EQ(texts, c.text) << c.name << "\n" << d;
    // The state is stated once for the run.
    EXPECT_EQ(countOf(d, "SETBKMODE"), 1u) << c.name;
    // Joined characters do not repeat the background mode and text colour, so each appears once
    // per run.
    EXPECT_EQ(countOf(d, "SETTEXTCOLOR"), 1u) << c.name;
  }
}

}  // namespace
}  // namespace kumi::renderer::drawing
