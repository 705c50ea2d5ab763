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

// The script draws the PNG, then the SVG, from datablocks; the picture names are variables that
// default to the figure's own, so that the script runs by itself and rcplot can set them.
TEST(Script, DrawsPngThenSvgFromTheDataBlocks) {
  Figure f;
  f.stem = "S1.sum";
  f.source = "S1.sum";
  f.chart.title = "Story curve";
  f.chart.x.title = "Story displacement (mm)";
  f.chart.y.title = "Story shear (kN)";
  ChartLine l;
  l.points = {{0, 0}, {0.05, 72.102}};
  l.label = "story curve";
  f.chart.lines = {l};
  f.chart.marks = {{{0.05, 72.102}, "1", "#D55E00", MarkShape::dot}};
  std::string s = script_text(f);
  EXPECT_NE(s.find("$line1 << EOD\n0 0\n0.05 72.102\nEOD\n"), std::string::npos) << s;
  EXPECT_NE(s.find("if (!exists('png_file')) png_file = 'S1.sum.png'\n"), std::string::npos);
  EXPECT_NE(s.find("if (!exists('svg_file')) svg_file = 'S1.sum.svg'\n"), std::string::npos);
  size_t png = s.find("set output png_file");
  size_t plot = s.find(
      "plot $line1 using 1:2 with lines lw 2 dt 1 lc rgb '#1f4e9c' title 'story curve', \\\n"
      "     $marks1 using 1:2 with points pt 7 ps 1.4 lc rgb '#D55E00' notitle\n");
  size_t svg = s.find("set output svg_file");
  ASSERT_NE(png, std::string::npos);
  ASSERT_NE(plot, std::string::npos) << s;
  ASSERT_NE(svg, std::string::npos);
  EXPECT_LT(png, plot);
  EXPECT_LT(plot, svg);
  EXPECT_NE(s.find("set xlabel 'Story displacement (mm)'"), std::string::npos);
  EXPECT_NE(s.find("pngcairo noenhanced size 1200,900"), std::string::npos);
}

}  // namespace
}  // namespace rcplot
