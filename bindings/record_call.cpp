#include "bindings/record_call.h"

#include <cstring>

#include "kumi/sssub5.h"
#include "platform/base/cp932.h"
#include "platform/base/message_box.h"

namespace kumi::bind {
namespace {

// The 31 fields at the widths the engine reads, in argument order. Plain
// data: the one block below is zero-initialised without a constructor.
struct CallBlock {
  char command[2], resultSelector[2], sizeDownFlag[1], recordKind[2], pageNumber[4];
  char charSize[3], fontCode[2], digitMode[1], keepTogether[1], placeSize[3];
  char widthScale[1], heightScale[1];
  int32_t originX, originY, blockExtent;
  char blockAlign[1], rubyOpen[2];
  int32_t linePitch, lineLength, lineCounter;
  char rubyClose[2], breakChar[2], lineAlign[1], spaceTrim[1], ruleType[1], ruleStyle[4];
  int32_t coord1, coord2, coord3, coord4;
  char text[kTextBufferBytes];
  int32_t result;
};

CallBlock& processBlock() {
  static CallBlock block{};
  return block;
}

int32_t passBlock(CallBlock& b) {
  return sssub5(b.command, b.resultSelector, b.sizeDownFlag, b.recordKind, b.pageNumber,
                b.charSize, b.fontCode, b.digitMode, b.keepTogether, b.placeSize, b.widthScale,
                b.heightScale, b.originX, b.originY, b.blockExtent, b.blockAlign, b.rubyOpen,
                b.linePitch, b.lineLength, b.lineCounter, b.rubyClose, b.breakChar, b.lineAlign,
                b.spaceTrim, b.ruleType, b.ruleStyle, b.coord1, b.coord2, b.coord3, b.coord4,
                b.text);
}

bool isLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

size_t definitionExtent(std::string_view t) {
  // The engine's own reading: 0xFF is never a trail byte, so it ends the
  // text even right after a lead byte; "FF" inside a character does not.
  for (size_t i = 0; i < t.size(); ++i) {
    const auto b = static_cast<uint8_t>(t[i]);
    if (b == 0xFF) return i + 1;
    if (i + 1 < t.size() && ((t[i] == 'F' && t[i + 1] == 'F') || (t[i] == 'f' && t[i + 1] == 'f'))) {
      return i + 2;
    }
    if (isLeadByte(b) && i + 1 < t.size() && static_cast<uint8_t>(t[i + 1]) != 0xFF) ++i;
  }
  return t.size();
}

RecordFit checkRecord(const char* record) {
  if (record == nullptr) return {RecordCheck::Missing, 0};
  const size_t length = strnlen(record, kTextBufferBytes);
  if (length == kTextBufferBytes) return {RecordCheck::LongerThanBuffer, 0};
  // The engine would cut the definition and store a table missing its tail
  // without a word: refuse it instead.
  if (definitionExtent({record, length}) > kEngineTextBytes) {
    return {RecordCheck::DefinitionTooLong, length};
  }
  return {RecordCheck::Fits, length};
}

std::string refusalMessage(RecordCheck check, std::string_view tableName) {
  const std::string name = platform::cp932ToUtf8Lossy(tableName);
  switch (check) {
    case RecordCheck::Missing:
      return "テーブルのレコードが渡されていません。";
    case RecordCheck::LongerThanBuffer:
      return name + "テーブルのレコードが長すぎます。レコードは終わりの NUL を含めて " +
             std::to_string(kTextBufferBytes) + " バイト以内にしてください。";
    case RecordCheck::DefinitionTooLong:
      return name + "テーブルの定義が長すぎます。終わりの FF までを " +
             std::to_string(kEngineTextBytes) + " バイト以内にしてください。";
    case RecordCheck::Fits:
      break;
  }
  return {};
}

int32_t defineFromRecord(const char* record, const char* entryName) {
  const RecordFit fit = checkRecord(record);
  if (fit.check != RecordCheck::Fits) {
    const std::string_view name =
        record == nullptr ? std::string_view{} : std::string_view(record, strnlen(record, 2));
    platform::messageBox(refusalMessage(fit.check, name), entryName, platform::MsgButtons::Ok,
                         platform::MsgIcon::Error);
    return -1;
  }
  CallBlock& block = processBlock();
  block = CallBlock{};
  std::memcpy(block.recordKind, "P ", 2);
  std::memcpy(block.text, record, fit.length + 1);
  block.result = passBlock(block);
  return block.result;
}

}  // namespace kumi::bind
