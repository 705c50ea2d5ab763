/*
 * Checks parsing, help and error lines against a made-up program description, without starting a
 * run. The parsing tests feed argument lists to parse_arguments and compare the stored names and
 * options, or the exact text of the UsageError. The error line tests build Stop objects directly
 * and compare the finished line, line end included.
 */
#include "common/cli.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/stop.h"

namespace common {
namespace {

// The limits on names and the name's label keep their defaults (one name, "NAME"); the expected
// "missing the base name" and "too many names: 'S2'" depend on that.
ProgramInfo storysum_like() {
  ProgramInfo info;
  info.name = "storysum";
  info.summary = "Adds the member curves of one story.";
  info.usage = "storysum [NAME [--columns] [--walls] [--bricks]]";
  // Covers the three kinds of option: plain switches, one with a value, and one with a value and a
  // short name.
  info.options = {{"columns", "", "c"},
                  {"walls", "", "w"},
                  {"biaxial", "Y|N", "b"},
                  {"jobs", "N", "evaluate up to N buildings at the same time", 'j'}};
  return info;
}

TEST(Arguments, BaseNameSwitchesAndValuesInEveryGnuForm) {
  struct Case {
    std::vector<std::string> args;
    std::string biaxial, jobs;
  };
  // Every row gives the name S1 and the switch --walls, in varying order, so the loop can check
  // those the same way; an option left out is expected as "".
  const Case cases[] = {
      {{"S1", "--walls", "--biaxial=Y"}, "Y", ""},
      {{"S1", "--walls", "--biaxial", "N"}, "N", ""},
      {{"--biaxial", "y", "--walls", "S1"}, "y", ""},
      {{"S1", "--walls", "-j4"}, "", "4"},
      {{"S1", "--walls", "-j", "4"}, "", "4"},
      {{"--walls", "--jobs", "12", "S1"}, "", "12"},
      {{"--walls", "--jobs=12", "--", "S1"}, "", "12"},
  };
  for (const Case& c : cases) {
    Arguments a = parse_arguments(storysum_like(), c.args);
    EXPECT_EQ(a.positional, std::vector<std::string>{"S1"}) << c.args[0];
    EXPECT_TRUE(a.has("walls"));
    EXPECT_FALSE(a.has("columns"));
    EXPECT_EQ(a.value("biaxial", ""), c.biaxial);
    EXPECT_EQ(a.value("jobs", ""), c.jobs);
  }
  // No name is given in these three, which passes because help and version return before names are
  // counted.
  EXPECT_TRUE(parse_arguments(storysum_like(), {"--help"}).has("help"));
  EXPECT_TRUE(parse_arguments(storysum_like(), {"-h"}).has("help"));
  EXPECT_TRUE(parse_arguments(storysum_like(), {"--version"}).has("version"));
  // After "--" a leading dash no longer makes an option.
  EXPECT_EQ(parse_arguments(storysum_like(), {"--", "-odd"}).positional[0], "-odd");
}

TEST(Arguments, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The value option fails alike whether its value is absent or empty after "=", and a switch
  // refuses any value, sensible or not.
  const Case cases[] = {
      {{"S1", "--bricks"}, "unknown option '--bricks'"},
      {{"S1", "--walls=N"}, "option '--walls' takes no value"},
      {{"S1", "--walls=maybe"}, "option '--walls' takes no value"},
      {{"S1", "--biaxial"}, "option '--biaxial' needs a value (--biaxial=Y|N)"},
      {{"S1", "-j"}, "option '--jobs' needs a value (--jobs=N)"},
      {{"S1", "--biaxial="}, "option '--biaxial' needs a value (--biaxial=Y|N)"},
      {{"--walls"}, "missing the base name"},
      {{"S1", "S2"}, "too many names: 'S2'"},
      {{"S1", "-x"}, "unknown option '-x'"},
  };
  for (const Case& c : cases) {
    try {
      parse_arguments(storysum_like(), c.args);
      ADD_FAILURE() << c.args[1];
    } catch (const UsageError& e) {
      if (*c.message != '\0') {
        EXPECT_EQ(std::string(e.what()), c.message);
      }
    }
  }
}

// The expected result is v[0], so the case of the letter must survive: "yes" gives 'y', not 'Y'.
TEST(Arguments, YesNoOptionTakesTheFirstLetterOfAYesOrANo) {
  ProgramInfo info = storysum_like();
  for (const char* v : {"Y", "y", "Yes", "yes", "N", "no"})
    EXPECT_EQ(
        yes_no_option(parse_arguments(info, {"S1", std::string("--biaxial=") + v}), "biaxial", 'N'),
        v[0]);
  EXPECT_EQ(yes_no_option(parse_arguments(info, {"S1"}), "biaxial", 'N'), 'N');
  EXPECT_THROW(yes_no_option(parse_arguments(info, {"S1", "--biaxial=maybe"}), "biaxial", 'N'),
               UsageError);
}

TEST(Help, FitsEightyColumnsAndTellsEveryOptionAndTheExitStatus) {
  ProgramInfo info = storysum_like();
  // Longer than 80 characters, so that the summary has to be wrapped for the check below to pass.
  info.summary =
      "Adds the member curves of one story (NAME.cin, NAME.win, NAME.bin) into the story curve "
      "NAME.sum and its check log NAME.sck, stepping the story displacement by 0.05 mm.";
  std::string help = help_text(info);
  std::istringstream lines(help);
  // getline drops the line end, so the limit of 80 counts visible characters only.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  for (const char* s : {"--columns", "--biaxial=Y|N", "-j, --jobs=N", "-h, --help", "--version",
                        "Exit status:", "  0 ", "  1 ", "  2 "})
    EXPECT_NE(help.find(s), std::string::npos) << s;
}

TEST(ErrorLine, ProgramPrefixOneLineAndTheReason) {
  // Blanks inside the message stay as they are; just the line ends around it are trimmed.
  EXPECT_EQ(error_line("colqd", Stop("\nERROR!! Qy<Qcr!!   C1 corner\n")),
            "colqd: ERROR!! Qy<Qcr!!   C1 corner\n");
  EXPECT_EQ(error_line("colqd", Stop("\n File <S1.col> open failed.", "No such file or directory")),
            "colqd: File <S1.col> open failed: No such file or directory\n");
}

// A stop worded for the command line shows that wording there; a NUL byte or an escape character
// of an input's text neither cuts the line short nor reaches the terminal as it is.
TEST(ErrorLine, CommandLineWordingAndControlCharactersOfTheInput) {
  // One stop carries two wordings: what() keeps the dialogue's text, while error_line prefers the
  // command line's.
  Stop floors = Stop("\nERROR! Floor number must be less than 7. (8)")
                    .on_command_line("b.idx:1: ERROR! 8 floors: a building has at most 7 floors");
  EXPECT_STREQ(floors.what(), "\nERROR! Floor number must be less than 7. (8)");
  EXPECT_EQ(error_line("bldgpga", floors),
            "bldgpga: b.idx:1: ERROR! 8 floors: a building has at most 7 floors\n");
  // The length 51 is given because the text holds a NUL: built from the bare literal, the string
  // would end after the 44 characters before it.
  Stop nul =
      Stop::report(std::string("\nS1.col:3: expected fcp (a number), found 'a\0\x1b[2Jb'", 51));
  EXPECT_EQ(error_line("colqd", nul),
            "colqd: S1.col:3: expected fcp (a number), found 'a\\x00\\x1b[2Jb'\n");
}

}  // namespace
}  // namespace common
