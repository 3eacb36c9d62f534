#pragma once
// A style table as demo2 keeps it: a row of four-character fields, the first
// the table name, the last the end mark "FF", handed whole to the table's
// record entry point of libkumibind.
#include <string>
#include <string_view>
#include <vector>

namespace kumi::samples::demo2 {

class TableRecord {
 public:
  // The fields in UTF-8: a character, a number as its decimal text, "" for blank.
  explicit TableRecord(std::vector<std::string> fields) : fields_(std::move(fields)) {}
  // Field n counted from 1, as the record's users count them.
  void setField(size_t n, std::string_view value) { fields_.at(n - 1) = value; }
  // The record in Shift_JIS, each field blank-padded (or cut) to four bytes.
  std::string bytes() const;

 private:
  std::vector<std::string> fields_;
};

// A table emptied: its name and the end mark.
TableRecord emptyTable(std::string_view name);

}  // namespace kumi::samples::demo2
