/*
 * ProcessStarter checks a Command, then starts it either through the desktop opener or as a
 * program with its arguments in its folder. It keeps each started child until a later start finds
 * that the child has ended.
 */
#include "workbench/logic/program_starter.h"

#include <algorithm>
#include <optional>

namespace kumi::workbench {

std::string Command::text() const {
  std::string line = program;
  for (const std::string& a : args) line += " " + a;
  return line;
}

bool ProcessStarter::start(const Command& command, std::string& error) {
  // wait(0) polls without blocking; children that are no longer kStillActive are dropped before a
  // new one is added.
  std::erase_if(running_, [](platform::ChildProcess& c) { return c.wait(0) != platform::kStillActive; });
  std::optional<platform::ChildProcess> child;
  if (command.desktopOpen) {
    if (command.args.empty()) {
      error = "開くファイルが指定されていません。";
      return false;
    }
    child = platform::openWithDesktop(command.args.front(), command.folder, &error);
  } else if (command.program.empty()) {
    error = "起動するプログラムが指定されていません。";
    return false;
  } else {
    child = platform::ChildProcess::start(command.program, command.args, command.folder, &error);
  }
  if (!child) return false;
  running_.push_back(std::move(*child));
  return true;
}

}  // namespace kumi::workbench
