/*
 * Gathers whole records in a 64 KiB block and writes them to a stdio stream in large pieces. Every
 * short write, or failed flush or close, goes through fail, which closes the stream and keeps the
 * failure until open resets it.
 */
#include "engine/pagefile/page_writer.h"

#include <cerrno>
#include <cstring>

namespace kumi::engine {

bool PageWriter::open(const std::string& nativePath) {
  // Any previous file is flushed and closed before the state is reset.
  close();
  file_ = std::fopen(nativePath.c_str(), "wb");
  if (!buffer_) buffer_ = std::make_unique<unsigned char[]>(kBufferBytes);
  buffered_ = 0;
  path_ = nativePath;
  written_ = 0;
  failed_ = false;
  errno_ = 0;
  return file_ != nullptr;
}

// Only the first error number is kept, and the gathered records are dropped.
void PageWriter::fail(int error) {
  if (!failed_) errno_ = error;
  failed_ = true;
  buffered_ = 0;
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

bool PageWriter::flushRecords() {
  if (failed_) return false;
  if (buffered_ == 0 || file_ == nullptr) return true;
  // Cleared so that errno after fwrite belongs to this write alone.
  errno = 0;
  const size_t wrote = std::fwrite(buffer_.get(), 1, buffered_, file_);
  const int error = errno;
  if (wrote != buffered_) {
    fail(error);
    return false;
  }
  buffered_ = 0;
  return true;
}

bool PageWriter::close() {
  if (file_ != nullptr) flushRecords();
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
  // With 25-byte records, 2621 fill the block, and the 2622nd flushes it first.
  if (buffered_ + record.size() > kBufferBytes && !flushRecords()) return false;
  std::memcpy(buffer_.get() + buffered_, record.data(), record.size());
  buffered_ += record.size();
  ++written_;
  return true;
}

}  // namespace kumi::engine
