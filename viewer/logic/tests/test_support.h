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
    waited.push_back(0);
    if (failWith.empty()) return true;
    error = failWith;
    return false;
  }
  bool startAndWait(const Command& command, int timeoutMs, std::string& error) override {
    const bool ok = start(command, error);
    waited.back() = timeoutMs;
    return ok;
  }
  std::vector<Command> started;
  std::vector<int> waited;  // for each start, how long it would have waited (0: not at all)
  std::string failWith;
};

}  // namespace kumi::viewer::testing
