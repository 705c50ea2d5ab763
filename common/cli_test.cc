#include "common/cli.h"

#include <gtest/gtest.h>

namespace common {
namespace {

ProgramInfo storysum_like() {
  ProgramInfo info;
  info.name = "storysum";
  info.usage = "storysum [NAME [--columns] [--walls] [--bricks]]";
  info.options = {{"columns", "", "c"}, {"walls", "", "w"}, {"biaxial", "Y|N", "b"}};
  return info;
}

TEST(Arguments, BaseNameSwitchesAndValues) {
  Arguments a = parse_arguments(storysum_like(), {"S1", "--walls", "--biaxial=Y"});
  EXPECT_EQ(a.positional, std::vector<std::string>{"S1"});
  EXPECT_TRUE(a.has("walls"));
  EXPECT_FALSE(a.has("columns"));
  EXPECT_EQ(a.value("biaxial", "N"), "Y");
  EXPECT_EQ(a.value("other", "N"), "N");
  EXPECT_TRUE(parse_arguments(storysum_like(), {"--help"}).has("help"));
  EXPECT_EQ(parse_arguments(storysum_like(), {"--", "-odd"}).positional[0], "-odd");
}

TEST(Arguments, UsageErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {"S1", "--bricks"}, {"S1", "--walls=Y"}, {"S1", "--biaxial"}, {"S1", "--biaxial="},
      {"--walls"},        {"S1", "S2"},        {"S1", "-x"},
  };
  for (const auto& args : bad) EXPECT_THROW(parse_arguments(storysum_like(), args), UsageError);
}

}  // namespace
}  // namespace common
