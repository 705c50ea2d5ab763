/*
 * Checks the script writer by its text alone, without running gnuplot: how strings are quoted and
 * joined, and in which order the parts of a script follow each other.
 */
#include "rcplot/script.h"

#include <gtest/gtest.h>

namespace rcplot {
namespace {

TEST(Quoting, TextStaysOneLiteralSingleQuotedString) {
  EXPECT_EQ(quoted("C1 exterior"), "'C1 exterior'");
  EXPECT_EQ(quoted("it's"), "'it''s'");
  EXPECT_EQ(quoted("a\nb\rc"), "'a b c'");
  // No escapes, command substitution or macros are interpreted inside single quotes.
  EXPECT_EQ(quoted("`rm x` @m \\n \"q\""), "'`rm x` @m \\n \"q\"'");
}

// The joining line end sits in its own double-quoted piece; an empty title still yields a valid,
// empty string.
TEST(Quoting, TitleLinesJoinedByALineEnd) {
  EXPECT_EQ(joined_lines({"a", "b's"}), "'a'.\"\\n\".'b''s'");
  EXPECT_EQ(joined_lines({}), "''");
}

TEST(Script, DrawsPngThenSvgFromTheDataBlocks) {
  Figure f;
  f.stem = "S1.sum";
  f.source = "S1.sum";
  f.title = {"Story curve"};
  f.xlabel = "Story displacement (mm)";
  f.ylabel = "Story shear (kN)";
  f.data = datablock("story", {{0, 0}, {0.05, 72.102}});
  f.plots = {"$story using 1:2 with lines", "$events using 1:2 with points"};
  std::string s = script_text(f);
  EXPECT_NE(s.find("$story << EOD\n0 0\n0.05 72.102\nEOD\n"), std::string::npos);
  size_t png = s.find("set output 'S1.sum.png'");
  // If the plot command is missing this is npos, the largest size_t, so the comparison with `svg`
  // below fails as well.
  size_t plot =
      s.find("plot $story using 1:2 with lines, \\\n     $events using 1:2 with points\n");
  size_t svg = s.find("set output 'S1.sum.svg'");
  ASSERT_NE(png, std::string::npos);
  ASSERT_NE(svg, std::string::npos);
  // An output name must be set before the plot that fills it.
  EXPECT_LT(png, plot);
  EXPECT_LT(plot, svg);
  EXPECT_NE(s.find("set xlabel 'Story displacement (mm)'"), std::string::npos);
  EXPECT_NE(s.find("pngcairo noenhanced"), std::string::npos);
}

}  // namespace
}  // namespace rcplot
