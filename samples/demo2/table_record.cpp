/*
 * Turns a TableRecord into the bytes the entry points read, and builds emptied tables.
 */
#include "samples/demo2/table_record.h"

#include "platform/base/cp932.h"

namespace kumi::samples::demo2 {

std::string TableRecord::bytes() const {
  std::string out;
  for (const std::string& field : fields_) {
    std::string f = platform::utf8ToCp932Lossy(field);
    // "（" is two bytes, so it gets two blanks; "" gives four blanks and "300" gets one.
    f.resize(4, ' ');
    out += f;
  }
  return out;
}

TableRecord emptyTable(std::string_view name) { return TableRecord({std::string(name), "FF"}); }

}  // namespace kumi::samples::demo2
