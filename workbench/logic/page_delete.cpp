/*
 * Backs the page delete window with file work on DataDir: it lists and deletes only files whose
 * names isPageMetafileName accepts (four digits plus ".emf"). checkRange turns the two boxes'
 * texts into a RangeCheck, and deleteRange acts only on one whose kind is Ok, walking page numbers
 * upward from its first page. Every deletion goes through deleteOne, which skips absent names and
 * folders and records in the DeleteReport each file that stays; undeletableMessage joins those
 * names for the user.
 */
#include "workbench/logic/page_delete.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/base/file_message.h"
#include "platform/base/paths.h"

namespace kumi::workbench {
namespace {

namespace fs = std::filesystem;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The page number at the start of a box's four characters: blanks, digits.
// nullopt without digits or with a sign (page names have four digits, so
// neither a negative page nor letters name a page file).
std::optional<int> leadingPage(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // Blanks alone, a sign or a letter give nullopt: "  7" gives 7, while " -3" gives nullopt.
  if (i == text.size() || !isDigit(text[i])) return std::nullopt;
  int n = 0;
  // Digits stop at the first non-digit, so "12ab" gives 12; checkRange passes at most four
  // characters, so n stays below 10000.
  for (; i < text.size() && isDigit(text[i]); ++i) n = n * 10 + (text[i] - '0');
  return n;
}

std::string firstFour(std::string_view text) {
  // Short texts are padded with blanks, so both RangeCheck texts are always four characters: "7"
  // becomes "7   ".
  std::string s(text.substr(0, 4));
  s.resize(4, ' ');
  return s;
}

}  // namespace

int ReplaceText(std::string& text, std::string_view search, std::string_view replacement, int limit) {
  if (search.empty()) return 0;
  if (limit < 1) limit = 999;
  int count = 0;
  size_t from = 0;
  while (count < limit) {
    const size_t at = text.find(search, from);
    if (at == std::string::npos) break;
    text.replace(at, search.size(), replacement);
    // The search resumes after the inserted text, so a replacement that contains `search` is not
    // replaced again: "a" by "aa" in "aa" gives "aaaa" with a count of 2.
    from = at + replacement.size();
    ++count;
  }
  return count;
}

bool isPageMetafileName(std::string_view name) {
  // Exactly eight bytes: four digits, then a four-character extension compared without ASCII case.
  if (name.size() != 8) return false;
  for (size_t i = 0; i < 4; ++i) {
    if (!isDigit(name[i])) return false;
  }
  return platform::sameIgnoringAsciiCase(name.substr(4), ".emf");
}

std::string pageFileName(int page) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d.emf", page);
  return name;
}

RangeCheck checkRange(std::string_view firstBox, std::string_view lastBox) {
  RangeCheck r;
  if (firstBox.empty() || lastBox.empty()) {
    r.kind = RangeCheck::Kind::Missing;
    return r;
  }
  // The raw texts are compared, not numbers, before any page is read: "10" to "9" passes because
  // "10" < "9" as text, while "9" to "10" is refused as Order.
  if (firstBox > lastBox) {
    r.kind = RangeCheck::Kind::Order;
    return r;
  }
  r.firstText = firstFour(firstBox);
  r.lastText = firstFour(lastBox);
  const auto first = leadingPage(r.firstText);
  const auto last = leadingPage(r.lastText);
  if (!first || !last) {
    r.kind = RangeCheck::Kind::NoNumber;
    return r;
  }
  r.first = *first;
  r.last = *last;
  return r;
}

Status PageDeleter::check() const {
  const std::string dir = folder();
  if (!platform::directoryExists(dir)) {
    return Status::failure(platform::fileMessageText(platform::kPathNotFound, dir));
  }
  return {};
}

std::string PageDeleter::folder() const {
  // An empty DataDir falls back to the current directory, and a separator is appended so that
  // names can be joined on directly.
  std::string dir = platform::openablePath(settings_.programs.dataDir);
  if (dir.empty()) dir = "./";
  if (!platform::endsWithSeparator(dir)) dir += '/';
  return dir;
}

std::vector<std::string> PageDeleter::entries() const {
  std::vector<std::string> out;
  for (std::string name : platform::listFiles(folder())) {
    if (!isPageMetafileName(name)) continue;
    // Only a lower-case ".emf" is replaced: "0005.emf" is listed as "0005    ", while "0005.EMF"
    // is listed as it stands.
    ReplaceText(name, ".emf", "    ", 999);
    out.push_back(std::move(name));
  }
  return out;
}

void PageDeleter::deleteOne(const std::string& name, DeleteReport& report) const {
  const fs::path path = fs::path(folder()) / name;
  std::error_code ec;
  // symlink_status judges a link by itself, not by its target. A name that has vanished since the
  // listing is skipped and not counted.
  const fs::file_status status = fs::symlink_status(path, ec);
  if (ec || !fs::exists(status)) return;         // nothing there: skipped
  if (fs::is_directory(status)) return;          // never a folder
  // A Remover, when one is given, takes the place of fs::remove; either way a false result adds
  // the name to undeletable instead of stopping the run.
  const bool removed = remover_ ? remover_(path.string()) : (fs::remove(path, ec) && !ec);
  if (removed) {
    ++report.deleted;
  } else {
    report.undeletable.push_back(name);
  }
}

DeleteReport PageDeleter::deleteAll() const {
  DeleteReport report;
  for (const std::string& name : platform::listFiles(folder())) {
    if (isPageMetafileName(name)) deleteOne(name, report);
  }
  return report;
}

DeleteReport PageDeleter::deleteRange(const RangeCheck& range) const {
  DeleteReport report;
  if (range.kind != RangeCheck::Kind::Ok) return report;
  // The folder is listed once, and each page number is matched against that list without ASCII
  // case, so "0005.EMF" is found for page 5.
  const std::vector<std::string> present = platform::listFiles(folder());
  // Page n's file whatever the case of its extension, as the home platform
  // finds "0005.emf" for "0005.EMF".
  auto deletePage = [&](int page) {
    const std::string wanted = pageFileName(page);
    for (const std::string& name : present) {
      if (platform::sameIgnoringAsciiCase(name, wanted)) deleteOne(name, report);
    }
  };
  int n = range.first;
  // The first page is always tried; later pages follow while they are at most range.last and at
  // most 9999. With first 10 and last 9, only page 10 goes.
  deletePage(n);
  while (n + 1 <= range.last && n + 1 <= 9999) deletePage(++n);
  return report;
}

std::string undeletableMessage(const DeleteReport& report) {
  if (report.undeletable.empty()) return {};
  std::string text(kUndeletableText);
  // Each name follows the heading text on a line of its own, after CR LF.
  for (const std::string& name : report.undeletable) text += "\r\n" + name;
  return text;
}

}  // namespace kumi::workbench
