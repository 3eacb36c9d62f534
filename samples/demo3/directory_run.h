#pragma once
// The calls of demo3, the member directory: twelve members a page in a
// ruled table with column headings, a page number and a page title, each
// member in one row of three text lines with a picture in its last column.
//
// The procedures keep the program's own names (prput is the client
// library's call). Each changes only the fields it names; every other field
// keeps what the previous call left in it, and the page file depends on
// that, so the order of the steps is the program's contract.
#include <filesystem>
#include <functional>
#include <string>

#include "samples/client/call_set.h"
#include "samples/demo3/member_file.h"

namespace kumi::samples {

// Texts of the status label and of the message for a missing data file.
inline constexpr const char* kEditStart = "編集開始";
inline constexpr const char* kPageDone = "ページ終了";
inline constexpr const char* kEditDone = "編集終了";
inline constexpr const char* kNoDataFile = "編集ファイルが見つかりません。";
inline constexpr const char* kNoDataFileCaption = "エラー";

class DirectoryRun {
 public:
  using Status = std::function<void(const std::string& utf8)>;
  // How the set reaches the engine: prput, or a test's recorder around it.
  using Call = std::function<int32_t(client::CallSet&)>;
  explicit DirectoryRun(client::CallSet& set, Status status = {}, Call call = client::prput);

  // The "開始" sequence on `dataFile` up to and including the close call;
  // the window shows kEditDone afterwards. When the data file cannot be
  // read it says so in a message box and returns false before the run is
  // opened, so an earlier page file stays as it was.
  bool run(const std::filesystem::path& dataFile = "SAMPLE.DAT");

  // The program's procedures, in its own words.
  void paraset();
  void kei();
  void midasi();
  void nonbl();
  void hyodai();
  void pagechg();
  void memberRow(const MemberRecord& member);

  int page() const { return page_; }
  int rowTop() const { return y_; }
  int pagesWritten() const { return pages_; }

 private:
  void call();
  void call(std::string_view cp932Text);
  void say(const std::string& utf8) const;

  client::CallSet& s_;
  Status status_;
  Call prput_;
  int page_ = 98;
  int y_ = 488;
  int rows_ = 0;
  int pages_ = 0;
  std::string title_;  // record 1, field 5
};

}  // namespace kumi::samples
