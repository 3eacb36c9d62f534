#pragma once
// Starting the system's programs without waiting for them.
//
// The workbench starts every program through a ProgramStarter: the running
// workbench through the platform's process layer, its tests through a double
// that records the command lines. A command keeps the shape the user is
// shown when a start fails: the program as the settings name it, then each
// argument, one blank apart.
#include <string>
#include <vector>

#include "platform/process/process.h"

namespace kumi::workbench {

struct Command {
  std::string program;  // UTF-8, the stored shape ("DIR\name"); or the shown name of a desktop program
  std::vector<std::string> args;
  // Where it runs: ProgramDir, where the system's programs keep their
  // settings; empty for the workbench's own current directory.
  std::string folder;
  bool desktopOpen = false;  // open args[0] with the desktop's own program (xdg-open)

  // program, then " " and each argument: the caption of a failed start.
  std::string text() const;
  friend bool operator==(const Command&, const Command&) = default;
};

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts the command and returns at once; false with the system's
  // description in `error` when it cannot be started.
  virtual bool start(const Command& command, std::string& error) = 0;
};

// The starter of the running workbench. It keeps the children it started and
// lets go of those that ended at each start, so none lingers as a zombie.
class ProcessStarter final : public ProgramStarter {
 public:
  bool start(const Command& command, std::string& error) override;

 private:
  std::vector<platform::ChildProcess> running_;
};

}  // namespace kumi::workbench
