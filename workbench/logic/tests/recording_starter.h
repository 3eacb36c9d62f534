#pragma once
// A ProgramStarter for tests: records every command and answers as scripted.
#include <string>
#include <vector>

#include "workbench/logic/program_starter.h"

namespace kumi::workbench::testing {

class RecordingStarter final : public ProgramStarter {
 public:
  bool start(const Command& command, std::string& error) override {
    started.push_back(command);
    if (fails) error = failure;
    return !fails;
  }
  // The command lines started, as a failure would caption them.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const Command& c : started) out.push_back(c.text());
    return out;
  }

  std::vector<Command> started;
  bool fails = false;
  std::string failure = "起動できません。";
};

}  // namespace kumi::workbench::testing
