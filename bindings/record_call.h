#pragma once
// The whole logic of the record entry points: one process-wide call block of
// the 31 sssub5 fields, and the one call that passes a record through it.
//
// Every call starts from a block of zeros (empty fields, zero numbers) with
// the kind "P ", so nothing of an earlier call (the record, the scale codes
// or result words the engine wrote back) reaches the next one. The caller's
// record is copied into the block's text buffer and never written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kumi::bind {

// The call block's text buffer, NUL included.
inline constexpr size_t kTextBufferBytes = 4000;
// What the engine reads of a text: a definition must end within it.
inline constexpr size_t kEngineTextBytes = 2000;

enum class RecordCheck {
  Fits,
  Missing,            // a null pointer
  LongerThanBuffer,   // no NUL within the text buffer
  DefinitionTooLong,  // the end mark lies past what the engine reads
};

struct RecordFit {
  RecordCheck check = RecordCheck::Fits;
  size_t length = 0;  // bytes before the NUL (for Fits and DefinitionTooLong)
};

// Reads at most kTextBufferBytes of `record`.
RecordFit checkRecord(const char* record);

// The bytes of a definition text up to and including its end mark (0xFF, or
// "FF"/"ff" outside a two-byte character), or all of it when it has none:
// what the engine needs to see to take the definition whole.
size_t definitionExtent(std::string_view text);

// The message (UTF-8) for a refused record; `tableName` is the record's
// first two bytes, Shift_JIS.
std::string refusalMessage(RecordCheck check, std::string_view tableName);

// Defines the table named in `record` with one sssub5 call through the
// process-wide block and returns the engine's result, or -1 after a message
// (captioned with `entryName`) when the record was refused.
int32_t defineFromRecord(const char* record, const char* entryName);

}  // namespace kumi::bind
