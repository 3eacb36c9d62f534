/*
 * Answers a program's command line before anything else runs. answerFor scans the arguments and
 * only builds the status and the texts for standard output and error; answerCommandLine writes
 * them and returns the status. The error text ends with the same usage as helpText, so every
 * mistake also shows the usage.
 */
#include "platform/base/command_line.h"

#include <cstdio>
#include <vector>

#ifndef KUMI_VERSION
#error "KUMI_VERSION comes from the project version (platform/base/CMakeLists.txt)"
#endif

namespace kumi::platform {
namespace {

constexpr std::string_view kStandardOptions =
    "\n"
    "  --help     この説明を表示して終了します\n"
    "  --version  版を表示して終了します\n";

std::string helpText(const ProgramUsage& program) {
  return std::string(program.usage) + std::string(kStandardOptions);
}

std::string errorText(const ProgramUsage& program, std::string_view message) {
  return std::string(program.name) + ": " + std::string(message) + "\n" + helpText(program);
}

const ProgramOption* ownOption(const ProgramUsage& program, std::string_view arg) {
  for (const ProgramOption& o : program.options) {
    if (o.name == arg) return &o;
  }
  return nullptr;
}

void write(std::FILE* stream, const std::string& text) {
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
  // Flushed even when the text is empty, so the answer is out before the caller returns its
  // status.
  std::fflush(stream);
}

}  // namespace

std::string_view kumiVersion() { return KUMI_VERSION; }

std::optional<CommandLineAnswer> answerFor(std::span<const std::string_view> args,
                                           const ProgramUsage& program) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Arguments after "--" are never looked at, not even "--help".
    if (arg == "--") break;
    if (arg == "--help") return CommandLineAnswer{0, helpText(program), {}};
    if (arg == "--version") {
      return CommandLineAnswer{
          0, std::string(program.name) + " (kumi) " + std::string(kumiVersion()) + "\n", {}};
    }
    if (const ProgramOption* own = ownOption(program, arg)) {
      // An option that takes a value skips it, whatever it looks like: with --dpi taking a value,
      // {"--dpi", "--help"} gives nullopt.
      if (own->takesValue) ++i;
      continue;
    }
    // The size check keeps "-" alone an ordinary argument; with rejectUnknownOptions false, "-x"
    // passes through as well.
    if (program.rejectUnknownOptions && arg.size() > 1 && arg[0] == '-') {
      return CommandLineAnswer{
          2, {}, errorText(program, "認識できないオプションです: " + std::string(arg))};
    }
  }
  return std::nullopt;
}

std::optional<int> answerCommandLine(int argc, const char* const* argv,
                                     const ProgramUsage& program) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const auto answer = answerFor(args, program);
  if (!answer) return std::nullopt;
  write(stdout, answer->out);
  write(stderr, answer->err);
  return answer->status;
}

int usageError(const ProgramUsage& program, std::string_view message) {
  write(stderr, errorText(program, message));
  return 2;
}

}  // namespace kumi::platform
