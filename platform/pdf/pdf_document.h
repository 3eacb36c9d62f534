#pragma once
// PdfDocument: pages, fonts and images of one PDF, on top of PdfFile.
//
// A page's content is built by its caller (the player's PDF canvas) and
// handed over when the page ends; the page is then written and forgotten,
// so a document of any length takes the memory of one page. Fonts are
// embedded once the last page is done, each reduced to the glyphs the pages
// used, under the font's own PostScript name, with a map back to the
// characters so that the text can be searched and copied.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/pdf/pdf_file.h"

namespace kumi::platform::pdf {

// A TrueType font to embed, and the character each glyph stands for.
struct FontSource {
  std::vector<uint8_t> bytes;
  std::string postscriptName;  // ASCII
  std::vector<std::pair<uint16_t, char32_t>> glyphToChar;
};

class PdfDocument {
 public:
  struct Info {
    std::string title;    // UTF-8
    std::string creator;  // UTF-8
  };

  bool open(const std::string& path, const Info& info);
  // A page of the given size (points). Its content stream is built in
  // content() and is in the page's own space: origin at the bottom left,
  // one unit a point; it starts with stroke adjustment on.
  void beginPage(double widthPt, double heightPt);
  std::string& content() { return content_; }
  double pageWidth() const { return width_; }  // points, of the page begun last
  void endPage();
  int pages() const { return int(pageObjects_.size()); }

  // The font of a source, for this page; the same source gives the same
  // font throughout the document.
  size_t font(const std::shared_ptr<const FontSource>& source);
  // The name the page's content selects it by ("/F1").
  const std::string& fontName(size_t font) const { return fonts_[font].resource; }
  // Records that the page drew `glyph` of the font.
  void useGlyph(size_t font, uint16_t glyph) {
    if (glyph < fonts_[font].used.size()) fonts_[font].used[glyph] = true;
  }

  // An image of 0xAARRGGBB pixels, top row first, written at once; its
  // resource name ("/Im3") is the page's. With `alpha`, the alpha channel
  // becomes its soft mask.
  struct Image {
    std::string name;
    int object = 0;
  };
  Image image(int width, int height, std::span<const uint32_t> pixels, bool alpha);
  // A coloured tiling pattern whose cell is `width` × `height` units of its
  // own space, drawn by `cellContent` with `resources` (a dictionary's
  // entries), placed on the page by `matrix` (six numbers, pattern space to
  // the page's default space). Its resource name ("/P4") is the page's.
  std::string tilingPattern(double width, double height, const std::string& cellContent,
                            const double (&matrix)[6], const std::string& resources = {});

  // Embeds the fonts, writes the page tree, and closes the file. False
  // when anything could not be written.
  bool finish();

 private:
  struct Font {
    std::shared_ptr<const FontSource> source;
    std::string resource;
    int object = 0;
    std::vector<bool> used;  // by glyph
  };
  void writeFont(Font& font);

  PdfFile file_;
  Info info_;
  int pagesObject_ = 0;
  int stateObject_ = 0;  // the graphics state every page starts with
  std::vector<int> pageObjects_;
  std::vector<Font> fonts_;
  std::map<const FontSource*, size_t> fontIndex_;
  std::string content_;
  double width_ = 0, height_ = 0;
  std::vector<size_t> pageFonts_;             // fonts used on the page
  std::vector<std::string> pageXObjects_;     // "/Im3 12 0 R"
  std::vector<std::string> pagePatterns_;     // "/P4 13 0 R"
  int nextResource_ = 1;
  bool inPage_ = false;
  bool open_ = false;
};

}  // namespace kumi::platform::pdf
