/*
 * Runs commands as child processes through the platform and keeps each started child in running_.
 * Because start appends the new child last, startAndWait can wait on running_.back(). Finished
 * children are dropped at the start of the next call.
 */
#include "viewer/logic/program_launcher.h"

#include <algorithm>

namespace kumi::viewer {

std::string Command::text() const {
  std::string line = program;
  for (const std::string& a : args) line += " " + a;
  return line;
}

bool ProcessLauncher::start(const Command& command, std::string& error) {
  // wait(0) polls without blocking; any child that no longer reports kStillActive is removed.
  std::erase_if(running_, [](platform::ChildProcess& c) {
    return c.wait(0) != platform::kStillActive;
  });
  std::optional<platform::ChildProcess> child;
  if (command.desktopOpen) {
    if (command.args.empty()) {
      error = "no file to open";
      return false;
    }
    child = platform::openWithDesktop(command.args.front(), command.folder, &error);
  } else {
    child = platform::ChildProcess::start(command.program, command.args, command.folder, &error);
  }
  if (!child) return false;
  running_.push_back(std::move(*child));
  return true;
}

bool ProcessLauncher::startAndWait(const Command& command, int timeoutMs, std::string& error) {
  if (!start(command, error)) return false;
  running_.back().wait(timeoutMs);
  return true;
}

}  // namespace kumi::viewer
