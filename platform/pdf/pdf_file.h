#pragma once
// PdfFile: a PDF written front to back as its objects are made.
//
// Objects are numbered when they are reserved and written once their content
// is known, in any order; the cross-reference table at the end says where
// each one landed. Streams are compressed on a worker thread, so that one
// page is compressed and written while the next is drawn. Objects still
// reach the file in the order they were handed in: the same pages make the
// same bytes. At most a few objects wait at a time, so the memory a document
// takes does not grow with its pages.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kumi::platform::pdf {

class PdfFile {
 public:
  PdfFile() = default;
  ~PdfFile();  // an unfinished file is closed as far as it got
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  // Creates (or truncates) the file and writes the header.
  bool open(const std::string& path);
  // A number for an object to be written later.
  int reserve();
  // Object `number` with the body as it stands ("<< ... >>", "[ ... ]").
  void object(int number, std::string body);
  // A stream object. `dict` holds the dictionary's own entries; the length,
  // and the filter when compressed, are added here.
  void stream(int number, std::string dict, std::string data, bool compress = true);
  // Writes the cross-reference table and the trailer naming the catalog and
  // the document information, and closes the file. False when any object
  // was left unwritten or any write failed.
  bool finish(int catalog, int info);

 private:
  struct Job {
    int number = 0;
    std::string head;  // dictionary entries, or the whole body of a plain object
    std::string data;
    bool isStream = false;
    bool compress = false;
  };
  void submit(Job job);
  void work();
  void write(Job& job);
  void put(const std::string& s);
  void put(const char* s, size_t n);

  std::FILE* out_ = nullptr;
  uint64_t offset_ = 0;
  bool failed_ = false;
  std::atomic<int> next_ = 1;  // reserved on the drawing side, checked by the worker
  std::vector<uint64_t> offsets_;  // by object number; 0 = not written

  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  size_t queuedBytes_ = 0;
  bool stopping_ = false;
  std::thread worker_;
  std::vector<uint8_t> packed_;  // the worker's compression buffer
};

// Numbers as content streams and dictionaries take them: fixed notation,
// at most `decimals` digits after the point, trailing zeros dropped.
void appendNumber(std::string& out, double value, int decimals);

// A PDF text string: ASCII as it stands (escaped), anything else as UTF-16BE.
std::string textString(const std::string& utf8);

}  // namespace kumi::platform::pdf
