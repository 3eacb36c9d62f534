#pragma once
// The shared scratch folders and message capture, and a recording launcher,
// for the viewer's tests (logic and windows alike).
#include <string>
#include <vector>

#include "testing/message_log.h"
#include "testing/scratch_dir.h"
#include "viewer/logic/program_launcher.h"

namespace kumi::viewer::testing {

using kumi::testing::MessageLog;
using kumi::testing::ScratchDir;

// Records what would have been started; fails every start when told to.
class RecordingLauncher final : public ProgramLauncher {
 public:
  bool start(const Command& command, std::string& error) override {
    started.push_back(command);
    if (failWith.empty()) return true;
    error = failWith;
    return false;
  }
  std::vector<Command> started;
  std::string failWith;
};

}  // namespace kumi::viewer::testing
