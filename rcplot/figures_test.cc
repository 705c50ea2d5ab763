// The figures' gnuplot scripts, without running gnuplot.
#include "rcplot/figures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "rcplot/gnuplot.h"
#include "rcplot/markup.h"
#include "testing/support/support.h"

namespace rcplot {
namespace {

std::string sample(const char* name) { return std::string(RCPLOT_TESTDATA) + "/" + name; }

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string all_plots(const Figure& f) {
  std::string s;
  for (const std::string& p : f.plots) s += p + "\n";
  return s;
}

// The example's brick walls: the classroom partitions (x3) and the gable wall have the same
// one-member curve; drawn twice, one would hide the other.
TEST(MemberFigure, IdenticalCurvesAreDrawnOnceWithOneKeyEntryNamingEach) {
  std::string path = (test_support::process_folder() / "S1.bin").string();
  test_support::write_file(path,
                           "B 3:\n\n"
                           "3:F:4   B1 partition\n   0.000       0.000\n  16.390     492.396\n"
                           "  32.781     295.437\n  58.000     295.437\n\n"
                           "1:F:4   B2 gable wall\n   0.000       0.000\n  16.390     492.396\n"
                           "  32.781     295.437\n  58.000     295.437\n\n"
                           "2:E:3   B3 stair-end wall\n   0.000       0.000\n  14.018     177.818\n"
                           "  28.036     106.691\n  58.000     106.691\n\n");
  Figure f = member_figure(read_member_curves(path, MemberKind::brick_wall), "S1.bin", "S1.bin");
  std::string plots = all_plots(f);
  EXPECT_EQ(count(plots, "with linespoints"), 2u) << plots;
  EXPECT_NE(plots.find("'\xc3\x97"
                       "2 identical curves: B1 partition (x3) and B2 gable wall: shear "
                       "failure (s)'"),
            std::string::npos)
      << plots;
  EXPECT_NE(plots.find("'B3 stair-end wall (x2): shear failure (s)'"), std::string::npos);
}

// The example ends at W1's shear failure: the base shear falls from 5581.713 kN at 10.823 mm to
// 4466.966 kN and the roof displacement runs back to 9.019 mm.
TEST(PushoverFigure, DropAtTheFailureIsDashedAndTheDriftRatioRunsAlongTheTop) {
  ResultFile r = read_result(sample("school.rpd"));
  Figure f = pushover_figure(r, read_building_input(sample("school.idx"), true), "school.rpd",
                             "school.rpd.pushover");
  EXPECT_EQ(f.xlabel, "Roof displacement (mm)");
  EXPECT_EQ(f.ylabel, "Base shear (kN)");
  EXPECT_NE(f.data.find("$pushover_drops << EOD\n10.823 5581.71\n9.019 4466.97\n\nEOD\n"),
            std::string::npos)
      << f.data;
  EXPECT_NE(f.data.find("10.823 5581.71\n\nEOD\n$pushover_drops"), std::string::npos);  // solid
  std::string plots = all_plots(f);
  EXPECT_NE(plots.find("$pushover_drops using 1:2 with lines lw 2 dt (8,5)"), std::string::npos);
  EXPECT_NE(plots.find("the curve runs back to the failure point (dashed)"), std::string::npos);
  EXPECT_NE(plots.find("1  O-O   W1 stair core 8/B-B'': shear failure (s) at 9.019 mm"),
            std::string::npos)
      << plots;
  // roof level 10.2 m, as a float 10.19999981 m: 1 mm of roof displacement is 100 / 10199.99981
  // = 0.00980392175 % drift (1 / 10200 would be 0.00980392157)
  EXPECT_NE(f.settings.find("set link x2 via x*0.00980392175 inverse x/0.00980392175\n"),
            std::string::npos)
      << f.settings;
  EXPECT_NE(f.settings.find("'Drift ratio (%): roof displacement / roof level 10.200 m above the "
                            "base'"),
            std::string::npos);
}

// A supplied pushover curve's building file gives shape values, not floor levels: no drift ratio.
TEST(PushoverFigure, SuppliedCurveHasNoDriftScale) {
  Figure f = pushover_figure(read_result(sample("P1.rpd")),
                             read_building_input(sample("P1.idx"), false), "P1.rpd", "P1");
  EXPECT_EQ(f.settings.find("x2"), std::string::npos) << f.settings;
  EXPECT_EQ(f.data.find("_drops"), std::string::npos);
}

// The example's last row holds PGA(max) 0.3604 g; its own PGA is 0.4630 / (2.500 x 0.642) =
// 0.2885 g. The held stretch runs from the row reaching PGA(max) (10.823 mm) to it.
TEST(PgaFigure, HeldValuesAreDrawnAsHeldBesideThePointsOwnPGA) {
  Figure f = pga_figure(read_result(sample("school.rpd")), "school.rpd", "school.rpd.pga");
  EXPECT_NE(f.data.find("$pga_held << EOD\n10.823 0.3604\n9.019 0.3604\n\nEOD\n"),
            std::string::npos)
      << f.data;
  EXPECT_NE(f.data.find("10.823 0.3604\n\nEOD\n$pga_held"), std::string::npos);
  EXPECT_NE(f.data.find("\n9.019 0.288474\nEOD\n"), std::string::npos);  // own PGA, full precision
  std::string plots = all_plots(f);
  EXPECT_EQ(plots.find("PGA of each point"), std::string::npos);
  EXPECT_NE(plots.find("'PGA held at the largest so far (the point''s own PGA is lower), as the "
                       "result file gives it'"),
            std::string::npos);
  EXPECT_NE(plots.find("'the point''s own PGA, SA / (C CD)'"), std::string::npos);
}

// Member names in Chinese or Japanese need a font that has their characters: the pictures name it,
// and fontconfig must find it and find these characters in it.
TEST(Script, PicturesUseTheCjkFontByNameAndFontconfigFindsItFor楼梯) {
  std::string s = script_text(story_figure(read_story_curve(sample("S1.sum")), "S1.sum", "S1.sum"));
  for (const char* terminal : {"set terminal pngcairo", "set terminal svg"}) {
    size_t at = s.find(terminal);
    ASSERT_NE(at, std::string::npos) << terminal;
    std::string line = s.substr(at, s.find('\n', at) - at);
    EXPECT_NE(line.find(" font 'WenQuanYi Micro Hei,10'"), std::string::npos) << line;
  }
  const char* path = std::getenv("PATH");
  if (find_on_path("fc-match", path == nullptr ? "" : path).empty() ||
      find_on_path("gnuplot", path == nullptr ? "" : path).empty())
    GTEST_SKIP() << "fc-match or gnuplot is not installed: fonts of the plots not checked";
  // 楼 is U+697C, 梯 U+68AF: fontconfig gives the named family only if it has both.
  std::string command =
      std::string("fc-match -f '%{family}' '") + kCjkFont + ":charset=697c 68af' 2>/dev/null";
  std::FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[256] = {};
  size_t n = std::fread(buf, 1, sizeof buf - 1, p);
  pclose(p);
  EXPECT_EQ(std::string(buf, n).rfind(kCjkFont, 0), 0u)
      << "fontconfig gives '" << std::string(buf, n) << "': run rcplot/install-deps.sh "
      << "(fonts-wqy-microhei) or member names in Chinese and Japanese show as boxes";
}

}  // namespace
}  // namespace rcplot
