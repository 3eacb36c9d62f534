#pragma once
// lbpsend's typesetting report, chohyo.dat: what the current run put on
// each page of the page file. Per page: how many characters, rules and
// images; the faces and Q sizes the characters are set in; images the page
// names that are not there; and characters that the font a face is drawn
// with cannot show (they would come out as blanks or boxes).
//
// The work is plain: the records come in read, and what needs the machine
// (whether a file exists, which installed font a face is drawn with and
// what it covers) comes through ReportServices, so tests give their own.
// The page file is untrusted; every record is taken for what its bytes say.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pagefile/page_record.h"

namespace kumi::tools {

struct ReportServices {
  // Whether the image at this stored path (CP932, DataDir + name) exists.
  std::function<bool(const std::string& storedPath)> imageExists;
  // The installed family a face (UTF-8, "@" for vertical) is drawn with.
  std::function<std::string(std::string_view face)> familyOf;
  // Whether a family shows a character; nullopt when its font is missing.
  std::function<std::optional<bool>(std::string_view family, char32_t c)> shows;
};

struct PageReport {
  std::string name;
  int characters = 0;  // glyphs set, emphasis marks apart
  int marks = 0;       // emphasis marks
  int rules = 0;       // rules and shapes drawn
  int images = 0;
  // face (UTF-8) -> Q size -> characters
  std::map<std::string, std::map<int, int>> faces;
  std::vector<std::string> missingImages;  // UTF-8 paths, in page order, once each
  // family -> characters it cannot show (in page order, once each)
  std::map<std::string, std::vector<std::string>> unshown;
  std::vector<std::string> missingFonts;   // families without their font file
};

struct ReportInput {
  std::vector<pagefile::RecordBytes> records;
  size_t trailingBytes = 0;
  std::array<std::string, 9> fontFaces;  // WINFONT.cfg, CP932
  std::string dataDir;                   // stored, CP932
};

// The pages in the order they first appear; a page name met again later
// adds to its first entry.
std::vector<PageReport> analysePages(const ReportInput& input, const ReportServices& services);

// The report's text (UTF-8, one item a line).
std::string formatReport(const std::vector<PageReport>& pages, const ReportInput& input,
                         std::string_view pageFilePath);

// The text of a character record (1 or 2 bytes of CP932), as drawn.
std::string characterBytes(const pagefile::CharacterRecord& r);

}  // namespace kumi::tools
