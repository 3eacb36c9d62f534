#include "platform/base/replacement_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/paths.h"

namespace kumi::platform {
namespace {

constexpr std::string_view kRandomTail = "XXXXXX";  // mkstemp's six characters

// The process's umask, read without changing it: setting it to read it back
// would, for a moment, give files another thread creates the wrong mode.
mode_t currentUmask() {
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, f) != nullptr) {
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(f);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  const mode_t mask = ::umask(0);  // no /proc: the old way
  ::umask(mask);
  return mask;
}

mode_t newFileMode() { return 0666 & ~currentUmask(); }

// A descriptor on the file a rename is about to replace, so that the rename
// itself does not free the old file's blocks: on some file systems (online
// discard) that costs milliseconds a file, spent waiting, not computing.
// -1 when nothing (or nothing plain) holds the name.
int holdReplaced(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Lets go of the replaced files, several at a time: each last close frees a
// file's blocks and mostly waits on the device, so the waits overlap.
void releaseReplaced(std::vector<int>& fds) {
  constexpr size_t kMinPerThread = 16;
  constexpr size_t kThreads = 4;
  const size_t threads = std::min(kThreads, fds.size() / kMinPerThread);
  auto closeSlice = [&fds](size_t first, size_t step) {
    for (size_t i = first; i < fds.size(); i += step) ::close(fds[i]);
  };
  std::vector<std::thread> pool;
  try {
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(closeSlice, t, threads);
  } catch (const std::system_error&) {
    // No thread to be had: this one closes what the missing ones would have.
    for (size_t t = pool.size() + 1; t < threads; ++t) closeSlice(t, threads);
  }
  closeSlice(0, std::max<size_t>(threads, 1));
  for (std::thread& t : pool) t.join();
  fds.clear();
}

bool isAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// True when `fd` is still the file under `path`: a cleaner in another
// process may have taken the name between its creation and our lock.
bool stillNamed(int fd, const std::string& path) {
  struct stat byFd {}, byName {};
  return ::fstat(fd, &byFd) == 0 && ::lstat(path.c_str(), &byName) == 0 &&
         byFd.st_dev == byName.st_dev && byFd.st_ino == byName.st_ino;
}

}  // namespace

// A renamed entry is durable only once its folder is on disk too. File
// systems that cannot flush a folder say EINVAL; there is nothing more to do.
bool flushFolder(const std::string& openableDir, std::string* error) {
  const std::string path = openableDir.empty() ? "." : openableDir;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool ok = fd >= 0 && (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP);
  if (!ok && error != nullptr) *error = path + ": " + std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return ok;
}

ReplacementFile::~ReplacementFile() { discard(); }

bool ReplacementFile::fail() {
  error_ = path_ + ": " + std::strerror(errno);
  discard();
  return false;
}

void ReplacementFile::discard() {
  if (fd_ < 0) return;
  ::unlink(temp_.c_str());
  ::close(fd_);
  fd_ = -1;
}

bool ReplacementFile::create(const std::string& openablePath) {
  discard();
  path_ = openablePath;
  // A hidden name in the same folder, so the rename never crosses file systems.
  const std::string pattern =
      directoryOf(path_) + "." + fileNameOf(path_) + "." + std::string(kRandomTail);
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) return fail();
    temp_.assign(name.data());
    // The lock tells a cleaner that this temporary is alive. A file system
    // without locks still gets its file; its cleaner cannot lock and so
    // leaves every temporary alone. A lock held elsewhere, or a name gone,
    // means a cleaner took the new file for a leftover: make another.
    const bool locked = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    if (locked ? stillNamed(fd_, temp_) : errno != EWOULDBLOCK) break;
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) {
    errno = EEXIST;
    return fail();
  }
  struct stat existing {};
  const mode_t mode =
      ::stat(path_.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : newFileMode();
  if (::fchmod(fd_, mode) != 0) return fail();
  return true;
}

bool ReplacementFile::write(std::string_view bytes) {
  if (fd_ < 0) return false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return fail();
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool ReplacementFile::commit(FolderFlush flush) {
  if (fd_ < 0) return false;
  if (::fsync(fd_) != 0) return fail();
  // Renamed while still open and locked, so no cleaner takes it meanwhile.
  if (::rename(temp_.c_str(), path_.c_str()) != 0) return fail();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    error_ = path_ + ": " + std::strerror(errno);
    return false;
  }
  return flush == FolderFlush::ByCaller || flushFolder(directoryOf(path_), &error_);
}

bool ReplacementFile::addTo(ReplacementBatch& batch, std::string label) {
  if (fd_ < 0) return false;
  const int fd = fd_;
  fd_ = -1;
  struct stat existing {};
  if (::lstat(path_.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
    ::close(fd);
    errno = EISDIR;
  } else if (::close(fd) == 0) {
    batch.files_.push_back({temp_, path_, std::move(label)});
    return true;
  }
  error_ = path_ + ": " + std::strerror(errno);
  ::unlink(temp_.c_str());
  return false;
}

ReplacementBatch::~ReplacementBatch() { removeAll(); }

void ReplacementBatch::removeAll() {
  for (const Staged& f : files_) ::unlink(f.temp.c_str());
  files_.clear();
}

bool ReplacementBatch::commit(const std::string& openableDir, std::string* error) {
  failedLabel_.clear();
  if (files_.empty()) return true;
  auto failed = [&](const std::string& what) {
    if (error != nullptr) *error = what + ": " + std::strerror(errno);
    removeAll();
    return false;
  };
  const std::string dir = openableDir.empty() ? "." : openableDir;
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return failed(dir);
  // One flush of the file system puts every file's data on disk; where that
  // cannot be had, a flush per file does.
  bool flushed = ::syncfs(dirFd) == 0;
  ::close(dirFd);
  for (size_t i = 0; !flushed && i < files_.size(); ++i) {
    const int fd = ::open(files_[i].temp.c_str(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP);
    if (fd >= 0) ::close(fd);
    if (!ok) return failed(files_[i].temp);
    if (i + 1 == files_.size()) flushed = true;
  }
  constexpr size_t kHeldMax = 128;
  std::vector<int> replaced;
  replaced.reserve(kHeldMax);
  for (size_t i = 0; i < files_.size(); ++i) {
    const int old = holdReplaced(files_[i].path);
    if (::rename(files_[i].temp.c_str(), files_[i].path.c_str()) != 0) {
      const int renameErrno = errno;
      if (old >= 0) ::close(old);
      releaseReplaced(replaced);
      errno = renameErrno;
      const std::string path = files_[i].path;
      failedLabel_ = files_[i].label;
      files_.erase(files_.begin(), files_.begin() + static_cast<std::ptrdiff_t>(i));
      return failed(path);
    }
    if (old >= 0) replaced.push_back(old);
    // Few descriptors held at once: the process's limit is not ours to spend.
    if (replaced.size() >= kHeldMax) releaseReplaced(replaced);
  }
  files_.clear();
  const bool ok = flushFolder(openableDir, error);
  releaseReplaced(replaced);
  return ok;
}

std::string replacedNameOf(std::string_view name) {
  const size_t tail = kRandomTail.size();
  if (name.size() < tail + 3 || name.front() != '.' || name[name.size() - tail - 1] != '.') return {};
  for (char c : name.substr(name.size() - tail)) {
    if (!isAsciiAlnum(c)) return {};
  }
  return std::string(name.substr(1, name.size() - tail - 2));
}

int removeStaleReplacements(const std::string& openableDir,
                            const std::function<bool(std::string_view finalName)>& whose) {
  namespace fs = std::filesystem;
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(openableDir.empty() ? "." : openableDir, ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string replaced = replacedNameOf(name);
    if (replaced.empty() || !whose(replaced)) continue;
    const std::string path = it->path().string();
    // A pipe must not block the open, a link is not ours to follow.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        stillNamed(fd, path) && ::unlink(path.c_str()) == 0) {
      ++removed;
    }
    ::close(fd);
  }
  return removed;
}

}  // namespace kumi::platform
