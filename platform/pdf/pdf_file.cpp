/*
 * Writes a PDF front to back while the document is still being drawn. The drawing thread reserves
 * object numbers and hands in plain objects or streams through submit, which blocks while 16 jobs
 * or 16 MiB are waiting. One worker thread, started by open, takes the jobs in the order they were
 * handed in, deflates streams, records each object's byte offset and writes it. finish drains and
 * joins the worker, then appends the cross-reference table built from those offsets and the
 * trailer. offset_, offsets_, failed_ and packed_ are used by the worker while it runs, and by
 * finish only after the join.
 */
#include "platform/pdf/pdf_file.h"

#include <zlib.h>

#include <charconv>
#include <cmath>

namespace kumi::platform::pdf {
namespace {

// Objects waiting for the worker before the drawing side waits for it: a
// page or two ahead is all the overlap there is to gain.
constexpr size_t kMaxQueued = 16;
// Counts head plus data as handed in, before compression. Both limits are checked before the job
// is added, so a single job larger than 16 MiB still gets in once the queue has room.
constexpr size_t kMaxQueuedBytes = 16u << 20;
// Page content compresses nearly as well at a low level, at a fraction of
// the time the default level takes.
constexpr int kDeflateLevel = 3;

// 24 characters hold any uint64_t, which has at most 20 decimal digits.
void appendInt(std::string& out, uint64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

}  // namespace

// Rounds to `decimals` places, clamped to 0..6, by scaling to an integer and printing the whole
// part and then the fraction digits. For 12.34 with 3 decimals: scaled 12340, whole part 12,
// fraction 340, one zero stripped, giving "12.34". A value that rounds to zero prints "0" with no
// minus sign. llround takes halves away from zero, so -0.5 with 0 decimals prints "-1".
void appendNumber(std::string& out, double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
  decimals = decimals < 0 ? 0 : decimals > 6 ? 6 : decimals;
  // Past this a coordinate means nothing on a page; readers cap reals too.
  constexpr double kLimit = 1e9;
  // The clamp keeps value × 1e6 at or below 1e15, well inside int64_t, before llround.
  value = value > kLimit ? kLimit : value < -kLimit ? -kLimit : value;
  const auto scaled = static_cast<int64_t>(std::llround(value * kScale[decimals]));
  uint64_t mag = scaled < 0 ? uint64_t(-scaled) : uint64_t(scaled);
  if (scaled < 0) out += '-';
  const auto unit = static_cast<uint64_t>(kScale[decimals]);
  appendInt(out, mag / unit);
  uint64_t frac = mag % unit;
  if (frac == 0) return;
  char digits[8];
  int n = decimals;
  // This ends because frac is nonzero here. Each zero removed shortens the fraction by one digit.
  while (frac % 10 == 0) {
    frac /= 10;
    --n;
  }
  // The digits are filled from the back, so leading zeros survive. 1.005 at 3 decimals leaves frac
  // 5 with n 3, which prints ".005".
  for (int i = n - 1; i >= 0; --i) {
    digits[i] = char('0' + frac % 10);
    frac /= 10;
  }
  out += '.';
  out.append(digits, size_t(n));
}

// One byte outside printable ASCII (0x20 to 0x7E), including any control character, switches the
// whole string to the hex form. An empty input gives "()".
std::string textString(const std::string& utf8) {
  bool ascii = true;
  for (unsigned char c : utf8) ascii = ascii && c >= 0x20 && c < 0x7F;
  std::string s = "(";
  if (ascii) {
    for (char c : utf8) {
      if (c == '(' || c == ')' || c == '\\') s += '\\';
      s += c;
    }
    return s + ")";
  }
  // UTF-16BE with its byte order mark, written as a hex string.
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The "(" is replaced, so the hex form starts with the byte order mark.
  s = "<FEFF";
  // Emits one 16-bit code unit as four hex digits, most significant first.
  auto unit = [&](uint32_t u) {
    for (int shift = 12; shift >= 0; shift -= 4) s += kHex[(u >> shift) & 0xF];
  };
  // Only the lead byte picks the length: 110xxxxx takes 2 bytes, 1110xxxx takes 3, 11110xxx takes
  // 4, when that many bytes remain. Each following byte adds its low six bits. Any other byte
  // becomes U+FFFD and consumes one byte.
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 6 && i + 1 < utf8.size()) {
      cp = ((c & 0x1Fu) << 6) | (uint8_t(utf8[i + 1]) & 0x3Fu), len = 2;
    } else if ((c >> 4) == 14 && i + 2 < utf8.size()) {
      cp = ((c & 0x0Fu) << 12) | ((uint8_t(utf8[i + 1]) & 0x3Fu) << 6) | (uint8_t(utf8[i + 2]) & 0x3Fu);
      len = 3;
    } else if ((c >> 3) == 30 && i + 3 < utf8.size()) {
      cp = ((c & 0x07u) << 18) | ((uint8_t(utf8[i + 1]) & 0x3Fu) << 12) |
           ((uint8_t(utf8[i + 2]) & 0x3Fu) << 6) | (uint8_t(utf8[i + 3]) & 0x3Fu);
      len = 4;
    }
    i += len;
    // This writes a surrogate pair. For U+1F600: 0xF600 >> 10 = 0x3D gives D83D, and 0xF600 &
    // 0x3FF = 0x200 gives DE00.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp <= 0xFFFF ? cp : 0xFFFD);
    }
  }
  return s + ">";
}

// The worker returns only once the queue is empty, so every job already handed in is written
// before the join. The file is then closed without a cross-reference table.
PdfFile::~PdfFile() {
  if (worker_.joinable()) {
    {
      const std::lock_guard hold(lock_);
      stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
  }
  if (out_ != nullptr) std::fclose(out_);
}

bool PdfFile::open(const std::string& path) {
  out_ = std::fopen(path.c_str(), "wb");
  if (out_ == nullptr) return false;
  std::setvbuf(out_, nullptr, _IOFBF, 1 << 20);
  // The comment's high bytes tell transfer programs the file is binary.
  put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  // The result reflects only whether the header was written.
  worker_ = std::thread([this] { work(); });
  return !failed_;
}

// Numbering starts at 1 because entry 0 of the cross-reference table is the free-list head.
int PdfFile::reserve() { return next_++; }

void PdfFile::object(int number, std::string body) {
  submit({number, std::move(body), {}, false, false});
}

void PdfFile::stream(int number, std::string dict, std::string data, bool compress) {
  submit({number, std::move(dict), std::move(data), true, compress});
}

void PdfFile::submit(Job job) {
  std::unique_lock hold(lock_);
  changed_.wait(hold, [&] { return queue_.size() < kMaxQueued && queuedBytes_ < kMaxQueuedBytes; });
  // The bytes are counted here and released by the worker only after writing, so the limit also
  // covers the job being written.
  queuedBytes_ += job.data.size() + job.head.size();
  queue_.push_back(std::move(job));
  hold.unlock();
  changed_.notify_all();
}

void PdfFile::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock hold(lock_);
      changed_.wait(hold, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // The write runs outside the lock, so the drawing side can queue the next job meanwhile.
    write(job);
    {
      const std::lock_guard hold(lock_);
      // write changes only job.compress, so these sizes equal the ones submit added.
      queuedBytes_ -= job.data.size() + job.head.size();
    }
    changed_.notify_all();
  }
}

// offsets_ uses 0 to mean not written. That works because the header holds offset 0.
void PdfFile::write(Job& job) {
  if (job.number <= 0 || job.number >= next_) {
    failed_ = true;  // a number never reserved: the table would lie
    return;
  }
  if (offsets_.size() <= size_t(job.number)) offsets_.resize(size_t(job.number) + 1, 0);
  if (offsets_[size_t(job.number)] != 0) {
    failed_ = true;  // written twice
    return;
  }
  // The recorded offset is where the "N 0 obj" line starts, which is what the table must point to.
  offsets_[size_t(job.number)] = offset_;
  std::string head;
  appendInt(head, uint64_t(job.number));
  head += " 0 obj\n";
  if (!job.isStream) {
    head += job.head;
    head += "\nendobj\n";
    put(head);
    return;
  }
  const char* data = job.data.data();
  size_t size = job.data.size();
  if (job.compress) {
    // compressBound gives the worst-case output size. packed_ is reused from job to job. If
    // deflate fails, the data goes out raw with no Filter entry.
    uLongf packed = compressBound(uLong(job.data.size()));
    packed_.resize(packed);
    if (compress2(packed_.data(), &packed, reinterpret_cast<const Bytef*>(job.data.data()),
                  uLong(job.data.size()), kDeflateLevel) == Z_OK) {
      data = reinterpret_cast<const char*>(packed_.data());
      size = packed;
    } else {
      job.compress = false;
    }
  }
  head += "<<";
  head += job.head;
  head += "/Length ";
  // Length counts only the stream bytes, not the newlines after "stream" and before "endstream".
  appendInt(head, size);
  if (job.compress) head += "/Filter/FlateDecode";
  head += ">>\nstream\n";
  put(head);
  put(data, size);
  put("\nendstream\nendobj\n");
}

void PdfFile::put(const std::string& s) { put(s.data(), s.size()); }

void PdfFile::put(const char* s, size_t n) {
  if (out_ == nullptr) {
    failed_ = true;
    return;
  }
  if (std::fwrite(s, 1, n, out_) != n) failed_ = true;
  // The offset advances even on a failed write. The failure is still reported by finish.
  offset_ += n;
}

bool PdfFile::finish(int catalog, int info) {
  // Joining first drains the queue, so offsets_ is complete and nothing else writes to the file.
  if (worker_.joinable()) {
    {
      const std::lock_guard hold(lock_);
      stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
  }
  if (out_ == nullptr) return false;
  // Numbers reserved but never written stay 0 here and set failed_. They are still listed, so the
  // table keeps one entry per number.
  offsets_.resize(size_t(next_), 0);
  const uint64_t table = offset_;
  std::string xref = "xref\n0 ";
  appendInt(xref, uint64_t(next_));
  xref += "\n0000000000 65535 f \n";
  char entry[21];
  for (int n = 1; n < next_; ++n) {
    if (offsets_[size_t(n)] == 0) failed_ = true;
    // Each entry is exactly 20 bytes: a ten-digit offset, a space, a five-digit generation, a
    // space, "n", a space and a newline. The 21-byte buffer leaves room for snprintf's terminator.
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                  static_cast<unsigned long long>(offsets_[size_t(n)]));
    xref.append(entry, 20);
  }
  xref += "trailer\n<</Size ";
  appendInt(xref, uint64_t(next_));
  xref += "/Root ";
  appendInt(xref, uint64_t(catalog));
  xref += " 0 R/Info ";
  appendInt(xref, uint64_t(info));
  xref += " 0 R>>\nstartxref\n";
  // startxref points at the "xref" keyword, taken before the table was appended.
  appendInt(xref, table);
  xref += "\n%%EOF\n";
  put(xref);
  // fclose flushes the 1 MiB buffer, so a late write error shows up here.
  if (std::fclose(out_) != 0) failed_ = true;
  out_ = nullptr;
  return !failed_;
}

}  // namespace kumi::platform::pdf
