#pragma once
// A program folder holding the five working settings files, entered as the
// current directory, with the client program in a folder of its own (where
// its snapshot goes) and message boxes logged.
#include <array>
#include <string>
#include <vector>

#include "testing/message_log.h"
#include "testing/scratch_dir.h"
#include "workbench/logic/workbench_settings.h"

namespace kumi::workbench::testing {

class EditorFolder {
 public:
  explicit EditorFolder(const std::string& name);

  // The five files with plain values: faces "明朝体1" ... in CP932, widths
  // 1-8 and 15, colours "000000".
  void writeSettings() const;
  // Resolves the settings' paths in the program folder.
  ConfigPaths resolved() const;

  std::string read(const std::string& name) const { return programs_.read(name); }
  void write(const std::string& name, const std::string& bytes) const { programs_.write(name, bytes); }
  bool exists(const std::string& name) const { return programs_.exists(name); }
  std::string snapshot() const { return client_.read("client.ctl"); }
  std::string clientProgram() const { return client_.stored() + "client.exe"; }
  const kumi::testing::ScratchDir& programs() const { return programs_; }
  const kumi::testing::ScratchDir& data() const { return data_; }
  std::vector<std::string> messages() const { return log_.lines(); }

 private:
  kumi::testing::MessageLog log_;
  kumi::testing::ScratchDir programs_;
  kumi::testing::ScratchDir data_;
  kumi::testing::ScratchDir client_;
  kumi::testing::CurrentDirectory here_;
};

// The lines of a CR LF text, without their breaks.
std::vector<std::string> linesOf(const std::string& text);
// UTF-8 to CP932, for expected file contents.
std::string sjis(const std::string& utf8);

}  // namespace kumi::workbench::testing
