#pragma once
// Scratch folders for tests. The process id is part of every name, so test
// programs that ctest runs side by side never share one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kumi::testing {

// A fresh folder under the test temp dir, removed afterwards.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  // The folder as a native directory and as a settings value: ending with "/".
  std::string stored() const { return dir_.string() + "/"; }

  void write(const std::string& name, std::string_view bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  size_t fileCount() const;

 private:
  std::filesystem::path dir_;
};

// The current directory moved to `dir` for the life of the object.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::filesystem::path& dir);
  ~CurrentDirectory();
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

// A whole file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// A folder as the system's settings store it: a drive, backslashes and a
// closing separator ("C:\tmp\x\").
std::string windowsShape(const std::filesystem::path& dir);

}  // namespace kumi::testing
