/*
 * Builds the document that hands a page to the word processor. findWordProcessor looks the program
 * up on a colon-separated search path. pictureSizeInDocument shrinks the picture to the A4 text
 * area, and writerDocument wraps the base64 of the PNG bytes in a flat OpenDocument text at that
 * size. The caller writes that text to a file and passes its path to wordProcessorCommand, so the
 * page reaches the word processor as a file and not through any automation.
 */
#include "viewer/logic/word_document.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace kumi::viewer {
namespace {

// A4 with margins of 20 mm: the text area the picture must fit.
constexpr double kTextWidthMm = 170, kTextHeightMm = 257;

// Two decimals and the unit, as the document's lengths need: 170 gives "170.00mm". snprintf cuts
// off rather than overflows should a value ever need more than 31 characters.
std::string mm(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2fmm", v);
  return buf;
}

}  // namespace

// Tries each directory of `path` in order and returns the first "dir/lowriter" that access()
// reports executable. With "/usr/local/bin::/usr/bin", it checks /usr/local/bin/lowriter, skips
// the empty entry, then checks /usr/bin/lowriter.
std::optional<std::string> findWordProcessor(std::string_view path) {
  for (std::string_view name : {"lowriter"}) {
    std::string_view dirs = path;
    while (true) {
      const size_t colon = dirs.find(':');
      // Without a colon, substr takes the rest of the string, so the last entry is checked before
      // the loop ends.
      std::string dir(dirs.substr(0, colon));
      if (!dir.empty()) {
        const std::string candidate = dir + "/" + std::string(name);
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
      }
      if (colon == std::string_view::npos) break;
      dirs.remove_prefix(colon + 1);
    }
  }
  return std::nullopt;
}

SizeD pictureSizeInDocument(SizeD pictureMm) {
  // The negated test also sends NaN sizes here, so a size with no area gives 0 x 0 and no division
  // happens.
  if (!(pictureMm.width > 0 && pictureMm.height > 0)) return {0, 0};
  // Taking the minimum with 1.0 shrinks but never enlarges. For 340 x 100 mm, the ratios are 0.5
  // and 2.57, so the scale is 0.5 and the result is 170 x 50 mm.
  const double scale =
      std::min({1.0, kTextWidthMm / pictureMm.width, kTextHeightMm / pictureMm.height});
  return {pictureMm.width * scale, pictureMm.height * scale};
}

// Standard base64 with '=' padding. The reservation is exact: five bytes give (5 + 2) / 3 * 4 = 8
// characters.
std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                       uint8_t(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += kDigits[(v >> shift) & 63];
  }
  // One or two bytes are left over after the full triples. One byte gives two digits and "==" ("M"
  // becomes "TQ=="), and two bytes give three digits and "=".
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
    if (rest == 2) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += rest == 2 ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// The page layout's 20 mm margins on 210 x 297 mm leave exactly the 170 x 257 mm that
// pictureSizeInDocument fits to. The sizes and the base64 hold no XML special characters, so
// nothing is escaped.
std::string writerDocument(std::string_view png, SizeD sizeMm) {
  std::string doc =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<office:document"
      " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
      " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
      " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
      " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
      " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
      " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
      " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
      " office:version=\"1.3\" office:mimetype=\"application/vnd.oasis.opendocument.text\">\n"
      " <office:automatic-styles>\n"
      "  <style:page-layout style:name=\"A4\"><style:page-layout-properties"
      " fo:page-width=\"210mm\" fo:page-height=\"297mm\" style:print-orientation=\"portrait\""
      " fo:margin-top=\"20mm\" fo:margin-bottom=\"20mm\" fo:margin-left=\"20mm\""
      " fo:margin-right=\"20mm\"/></style:page-layout>\n"
      " </office:automatic-styles>\n"
      " <office:master-styles><style:master-page style:name=\"Standard\""
      " style:page-layout-name=\"A4\"/></office:master-styles>\n"
      " <office:body><office:text><text:p>"
      "<draw:frame draw:name=\"page\" text:anchor-type=\"as-char\" svg:width=\"";
  doc += mm(sizeMm.width) + "\" svg:height=\"" + mm(sizeMm.height) + "\">";
  doc += "<draw:image><office:binary-data>";
  doc += base64(png);
  doc += "</office:binary-data></draw:image></draw:frame></text:p></office:text></office:body>\n"
         "</office:document>\n";
  return doc;
}

Command wordProcessorCommand(const std::string& program, const std::string& documentPath,
                             const std::string& folder) {
  // "-n": the file is the template of a new, untitled document.
  return Command{program, {"--writer", "-n", documentPath}, folder};
}

}  // namespace kumi::viewer
