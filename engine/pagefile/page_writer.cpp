#include "engine/pagefile/page_writer.h"

#include <cerrno>

namespace kumi::engine {

bool PageWriter::open(const std::string& nativePath) {
  close();
  file_ = std::fopen(nativePath.c_str(), "wb");
  path_ = nativePath;
  written_ = 0;
  failed_ = false;
  errno_ = 0;
  return file_ != nullptr;
}

void PageWriter::fail(int error) {
  if (!failed_) errno_ = error;
  failed_ = true;
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

bool PageWriter::close() {
  if (file_ != nullptr) {
    // The last records may still sit in the buffer: only fclose tells
    // whether they reached the file.
    errno = 0;
    const int flushed = std::fflush(file_);
    const int flushError = errno;
    if (flushed != 0) fail(flushError);
    if (file_ != nullptr) {
      errno = 0;
      const int closed = std::fclose(file_);
      file_ = nullptr;
      if (closed != 0) fail(errno);
    }
  }
  return !failed_;
}

bool PageWriter::append(const pagefile::RecordBytes& record, bool measureOnly) {
  if (failed_) return false;
  if (measureOnly || file_ == nullptr) return true;
  errno = 0;
  if (std::fwrite(record.data(), 1, record.size(), file_) != record.size()) {
    fail(errno);
    return false;
  }
  ++written_;
  return true;
}

}  // namespace kumi::engine
