/*
 * Builds a PDF through file_ by reserving object numbers first and writing bodies later, so pages
 * can name the page tree, fonts and state before those are written. Between beginPage and endPage,
 * content and per-page resource lists build up. Fonts are shared across pages and written only in
 * finish, once all used glyphs are flagged: each becomes a Type0 font over a CIDFontType2 with an
 * embedded subset, widths and a ToUnicode map. The calls go open, pages, then finish.
 */
#include "platform/pdf/pdf_document.h"

#include <algorithm>
#include <ctime>

#include "platform/pdf/font_program.h"

namespace kumi::platform::pdf {
namespace {

// An indirect reference, always generation 0: 12 gives "12 0 R".
std::string ref(int object) { return std::to_string(object) + " 0 R"; }

// A PDF name from ASCII letters and digits; anything else is left out, so a
// font's name can never break the dictionary it stands in.
std::string nameOf(const std::string& s) {
  std::string n = "/";
  for (char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '+') {
      n += c;
    }
  }
  // When nothing is kept, only the slash is left, so a name with none of these characters becomes
  // /Font.
  return n.size() > 1 ? n : "/Font";
}

std::string number(double v, int decimals = 3) {
  std::string s;
  appendNumber(s, v, decimals);
  return s;
}

}  // namespace

// The page tree's number is reserved first so each page can name it as /Parent. A file that fails
// to open leaves open_ false, so finish returns false.
bool PdfDocument::open(const std::string& path, const Info& info) {
  info_ = info;
  if (!file_.open(path)) return false;
  pagesObject_ = file_.reserve();
  // Stroke adjustment: hairlines a dot wide stay a whole pixel wide on
  // screens, as they print.
  stateObject_ = file_.reserve();
  file_.object(stateObject_, "<</Type/ExtGState/SA true/SM 0.02>>");
  open_ = true;
  return true;
}

void PdfDocument::beginPage(double widthPt, double heightPt) {
  width_ = widthPt;
  height_ = heightPt;
  // Each page's content begins by selecting GS0, which endPage puts in every page's resources.
  content_ = "/GS0 gs\n";
  pageFonts_.clear();
  pageXObjects_.clear();
  pagePatterns_.clear();
  inPage_ = true;
}

// One Font per source pointer, shared by all pages. Its used flags, one per 16-bit glyph id,
// decide what writeFont embeds. nextResource_ numbers fonts, images and patterns alike, so their
// names never share a number.
size_t PdfDocument::font(const std::shared_ptr<const FontSource>& source) {
  auto it = fontIndex_.find(source.get());
  if (it == fontIndex_.end()) {
    Font f;
    f.source = source;
    f.resource = "/F" + std::to_string(nextResource_++);
    f.object = file_.reserve();
    f.used.assign(65536, false);
    fonts_.push_back(std::move(f));
    it = fontIndex_.emplace(source.get(), fonts_.size() - 1).first;
  }
  if (std::find(pageFonts_.begin(), pageFonts_.end(), it->second) == pageFonts_.end()) {
    pageFonts_.push_back(it->second);
  }
  return it->second;
}

// Each pixel is read as 0xAARRGGBB: red, green and blue go to the image, and the top byte goes to
// a soft mask when alpha is set. Negative sizes count as 0, and pixels past the span are white and
// opaque: 2 × 2 with three pixels gives a white fourth.
PdfDocument::Image PdfDocument::image(int width, int height, std::span<const uint32_t> pixels, bool alpha) {
  const std::string name = "/Im" + std::to_string(nextResource_++);
  const int object = file_.reserve();
  const size_t count = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
  std::string rgb;
  rgb.reserve(count * 3);
  std::string mask;
  if (alpha) mask.reserve(count);
  for (size_t i = 0; i < count && i < pixels.size(); ++i) {
    const uint32_t p = pixels[i];
    rgb += char(p >> 16);
    rgb += char(p >> 8);
    rgb += char(p);
    if (alpha) mask += char(p >> 24);
  }
  rgb.resize(count * 3, '\xFF');
  std::string dict = "/Type/XObject/Subtype/Image/Width " + std::to_string(width) +
                     "/Height " + std::to_string(height) +
                     "/ColorSpace/DeviceRGB/BitsPerComponent 8";
  if (alpha) {
    mask.resize(count, '\xFF');
    const int smask = file_.reserve();
    file_.stream(smask,
                 "/Type/XObject/Subtype/Image/Width " + std::to_string(width) + "/Height " +
                     std::to_string(height) + "/ColorSpace/DeviceGray/BitsPerComponent 8",
                 std::move(mask));
    dict += "/SMask " + ref(smask);
  }
  file_.stream(object, std::move(dict), std::move(rgb));
  // Only the current page's resources list the image.
  pageXObjects_.push_back(name + " " + ref(object));
  return {name, object};
}

std::string PdfDocument::tilingPattern(double width, double height, const std::string& cellContent,
                                       const double (&m)[6], const std::string& resources) {
  const std::string name = "/P" + std::to_string(nextResource_++);
  const int object = file_.reserve();
  // One cell of width × height repeats at that same step, so cells touch without gap or overlap.
  std::string dict = "/Type/Pattern/PatternType 1/PaintType 1/TilingType 1/BBox[0 0 " +
                     number(width) + " " + number(height) + "]/XStep " + number(width) +
                     "/YStep " + number(height) + "/Resources<<" + resources + ">>/Matrix[";
  for (int i = 0; i < 6; ++i) dict += (i ? " " : "") + number(m[i], 6);
  dict += "]";
  file_.stream(object, std::move(dict), cellContent);
  pagePatterns_.push_back(name + " " + ref(object));
  return name;
}

void PdfDocument::endPage() {
  // Without an open page there is nothing to write, which lets finish call this unconditionally.
  if (!inPage_) return;
  inPage_ = false;
  const int contents = file_.reserve();
  const int page = file_.reserve();
  file_.stream(contents, {}, std::move(content_));
  content_ = {};
  std::string body = "<</Type/Page/Parent " + ref(pagesObject_) + "/MediaBox[0 0 " +
                     number(width_) + " " + number(height_) + "]/Resources<</ExtGState<</GS0 " +
                     ref(stateObject_) + ">>";
  if (!pageFonts_.empty()) {
    body += "/Font<<";
    for (size_t f : pageFonts_) body += fonts_[f].resource + " " + ref(fonts_[f].object);
    body += ">>";
  }
  if (!pageXObjects_.empty()) {
    body += "/XObject<<";
    for (const auto& x : pageXObjects_) body += x;
    body += ">>";
  }
  if (!pagePatterns_.empty()) {
    body += "/Pattern<<";
    for (const auto& p : pagePatterns_) body += p;
    body += ">>";
  }
  body += ">>/Contents " + ref(contents) + ">>";
  file_.object(page, std::move(body));
  pageObjects_.push_back(page);
}

void PdfDocument::writeFont(Font& font) {
  const FontSource& src = *font.source;
  // A font that does not parse gets no subset, descriptor or widths, only the branch below that
  // still writes its ToUnicode map.
  const auto info = readTrueType(src.bytes);
  std::vector<uint16_t> glyphs;
  for (size_t g = 0; g < font.used.size(); ++g) {
    // Rising g keeps the list sorted, as widthsArray needs. When the font parses, ids beyond its
    // glyph count are dropped.
    if (font.used[g] && (!info || g < info->numGlyphs)) glyphs.push_back(uint16_t(g));
  }
  std::vector<uint8_t> program;
  if (info) program = subsetTrueType(src.bytes, glyphs);
  const std::string name = nameOf(src.postscriptName);
  const int cidFont = file_.reserve();
  const int toUnicode = file_.reserve();
  if (!info || program.empty()) {
    // A font that cannot be embedded still names its glyphs' characters;
    // a reader draws them with a face of its own.
    file_.object(font.object, "<</Type/Font/Subtype/Type0/BaseFont" + name +
                                  "/Encoding/Identity-H/DescendantFonts[" + ref(cidFont) +
                                  "]/ToUnicode " + ref(toUnicode) + ">>");
    file_.object(cidFont, "<</Type/Font/Subtype/CIDFontType2/BaseFont" + name +
                              "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                              "/CIDToGIDMap/Identity>>");
  } else {
    // Converts font units to thousandths of an em; unitsPerEm is nonzero because parsing rejects
    // 0. With 2048 units, an ascent of 1854 becomes about 905.
    const double k = 1000.0 / info->unitsPerEm;
    const int descriptor = file_.reserve();
    const int fontFile = file_.reserve();
    file_.object(font.object, "<</Type/Font/Subtype/Type0/BaseFont" + name +
                                  "/Encoding/Identity-H/DescendantFonts[" + ref(cidFont) +
                                  "]/ToUnicode " + ref(toUnicode) + ">>");
    // Glyphs missing from /W take the default width of 1000, a full em.
    file_.object(cidFont, "<</Type/Font/Subtype/CIDFontType2/BaseFont" + name +
                              "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                              "/FontDescriptor " + ref(descriptor) + "/DW 1000/W" +
                              widthsArray(*info, glyphs) + "/CIDToGIDMap/Identity>>");
    // Flags: symbolic (the font's own glyph set), fixed pitch when it says so.
    const int flags = 4 | (info->fixedPitch ? 1 : 0);
    file_.object(descriptor,
                 "<</Type/FontDescriptor/FontName" + name + "/Flags " + std::to_string(flags) +
                     "/FontBBox[" + number(info->xMin * k, 0) + " " + number(info->yMin * k, 0) +
                     " " + number(info->xMax * k, 0) + " " + number(info->yMax * k, 0) +
                     "]/ItalicAngle " + number(info->italicAngle, 2) + "/Ascent " +
                     number(info->ascent * k, 0) + "/Descent " + number(info->descent * k, 0) +
                     "/CapHeight " + number(info->capHeight * k, 0) +
                     "/StemV 80/FontFile2 " + ref(fontFile) + ">>");
    const size_t length = program.size();
    // Length1 is the font program's own byte length.
    file_.stream(fontFile, "/Length1 " + std::to_string(length),
                 std::string(program.begin(), program.end()));
  }
  std::vector<std::pair<uint16_t, char32_t>> chars;
  // Only used glyphs are mapped. toUnicodeCMap sorts them, keeps each glyph's first pair and drops
  // values that are not Unicode scalars.
  for (const auto& [g, c] : src.glyphToChar) {
    if (g < font.used.size() && font.used[g]) chars.emplace_back(g, c);
  }
  file_.stream(toUnicode, {}, toUnicodeCMap(chars));
}

bool PdfDocument::finish() {
  if (!open_) return false;
  // Closes a page left open first, so its fonts' glyphs are flagged before the fonts are written.
  endPage();
  for (Font& f : fonts_) writeFont(f);
  std::string kids = "<</Type/Pages/Kids[";
  for (size_t i = 0; i < pageObjects_.size(); ++i) kids += (i ? " " : "") + ref(pageObjects_[i]);
  kids += "]/Count " + std::to_string(pageObjects_.size()) + ">>";
  file_.object(pagesObject_, std::move(kids));
  const int catalog = file_.reserve();
  file_.object(catalog, "<</Type/Catalog/Pages " + ref(pagesObject_) + ">>");
  const int info = file_.reserve();
  char date[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc) != nullptr) std::strftime(date, sizeof date, "D:%Y%m%d%H%M%SZ", &utc);
  file_.object(info, "<</Title" + textString(info_.title) + "/Creator" + textString(info_.creator) +
                         "/Producer(kumi)/CreationDate(" + date + ")>>");
  // Cleared before the file is finished, so a second finish returns false without writing.
  open_ = false;
  return file_.finish(catalog, info);
}

}  // namespace kumi::platform::pdf
