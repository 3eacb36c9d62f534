#pragma once
// A scratch working directory holding WINPRM.cfg whose data directory is
// itself, entered for the life of the object.
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/message_log.h"
#include "testing/scratch_dir.h"

namespace kumi::engine::testing {

using kumi::testing::MessageLog;

class RunDirectory {
 public:
  explicit RunDirectory(const std::string& name) : dir_(name), inside_(dir_.path()) {}

  // The workbench's shape: 3,"<dir>\" with Windows separators and a drive.
  void writeWinprm(const std::string& dataDir) const {
    std::ofstream out(path() / "WINPRM.cfg", std::ios::binary);
    out << "3,\"" << dataDir << "\"\r\n4,\"client\"\r\n";
  }
  std::string windowsPath() const { return kumi::testing::windowsShape(path()); }
  std::filesystem::path path() const { return dir_.path(); }
  std::filesystem::path skDat() const { return path() / "sk.dat"; }

 private:
  kumi::testing::ScratchDir dir_;
  kumi::testing::CurrentDirectory inside_;
};

}  // namespace kumi::engine::testing
