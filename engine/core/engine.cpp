#include "engine/core/engine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/compose/composer.h"
#include "engine/compose/names/name_patterns.h"
#include "engine/compose/ruby/ruby_composition.h"
#include "engine/compose/size_reduction/size_reduction.h"
#include "engine/shapes/shapes.h"
#include "platform/base/cp932.h"
#include "platform/base/file_message.h"
#include "platform/base/message_box.h"
#include "platform/base/paths.h"

namespace kumi::engine {
namespace {

// The message names the file looked for with its folder (the open call
// reads WINPRM.cfg from the client's current folder, wherever that is).
[[noreturn]] void fatalPathNotFound(const char* caption, std::string_view path) {
  platform::fileMessage(platform::kPathNotFound, caption, path);
  std::exit(1);
}

void refuse(const char* text, const char* caption) { platform::messageBox(text, caption); }

// The text intaken, set as the call asks.
void composeCaption(Engine& engine) {
  const CallRecord& call = engine.record();
  if (const int cells = nameCellsOf(call.recordKind); cells != 0) {
    // A name is spread over its cells, then set as any text. Its size is
    // never reduced: the size-down flag is not read for these kinds.
    applyNamePattern(cells, engine.text());
    composeText(engine);
  } else if (call.sizeDownFlag == 'S') {
    composeWithSizeReduction(engine);
  } else {
    composeText(engine);
  }
}

// Readings inline in the text come first: the base text is then set as the
// call asks.
void composeIntakenText(Engine& engine) {
  if (!composeWithRuby(engine, composeCaption)) composeCaption(engine);
}

}  // namespace

std::string dataDirFromWinprmLine(std::string_view line) {
  if (line.size() < 4 || line[0] != '3') return {};
  std::string_view rest = line.substr(3);
  const size_t quote = rest.find('"');
  if (quote != std::string_view::npos) rest = rest.substr(0, quote);
  return std::string(rest);
}

std::string pageFilePath(std::string_view dir) {
  // The closing separator, "\" or "/", becomes the "\" before the name.
  std::string path = platform::withClosingSeparator(dir);
  if (!path.empty()) path.back() = '\\';
  return path + "sk.dat";
}

std::string dataDirFromWinprm(std::istream& winprm) {
  char line[257] = {};
  winprm.getline(line, sizeof line);
  std::string_view first(line);
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  return dataDirFromWinprmLine(first);
}

void Engine::openRun() {
  const std::string winprm = platform::fileInDirectory("", "WINPRM.cfg");
  std::ifstream in(winprm, std::ios::binary);
  if (!in) fatalPathNotFound("WINPRM.CFG", winprm);
  const std::string dir = dataDirFromWinprm(in);
  in.close();
  // A first line that is not the data-directory record is as useless as no file.
  if (dir.empty()) fatalPathNotFound("WINPRM.CFG", winprm);
  const std::string skDat = platform::openablePath(pageFilePath(dir));
  if (!pageFile_.open(skDat)) fatalPathNotFound("SK.DAT", skDat);
}

// An sk.dat that cannot be written whole is as lost as one that cannot be
// created, and reported the same way; a last line says why, since the file
// was there.
void Engine::failPageFile() const {
  const int error = pageFile_.failure();
  const char* why = (error == ENOSPC || error == EDQUOT) ? "ディスクに空きがありません"
                    : error == EIO                        ? "入出力エラーです"
                                                          : "書き込みに失敗しました";
  platform::messageBox(platform::fileMessageText(platform::kPathNotFound, pageFile_.path()) +
                           "\nsk.dat を最後まで書き込めませんでした（" + why + "）。",
                       "SK.DAT");
  std::exit(1);
}

bool Engine::refuseVerticalCall() {
  if (!record().isVertical()) return false;
  if (record().digitMode == '1') {
    refuse("縦組みではＰ７のセット値１は使用できません。", "Ｐ７エラー");
    return true;
  }
  if (record().digitMode == '2') {
    refuse("縦組みではＰ７のセット値２は使用できません。", "Ｐ７エラー");
    return true;
  }
  if (record().sizeDownFlag == 'S') {
    refuse("縦組みではサイズダウン処理はできません。", "Ｐ２Ｂエラー");
    return true;
  }
  return false;
}

// Cell building writes every cell of the text whole and ends the array with
// an end mark; every later stage reads cells up to that mark or the count
// built. Left from the previous call, the cells past it are never read, so
// the first cell made an end mark is all a new text needs: no call pays for
// clearing cells it does not use.
void Engine::intakeText() {
  CellArray& all = cells();
  all[0] = CharCell{};
  all[0].line = -1;
  if (record().textCodeFlag == 'J' || record().textCodeFlag == 'Z') {
    intakeJisText(record().textView(), record().textCodeFlag == 'Z', text());
  } else {
    intakeSjisText(record().textView(), record().secondFamily(), text());
  }
}

void Engine::defineTable() {
  const DefineOutcome outcome = tables_.define(record().textView());
  if (outcome.boundaryError) {
    const std::string name = platform::cp932ToUtf8Lossy(outcome.tableName);
    platform::messageBox(name + "テーブルにバウンダリエラーがあります。", "エラー");
  }
  if (!outcome.matched) {
    // Not a table name: the text is a caption like any other.
    intakeText();
    composeIntakenText(*this);
  }
}

int32_t Engine::resultValue() const {
  switch (record().resultSelector) {
    case 'P': return results().naturalLength;
    case 'D': return results().lineCount;
    case 'X': return results().cursorY;
    case 'Y': return results().cursorX;
    default: return record().coord4;
  }
}

void Engine::writeResultWords(char* text) const {
  if (text == nullptr) return;
  const int32_t words[4] = {results().naturalLength, results().lineCount, results().cursorY,
                            results().cursorX};
  for (int i = 0; i < 4; ++i) {
    const auto w = static_cast<uint16_t>(words[i]);
    text[2 * i] = static_cast<char>(w & 0xFF);
    text[2 * i + 1] = static_cast<char>(w >> 8);
  }
}

int32_t Engine::call(const CallArgs& args) {
  intakeFlags(args, record());
  if (record().command != 'O' && record().command != 'C') {
    intakeArguments(args, record());
    if (refuseVerticalCall()) return 0;
  }
  dispatch();
  writeResultWords(args.text);
  return resultValue();
}

void Engine::dispatch() {
  if (record().command == 'O') {
    openRun();
  } else if (record().command == 'C') {
    if (!pageFile_.close()) failPageFile();
  } else if (record().kindLetter() == 'K') {
    composeRule(*this);
  } else if (record().kindLetter() == 'G') {
    composeImage(*this);
  } else if (record().kindLetter() == 'P') {
    defineTable();
  } else {
    intakeText();
    composeIntakenText(*this);
  }
}

}  // namespace kumi::engine
