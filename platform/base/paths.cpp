/*
 * Converts stored Windows-shaped path values to POSIX paths and asks the file system about them.
 * nativePath is the one conversion step, and every query, deletion, listing and open runs it.
 * openablePath puts the CP932-to-UTF-8 step before it, and fileInNativeDirectory builds a
 * case-blind lookup from fileExists and listFiles. std::filesystem errors arrive through
 * error_code overloads, so failures show in return values, not exceptions.
 */
#include "platform/base/paths.h"

#include "platform/base/cp932.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace kumi::platform {
namespace fs = std::filesystem;

std::string nativePath(std::string_view stored) {
  std::string_view rest = stored;
  // Only a letter followed by a colon is a drive: "C:\kumi\" becomes "/kumi/" and "C:data" becomes
  // "data".
  if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
    rest.remove_prefix(2);
  }
  std::string out(rest);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Only A-Z fold; bytes of 0x80 and up, CP932 bytes among them, must match exactly.
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string openablePath(std::string_view stored) {
  const auto utf8 = cp932ToUtf8(stored);
  return nativePath(utf8 ? std::string_view(*utf8) : stored);
}

std::string fileInDirectory(std::string_view storedDir, std::string_view name) {
  return fileInNativeDirectory(openablePath(storedDir), name);
}

std::string fileInNativeDirectory(const std::string& dir, std::string_view name) {
  const std::string exact = dir + std::string(name);
  // The exact spelling is tried first, and the folder is scanned only on a miss; listFiles' sorted
  // order then makes "WINPRM.cfg" win over "winprm.cfg" when both exist.
  if (fileExists(exact)) return exact;
  for (const std::string& present : listFiles(dir.empty() ? "." : dir)) {
    if (sameIgnoringAsciiCase(present, name)) return dir + present;
  }
  // With no match the exact join is returned, so a file about to be created keeps the caller's
  // spelling.
  return exact;
}

bool endsWithSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

std::string withClosingSeparator(std::string_view storedDir) {
  bool closed = false;
  for (size_t i = 0; i < storedDir.size(); ++i) {
    // closed reflects only the last character examined; stepping over a lead byte's trail keeps
    // the 0x5C in 表 from counting as a separator.
    closed = storedDir[i] == '\\' || storedDir[i] == '/';
    if (isCp932LeadByte(static_cast<uint8_t>(storedDir[i]))) ++i;
  }
  std::string out(storedDir);
  if (!out.empty() && !closed) out += '\\';
  return out;
}

std::string currentDirectory() {
  std::error_code ec;
  std::string dir = fs::current_path(ec).string();
  if (ec) return "./";
  if (!endsWithSeparator(dir)) dir += '/';
  return dir;
}

bool setCurrentDirectory(std::string_view dir) {
  std::error_code ec;
  fs::current_path(nativePath(dir), ec);
  return !ec;
}

std::string fullPath(std::string_view stored) {
  const std::string native = nativePath(stored);
  std::error_code ec;
  // On failure the converted input comes back as it is; lexically_normal folds "." and ".."
  // without touching the disk, and a closing separator the input had is put back if normalising
  // removed it.
  fs::path p = fs::absolute(native, ec);
  if (ec) return native;
  std::string out = p.lexically_normal().string();
  if (endsWithSeparator(native) && !endsWithSeparator(out)) out += '/';
  return out;
}

std::string directoryOf(std::string_view path) {
  // Either separator cuts; with none the directory is empty (the current one) and fileNameOf
  // returns the whole path.
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

std::string fileNameOf(std::string_view path) {
  const size_t cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

bool fileExists(std::string_view stored) {
  std::error_code ec;
  return fs::is_regular_file(nativePath(stored), ec);
}

std::optional<FileIdentity> regularFileIdentity(std::string_view stored) {
  struct stat st {};
  if (::stat(nativePath(stored).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  constexpr int64_t kNs = 1000000000;
  // Times become nanoseconds since the epoch, e.g. 5 s and 250 ns give 5000000250, so one
  // comparison covers both parts.
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                      static_cast<uint64_t>(st.st_size),
                      int64_t{st.st_mtim.tv_sec} * kNs + st.st_mtim.tv_nsec,
                      int64_t{st.st_ctim.tv_sec} * kNs + st.st_ctim.tv_nsec};
}

bool directoryExists(std::string_view stored) {
  std::error_code ec;
  return fs::is_directory(nativePath(stored), ec);
}

bool deleteFile(std::string_view stored) {
  const std::string path = nativePath(stored);
  std::error_code ec;
  // A file only: a value naming a folder must not take an empty one with it.
  if (fs::is_directory(fs::symlink_status(path, ec))) return false;
  // symlink_status does not follow links, so a link to a folder is removed as a link; a name that
  // did not exist gives false.
  return fs::remove(path, ec) && !ec;
}

bool openRegularFile(std::ifstream& in, std::string_view stored) {
  if (!fileExists(stored)) return false;
  in.open(nativePath(stored), std::ios::binary);
  return in.is_open();
}

std::vector<std::string> listFiles(std::string_view storedDir) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened, or an error partway, ends the walk with what was gathered;
  // entries whose type cannot be read are left out.
  for (fs::directory_iterator it(nativePath(storedDir), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeEc;
    if (it->is_regular_file(typeEc)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string programDirectory() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return currentDirectory();
  std::string dir = self.parent_path().string();
  if (!endsWithSeparator(dir)) dir += '/';
  return dir;
}

}  // namespace kumi::platform
