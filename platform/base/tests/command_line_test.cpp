/*
 * Checks answerFor against a table of argument lists for two program descriptions. One declares
 * --run and a value-taking --out. The other, built with a trailing false, lets unknown dashed
 * words through as its own. Each case expects one of four outcomes: the program goes on (no
 * answer), help, the version, or a rejected option. The loop then checks the exit status, both
 * output streams and how the text starts for that outcome.
 */
#include "platform/base/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kumi::platform {
namespace {

// The cases treat the word after --out as its value, even when it starts with a dash
// ("-odd-folder") or reads "--help".
constexpr ProgramOption kOptions[] = {{"--run"}, {"--out", true}};
constexpr ProgramUsage kProgram{"prog", "使い方: prog [--run] [--out DIR] FILE\n", kOptions};
// With this description "--bogus" and "-001" go on instead of being rejected, while --help and
// --version are still answered.
constexpr ProgramUsage kPageNames{"pages", "使い方: pages FIRST LAST PR\n", {}, false};

enum class Expect { GoOn, Help, Version, Unknown };

struct Case {
  std::vector<std::string_view> args;
  const ProgramUsage* program;
  Expect expect;
};

TEST(CommandLine, AnswersThePlatformsOptionsAndKeepsTheProgramsOwn) {
  // The first deciding word wins: "--version --help" gives the version and "-x --help" a
  // rejection. After "--", even "--help" is left to the program.
  const Case cases[] = {
      {{}, &kProgram, Expect::GoOn},
      {{"file"}, &kProgram, Expect::GoOn},
      {{"--run", "file"}, &kProgram, Expect::GoOn},
      {{"--out", "-odd-folder", "file"}, &kProgram, Expect::GoOn},  // a value, not an option
      {{"-"}, &kProgram, Expect::GoOn},
      {{"--", "-x"}, &kProgram, Expect::GoOn},
      {{"--", "--help"}, &kProgram, Expect::GoOn},
      {{"--help"}, &kProgram, Expect::Help},
      {{"file", "--help"}, &kProgram, Expect::Help},
      {{"--version", "--help"}, &kProgram, Expect::Version},
      {{"--out", "--help"}, &kProgram, Expect::GoOn},  // the folder is named --help
      {{"-x"}, &kProgram, Expect::Unknown},
      {{"--runs"}, &kProgram, Expect::Unknown},
      {{"-h"}, &kProgram, Expect::Unknown},
      {{"-x", "--help"}, &kProgram, Expect::Unknown},
      {{"-001", "-003", "PR"}, &kPageNames, Expect::GoOn},
      {{"--bogus"}, &kPageNames, Expect::GoOn},
      {{"0001", "--help"}, &kPageNames, Expect::Help},
      {{"--version"}, &kPageNames, Expect::Version},
  };
  for (const Case& c : cases) {
    std::string shown;
    // Each argument is followed by a space, so a failing expectation names its case, e.g. "--out
    // --help ".
    for (std::string_view a : c.args) shown += std::string(a) + " ";
    const auto answer = answerFor(c.args, *c.program);
    switch (c.expect) {
      case Expect::GoOn:
        EXPECT_FALSE(answer.has_value()) << shown;
        break;
      case Expect::Help:
        ASSERT_TRUE(answer.has_value()) << shown;
        EXPECT_EQ(answer->status, 0) << shown;
        // rfind(x, 0) == 0 holds only when out starts with x, so help must begin with the
        // program's usage text.
        EXPECT_EQ(answer->out.rfind(std::string(c.program->usage), 0), 0u) << shown;
        EXPECT_NE(answer->out.find("--version"), std::string::npos) << shown;
        EXPECT_EQ(answer->err, "") << shown;
        break;
      case Expect::Version:
        ASSERT_TRUE(answer.has_value()) << shown;
        EXPECT_EQ(answer->status, 0) << shown;
        EXPECT_EQ(answer->out, std::string(c.program->name) + " (kumi) " +
                                   std::string(kumiVersion()) + "\n")
            << shown;
        EXPECT_EQ(answer->err, "") << shown;
        break;
      case Expect::Unknown:
        ASSERT_TRUE(answer.has_value()) << shown;
        EXPECT_EQ(answer->status, 2) << shown;
        EXPECT_EQ(answer->out, "") << shown;
        // Only kProgram cases expect a rejection, so "prog" is written out here. The rejected word
        // is the first argument in each of them, e.g. "-x" in "-x --help".
        EXPECT_EQ(answer->err.rfind("prog: 認識できないオプションです: " +
                                        std::string(c.args.front()) + "\n使い方: prog",
                                    0),
                  0u)
            << shown;
        break;
    }
  }
}

}  // namespace
}  // namespace kumi::platform
