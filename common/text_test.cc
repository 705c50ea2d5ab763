#include "common/text.h"

#include <gtest/gtest.h>

#include "common/stop.h"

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

TEST(Text, Utf8ValidityAsTheStandardHasIt) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"C1 exterior", true},
      {"C3 \xe6\x9f\xb1", true},        // a kanji (U+67F1)
      {"\xf0\x9f\x8f\xa2", true},       // U+1F3E2, four bytes
      {"C1 \x92\x8c \x8a\x4f", false},  // Shift_JIS
      {"\xac\x57", false},              // Big5
      {"\xe6\x9f", false},              // cut short
      {"\xc0\xaf", false},              // overlong '/'
      {"\xed\xa0\x80", false},          // a surrogate
      {"\xf4\x90\x80\x80", false},      // beyond U+10FFFF
      {"\xe6\x9f\xb1\x80", false},      // a stray continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(valid_utf8(c.text), c.valid) << c.text;
}

// Titles saved by a Japanese or Chinese editor read as their characters in UTF-8; a byte that the
// encoding lacks becomes U+FFFD and the rest still converts.
TEST(Text, TitlesConvertFromTheirEncodingToUtf8) {
  EXPECT_EQ(to_utf8("C1 \x92\x8c \x8a\x4f", "SHIFT_JIS"), "C1 \xe6\x9f\xb1 \xe5\xa4\x96");
  EXPECT_EQ(to_utf8("\xac\x57 W1", "BIG5"), "\xe6\x9f\xb1 W1");
  EXPECT_EQ(to_utf8("\x92\x8c\xff\x92\x8c", "SHIFT_JIS"), "\xe6\x9f\xb1\xef\xbf\xbd\xe6\x9f\xb1");
  EXPECT_TRUE(known_encoding("CP932"));
  EXPECT_FALSE(known_encoding("NO-SUCH-ENCODING"));
  try {
    to_utf8("x", "NO-SUCH-ENCODING");
    ADD_FAILURE() << "no stop";
  } catch (const Stop& e) {
    EXPECT_STREQ(e.what(), "\nunknown text encoding 'NO-SUCH-ENCODING'");
  }
}

}  // namespace
}  // namespace common
