#pragma once
// The first thing every program of kumi does with its command line: answer
// the platform's own options before anything else is touched (no window
// system, no settings file, no data folder).
//
//   --help      the usage on standard output, status 0
//   --version   "NAME (kumi) VERSION" on standard output, status 0
//   -x, --xyz   an option the program does not take: a message and the
//               usage on standard error, status 2
//
// Scanning stops at "--"; "-" alone is an ordinary argument. Programs whose
// own arguments may begin with '-' (page names) set rejectUnknownOptions to
// false and keep them.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kumi::platform {

struct ProgramOption {
  std::string_view name;    // as typed, e.g. "--dpi"
  bool takesValue = false;  // the next argument is its value, whatever it looks like
};

struct ProgramUsage {
  std::string_view name;   // the program's file name
  std::string_view usage;  // UTF-8 lines, each ending in '\n'
  std::span<const ProgramOption> options = {};
  bool rejectUnknownOptions = true;
};

struct CommandLineAnswer {
  int status = 0;
  std::string out;  // for standard output
  std::string err;  // for standard error
};

// The answer the arguments (without the program name) ask for, or nullopt
// when the program goes on with them.
std::optional<CommandLineAnswer> answerFor(std::span<const std::string_view> args,
                                           const ProgramUsage& program);

// answerFor on main's arguments; writes the answer and returns its status.
std::optional<int> answerCommandLine(int argc, const char* const* argv,
                                     const ProgramUsage& program);

// A mistake in the arguments that the program finds itself: "NAME: message"
// and the usage on standard error. Returns 2, the status for it.
int usageError(const ProgramUsage& program, std::string_view message);

// kumi's version, from the build.
std::string_view kumiVersion();

}  // namespace kumi::platform
