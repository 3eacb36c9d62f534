#pragma once
// The open sk.dat of a run. Appends whole records; under the measuring
// command N, or while no run is open, nothing is written.
//
// Every write and the close are checked: a file that cannot take all its
// records (a full disk) is failed. The writer then closes it, drops every
// later record of the run and keeps the failure, with the system's error
// number, until the next open, so its owner reports it once.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/pagefile/page_record.h"

namespace kumi::engine {

class PageWriter {
 public:
  PageWriter() = default;
  ~PageWriter() { close(); }
  PageWriter(const PageWriter&) = delete;
  PageWriter& operator=(const PageWriter&) = delete;

  // Creates (or replaces) the file; false when it cannot be created.
  bool open(const std::string& nativePath);
  // Closes the file; false when it has failed, now or before.
  bool close();
  bool isOpen() const { return file_ != nullptr; }
  // The file of the last open, also after it has failed.
  const std::string& path() const { return path_; }

  // Measuring calls pass measureOnly = true and write nothing. False when
  // the file has failed, now or before.
  bool append(const pagefile::RecordBytes& record, bool measureOnly);
  size_t recordsWritten() const { return written_; }

  // Hands the records gathered so far to the file's stream (close does
  // this too); false when the file has failed.
  bool flushRecords();

  bool failed() const { return failed_; }
  // errno of the write or close that failed; 0 when none did.
  int failure() const { return errno_; }

 private:
  void fail(int error);

  // Records are gathered here and written in large blocks: a page holds
  // thousands of 25-byte records, and a library write for each costs more
  // than making it.
  static constexpr size_t kBufferBytes = 64 * 1024;
  std::unique_ptr<unsigned char[]> buffer_;
  size_t buffered_ = 0;
  std::FILE* file_ = nullptr;
  std::string path_;
  size_t written_ = 0;
  bool failed_ = false;
  int errno_ = 0;
};

}  // namespace kumi::engine
