/*
 * Gives each test its own folder under the test framework's temporary directory, named with the
 * process id, and `CurrentDirectory` moves the process into a folder for an object's lifetime.
 * `readFile` reads a whole file as raw bytes, and `windowsShape` turns a folder into the
 * drive-and-backslash form used in settings.
 */
#include "testing/scratch_dir.h"

#include <fstream>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

namespace kumi::testing {

namespace fs = std::filesystem;

ScratchDir::ScratchDir(const std::string& name)
    : dir_(fs::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()))) {
  // Clears anything left by an earlier process with the same id, so every test starts from an
  // empty folder.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  fs::remove_all(dir_, ec);
}

void ScratchDir::write(const std::string& name, std::string_view bytes) const {
  std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

std::string ScratchDir::read(const std::string& name) const { return readFile(dir_ / name); }

bool ScratchDir::exists(const std::string& name) const { return fs::exists(dir_ / name); }

size_t ScratchDir::fileCount() const {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++n;
  return n;
}

// The previous directory is saved before the move so the destructor can return to it.
CurrentDirectory::CurrentDirectory(const fs::path& dir) : previous_(fs::current_path()) {
  fs::current_path(dir);
}

CurrentDirectory::~CurrentDirectory() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// "/tmp/a" becomes "C:\tmp\a\": a drive prefix, a trailing separator, and every slash turned into
// a backslash.
std::string windowsShape(const fs::path& dir) {
  std::string s = "C:" + dir.string() + "/";
  for (char& c : s) {
    if (c == '/') c = '\\';
  }
  return s;
}

}  // namespace kumi::testing
