/*
 * Builds the typesetting report in two steps. analysePages makes one pass over the records: it
 * finds or creates the page entry for each record, then updates that entry according to the
 * record's kind. Character records are tallied by face and Q size, turned into UTF-8, and checked
 * against ReportServices; any service left empty is skipped, with a lenient fallback. formatReport
 * then turns the finished PageReports into the UTF-8 text.
 */
#include "tools/lbpsend/typesetting_report.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/cp932.h"
#include "renderer/drawing/character_tables.h"

namespace kumi::tools {
namespace {

using pagefile::RecordKind;

// The one code point of a UTF-8 text of one character; nullopt otherwise.
std::optional<char32_t> onlyCodePoint(std::string_view s) {
  // Takes the sequence length from the lead byte alone and requires the whole string to be exactly
  // that long. For example, 漢 is E6 BC A2, three bytes: 0x06, then 0x1BC, then 0x6F22.
  if (s.empty()) return std::nullopt;
  const auto b = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  size_t len = b(0) < 0x80 ? 1 : b(0) < 0xE0 ? 2 : b(0) < 0xF0 ? 3 : 4;
  if (len != s.size()) return std::nullopt;
  char32_t c = len == 1 ? b(0) : len == 2 ? b(0) & 0x1F : len == 3 ? b(0) & 0x0F : b(0) & 0x07;
  for (size_t i = 1; i < len; ++i) c = (c << 6) | (b(i) & 0x3F);
  return c;
}

// Each byte becomes two uppercase hex digits, so the bytes FF FF give "FFFF". The 4-byte buffer
// holds two digits and the terminator.
std::string hex(std::string_view bytes) {
  std::string out;
  char buf[4];
  for (char ch : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", static_cast<uint8_t>(ch));
    out += buf;
  }
  return out;
}

// Pads to at least four hex digits: 0x20 gives "U+0020" and 0x6F22 gives "U+6F22".
std::string codePointText(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

// A linear search keeps the first-seen order, which is the page order the report lists.
template <class T>
void addOnce(std::vector<T>& list, const T& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// A linear search by name returns the existing entry, so a page met again adds to it. The returned
// reference stays valid only until the next call, because push_back may move the vector's storage.
PageReport& pageFor(std::vector<PageReport>& pages, const pagefile::PageName& name) {
  const std::string text(name.begin(), name.end());
  for (PageReport& p : pages) {
    if (p.name == text) return p;
  }
  pages.push_back(PageReport{});
  pages.back().name = text;
  return pages.back();
}

void addCharacter(PageReport& page, const pagefile::RecordBytes& bytes, const ReportInput& input,
                  const ReportServices& services) {
  const pagefile::CharacterRecord r = pagefile::decodeCharacter(bytes);
  // Emphasis marks are counted apart and return early, so they never reach the face tally or the
  // glyph checks.
  if (r.style == 'X') {
    ++page.marks;
    return;
  }
  ++page.characters;
  renderer::drawing::CharacterSettings settings;
  settings.fontFaces = input.fontFaces;
  std::string face =
      platform::cp932ToUtf8Lossy(renderer::drawing::faceOfCode(r.fontLetter, r.direction, settings));
  // As drawn: a vertical character takes the "@" face.
  if (r.direction != 'Y' && face.front() != '@') face.insert(face.begin(), '@');
  // The face key includes the "@" prefix, so vertical and horizontal uses of one face are tallied
  // separately, and sizes are keyed by Q.
  ++page.faces[face][renderer::drawing::sizeOfCode(r.sizeCode).q];

  const std::string sjis = characterBytes(r);
  const auto utf8 = platform::cp932ToUtf8(sjis);
  // Without familyOf, the face itself stands in as the family name.
  const std::string family = services.familyOf ? services.familyOf(face) : face;
  // Bytes with no CP932 meaning are listed by their hex code under the family.
  if (!utf8) {
    addOnce(page.unshown[family], "(文字コード " + hex(sjis) + ")");
    return;
  }
  const auto c = onlyCodePoint(*utf8);
  // The text is listed by code when it is more than one code point or a control character below
  // 0x20.
  if (!c || *c < 0x20) {
    addOnce(page.unshown[family], "(文字コード " + hex(sjis) + ")");
    return;
  }
  if (*c == 0x20 || *c == 0x3000) return;  // blanks show as themselves
  // Without a shows service, every character counts as shown.
  const auto shown = services.shows ? services.shows(family, *c) : std::optional<bool>(true);
  // A missing font records only the family. The character itself is not added to unshown.
  if (!shown) {
    addOnce(page.missingFonts, family);
  } else if (!*shown) {
    addOnce(page.unshown[family], *utf8 + " (" + codePointText(*c) + ")");
  }
}

}  // namespace

// Class 'A' characters draw their single byte unless the style asks for the double-byte form, as
// marks do.
std::string characterBytes(const pagefile::CharacterRecord& r) {
  const auto style = renderer::drawing::styleOfCode(r.style);
  if (r.cls == 'A' && !style.doubleByteForm) return std::string(1, static_cast<char>(r.singleByte));
  return std::string{static_cast<char>(r.code[0]), static_cast<char>(r.code[1])};
}

std::vector<PageReport> analysePages(const ReportInput& input, const ReportServices& services) {
  std::vector<PageReport> pages;
  for (const pagefile::RecordBytes& bytes : input.records) {
    // pageFor runs before the kind is checked, so a page whose records are all of other kinds
    // still appears, with zero counts.
    PageReport& page = pageFor(pages, pagefile::pageOf(bytes));
    switch (pagefile::kindOf(bytes)) {
      case RecordKind::Character: addCharacter(page, bytes, input, services); break;
      case RecordKind::Shape: {
        const char shape = pagefile::decodeShape(bytes).shape;
        // Corner sizes and positions only draw nothing of their own.
        if (shape != 'm' && shape != 'd' && shape != 'D') ++page.rules;
        break;
      }
      // Every image-name record counts as an image. The path checked is DataDir plus the file
      // name, still in CP932, and it is converted to UTF-8 only for the list.
      case RecordKind::ImageName: {
        ++page.images;
        const std::string name = pagefile::imageFileName(pagefile::decodeImageName(bytes));
        const std::string path = input.dataDir + name;
        if (services.imageExists && !services.imageExists(path)) {
          addOnce(page.missingImages, platform::cp932ToUtf8Lossy(path));
        }
        break;
      }
      default: break;
    }
  }
  return pages;
}

// faces and unshown print in the key order of std::map, while missingImages and missingFonts print
// in page order. Missing fonts come before the unshown characters in the same section.
std::string formatReport(const std::vector<PageReport>& pages, const ReportInput& input,
                         std::string_view pageFilePath) {
  std::string out = "組版情報\n";
  out += "ページファイル: " + std::string(pageFilePath) + "\n";
  out += "レコード数: " + std::to_string(input.records.size()) + "\n";
  // The note appears only when bytes were left over after the last whole record.
  if (input.trailingBytes > 0) {
    out += "注意: 末尾の " + std::to_string(input.trailingBytes) +
           " バイトはレコードに満たないため読んでいません。\n";
  }
  out += "ページ数: " + std::to_string(pages.size()) + "\n";
  for (const PageReport& p : pages) {
    out += "\n■ ページ " + p.name + "\n";
    out += "  文字数: " + std::to_string(p.characters) + "\n";
    if (p.marks > 0) out += "  圏点の数: " + std::to_string(p.marks) + "\n";
    out += "  罫線数: " + std::to_string(p.rules) + "\n";
    out += "  画像数: " + std::to_string(p.images) + "\n";
    out += "  書体とサイズ:";
    if (p.faces.empty()) out += " なし";
    out += "\n";
    for (const auto& [face, sizes] : p.faces) {
      out += "    " + face + ":";
      for (const auto& [q, count] : sizes) {
        out += " " + std::to_string(q) + "級 " + std::to_string(count) + "字";
      }
      out += "\n";
    }
    out += "  見つからない画像:";
    if (p.missingImages.empty()) out += " なし";
    out += "\n";
    for (const std::string& path : p.missingImages) out += "    " + path + "\n";
    out += "  書体で表示できない文字:";
    // なし is printed only when both lists are empty, because they share one heading.
    if (p.unshown.empty() && p.missingFonts.empty()) out += " なし";
    out += "\n";
    for (const std::string& family : p.missingFonts) {
      out += "    " + family + ": フォントがインストールされていません\n";
    }
    for (const auto& [family, chars] : p.unshown) {
      out += "    " + family + ":";
      for (const std::string& c : chars) out += " " + c;
      out += "\n";
    }
  }
  return out;
}

}  // namespace kumi::tools
