/*
 * Checks the trimming on padded, all-blank and empty texts, and that multi-byte UTF-8 characters
 * inside a title come through unchanged.
 */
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

}  // namespace
}  // namespace common
