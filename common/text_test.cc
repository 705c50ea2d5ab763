#include "common/text.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(Text, TitlesTrimmedForMessages) {
  EXPECT_EQ(trimmed("  C1 exterior corner  \r\n"), "C1 exterior corner");
  EXPECT_EQ(trimmed("\t\n"), "");
  EXPECT_EQ(trimmed(""), "");
  EXPECT_EQ(member_label(3, "  C3 \xe6\xa5\xbc\xe6\xa2\xaf\n"),
            "member 3 (C3 \xe6\xa5\xbc\xe6\xa2\xaf)");
  EXPECT_EQ(member_label(2, "   \n"), "member 2");
}

// A title that holds terminal controls (a colour, a cursor move, a NUL, a C1 control) is shown with
// them written out, never obeyed; letters of any script, line ends and tabs stand as they are.
TEST(Text, ControlCharactersAreShownEscaped) {
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {
      {"PGA(max) 0.3604 g", "PGA(max) 0.3604 g"},
      {"\x1b[2K\rPGA(max) 0.9999 g", "\\x1b[2K\\x0dPGA(max) 0.9999 g"},
      {std::string("C1\0hidden", 9), "C1\\x00hidden"},
      {"W1\x7f\b", "W1\\x7f\\x08"},
      {"\xc2\x9b"
       "31m red",
       "\\xc2\\x9b31m red"},                                   // CSI as a C1 control
      {"C3 \xe6\xa5\xbc\tlast\n", "C3 \xe6\xa5\xbc\tlast\n"},  // kept
      {"\xc2\xb0"
       "C",
       "\xc2\xb0"
       "C"},  // a degree sign
  };
  for (const Case& c : cases) EXPECT_EQ(escaped_controls(c.text), c.shown) << c.shown;
  EXPECT_EQ(member_label(1, std::string("  C1\0\x1b]0;owned\a\n", 16)),
            "member 1 (C1\\x00\\x1b]0;owned\\x07)");
}

}  // namespace
}  // namespace common
