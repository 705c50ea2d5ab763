// What the figures show (their charts) and their gnuplot scripts, without running gnuplot.
#include "rcplot/figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "rcplot/demand.h"
#include "rcplot/figure_parts.h"
#include "rcplot/gnuplot.h"
#include "rcplot/markup.h"
#include "rcplot/script.h"
#include "testing/support/support.h"

namespace rcplot {
namespace {

std::string sample(const char* name) { return std::string(RCPLOT_TESTDATA) + "/" + name; }

std::string script_of(const Chart& c) { return script_text({"", "F", "F", c}); }

// The labelled lines of a chart: its legend text for lines.
std::vector<std::string> line_labels(const Chart& c) {
  std::vector<std::string> v;
  for (const ChartLine& l : c.lines)
    if (!l.label.empty()) v.push_back(l.label);
  return v;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// The example's brick walls: the classroom partitions (x3) and the gable wall have the same
// one-member curve; drawn twice, one would hide the other.
TEST(MemberChart, IdenticalCurvesAreDrawnOnceWithOneLegendEntryNamingEach) {
  std::string path = (test_support::process_folder() / "S1.bin").string();
  test_support::write_file(path,
                           "B 3:\n\n"
                           "3:F:4   B1 partition\n   0.000       0.000\n  16.390     492.396\n"
                           "  32.781     295.437\n  58.000     295.437\n\n"
                           "1:F:4   B2 gable wall\n   0.000       0.000\n  16.390     492.396\n"
                           "  32.781     295.437\n  58.000     295.437\n\n"
                           "2:E:3   B3 stair-end wall\n   0.000       0.000\n  14.018     177.818\n"
                           "  28.036     106.691\n  58.000     106.691\n\n");
  Chart c = member_chart(read_member_curves(path, MemberKind::brick_wall), "S1.bin");
  ASSERT_EQ(c.lines.size(), 2u);
  EXPECT_EQ(c.lines[0].label,
            "\xc3\x97"
            "2 identical curves: B1 partition (x3) and B2 gable wall: shear failure (s)");
  EXPECT_EQ(c.lines[1].label, "B3 stair-end wall (x2): shear failure (s)");
}

// The example ends at W1's shear failure: the base shear falls from 5581.713 kN at 10.823 mm to
// 4466.966 kN and the roof displacement runs back to 9.019 mm.
TEST(PushoverChart, DropAtTheFailureIsDashedAndTheDriftRatioRunsAlongTheTop) {
  ResultFile r = read_result(sample("school.rpd"));
  Chart c = pushover_chart(r, read_building_input(sample("school.idx"), true), "school.rpd");
  EXPECT_EQ(c.x.title, "Roof displacement (mm)");
  EXPECT_EQ(c.y.title, "Base shear (kN)");
  auto dashed = std::find_if(c.lines.begin(), c.lines.end(),
                             [](const ChartLine& l) { return l.dash == Dash::dashed; });
  ASSERT_NE(dashed, c.lines.end());
  ASSERT_EQ(dashed->points.size(), 2u);
  EXPECT_FLOAT_EQ(dashed->points[0].x, 10.823f);
  EXPECT_FLOAT_EQ(dashed->points[1].y, 4466.966f);
  EXPECT_NE(dashed->label.find("the curve runs back to the failure point (dashed)"),
            std::string::npos);
  EXPECT_TRUE(has(c.notes, "1  O-O   W1 stair core 8/B-B': shear failure (s) at 9.019 mm"));
  // roof level 10.2 m, as a float 10.19999981 m: 1 mm of roof displacement is 100 / 10199.99981
  // = 0.00980392175 % drift (1 / 10200 would be 0.00980392157)
  std::string s = script_of(c);
  EXPECT_NE(s.find("set link x2 via x*0.00980392175 inverse x/0.00980392175\n"), std::string::npos)
      << s;
  EXPECT_EQ(c.top.title, "Drift ratio (%): roof displacement / roof level 10.200 m above the base");
  // the solid stretch and the drop are two stretches of their own datablocks
  EXPECT_NE(s.find("\n10.823 5581.71\nEOD\n"), std::string::npos) << s;
  EXPECT_NE(s.find("$line2 << EOD\n10.823 5581.71\n9.019 4466.97\nEOD\n"), std::string::npos);
}

// A supplied pushover curve's building file gives shape values, not floor levels: no drift ratio.
TEST(PushoverChart, SuppliedCurveHasNoDriftScale) {
  Chart c = pushover_chart(read_result(sample("P1.rpd")),
                           read_building_input(sample("P1.idx"), false), "P1.rpd");
  EXPECT_EQ(c.top.factor, 0);
  EXPECT_EQ(script_of(c).find("x2"), std::string::npos);
  for (const ChartLine& l : c.lines) EXPECT_EQ(l.dash, Dash::solid);
}

// The example's last row holds PGA(max) 0.3604 g; its own PGA is 0.4630 / (2.500 x 0.642) =
// 0.2885 g. The held stretch runs from the row reaching PGA(max) (10.823 mm) to it.
TEST(PgaChart, HeldValuesAreDrawnAsHeldBesideThePointsOwnPGA) {
  Chart c = pga_chart(read_result(sample("school.rpd")), "school.rpd");
  auto held = std::find_if(c.lines.begin(), c.lines.end(), [](const ChartLine& l) {
    return l.dash == Dash::dashed && l.colour == kCurveBlue;
  });
  ASSERT_NE(held, c.lines.end());
  ASSERT_EQ(held->points.size(), 2u);
  EXPECT_FLOAT_EQ(held->points[0].x, 10.823f);
  EXPECT_FLOAT_EQ(held->points[1].y, 0.3604f);
  EXPECT_NEAR(c.lines[0].points.back().y, 0.4630 / (2.500 * 0.642), 1e-6);  // own PGA
  std::vector<std::string> labels = line_labels(c);
  EXPECT_TRUE(has(labels,
                  "PGA held at the largest so far (the point's own PGA is lower), as the result "
                  "file gives it"));
  EXPECT_TRUE(has(labels, "the point's own PGA, SA / (C CD)"));
  EXPECT_EQ(c.subtitle, "Calculation terminated by Shear Failure.");
}

// A story curve of `n` failures, one a step, of the modes in turn s, f, m.
StoryCurve many_failures(size_t n) {
  StoryCurve s;
  s.points.push_back({0, 0});
  for (size_t i = 1; i <= n; ++i) {
    s.points.push_back({float(i) * 0.05f, 1000.0f - float(i)});
    s.events.push_back({i, "sfm"[i % 3], "C" + std::to_string(i)});
  }
  return s;
}

// However many members fail, the picture keeps its size: the failures are numbered on the curve,
// the legend names the first ten and says how many more there are.
TEST(StoryChart, PictureOfAFixedSizeWhateverTheNumberOfFailures) {
  for (size_t n : {size_t(3), size_t(400)}) {
    SCOPED_TRACE(n);
    Chart c = story_chart(many_failures(n), "S1.sum");
    EXPECT_EQ(c.picture_width, 1200);
    EXPECT_EQ(c.picture_height, 900);
    EXPECT_NE(script_of(c).find("size 1200,900"), std::string::npos);
    ASSERT_EQ(c.marks.size(), n);
    // marks too close to print their numbers apart share a label "first-last": the labels still
    // give every number from 1 to n, in order, each once
    size_t next = 1, labels = 0;
    for (const ChartMark& m : c.marks) {
      if (m.text.empty()) continue;
      ++labels;
      size_t dash = m.text.find('-');
      EXPECT_EQ(std::stoul(m.text.substr(0, dash)), next) << m.text;
      next =
          (dash == std::string::npos ? std::stoul(m.text) : std::stoul(m.text.substr(dash + 1))) +
          1;
    }
    EXPECT_EQ(next, n + 1);
    EXPECT_LE(labels, n > 10 ? 45u : 3u);  // 20 mm of curve, a label each half millimetre at most
    size_t listed = std::min<size_t>(n, 10);
    EXPECT_EQ(c.notes.size(), 1 + listed + (n > 10 ? 1 : 0));
    EXPECT_EQ(c.notes[1], "1  C1: flexural failure (f) at 0.050 mm");
    if (n > 10) {
      EXPECT_EQ(c.notes.back(), "\xe2\x80\xa6 and 390 more");
    }
    EXPECT_EQ(c.mark_legend.size(), 3u);  // one entry a mode
  }
}

// Shapes as well as colours tell the modes apart; failures at one point share one mark, numbered
// "first-last", of the mode that ends a member soonest.
TEST(StoryChart, FailureModesHaveShapesOfTheirOwnAndFailuresAtOnePointShareAMark) {
  StoryCurve s;
  s.points = {{0, 0}, {1, 100}, {2, 150}, {3, 120}};
  s.events = {{1, 'f', "C1"}, {2, 'f', "C2"}, {2, 's', "W1"}, {2, 'm', "C3"}, {3, 'm', "C4"}};
  Chart c = story_chart(s, "S1.sum");
  ASSERT_EQ(c.marks.size(), 3u);
  struct Case {
    std::string text;
    MarkShape shape;
    const char* colour;
  };
  const Case expected[] = {{"1", MarkShape::triangle, kBluishGreen},
                           {"2-4", MarkShape::dot, kVermillion},
                           {"5", MarkShape::square, kReddishPurple}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(c.marks[i].text, expected[i].text);
    EXPECT_EQ(c.marks[i].shape, expected[i].shape) << i;
    EXPECT_STREQ(c.marks[i].colour.c_str(), expected[i].colour);
  }
  ASSERT_EQ(c.mark_legend.size(), 3u);
  EXPECT_EQ(c.mark_legend[0].label, "shear failure (s)");
  EXPECT_EQ(c.mark_legend[0].shape, MarkShape::dot);
  // gnuplot draws each shape as its own point type: circle 7, triangle 9, square 5
  std::string script = script_of(c);
  for (const char* pt : {"pt 7 ps 1.4 lc rgb '#D55E00'", "pt 9 ps 1.4 lc rgb '#009E73'",
                         "pt 5 ps 1.4 lc rgb '#CC79A7'"})
    EXPECT_NE(script.find(pt), std::string::npos) << pt;
  EXPECT_NE(script.find("set label 2 '2-4' at 2,150"), std::string::npos) << script;
}

// Beyond the story displacement that the roof curve reached the curve is faint, with a note; the
// drift ratio of a 3.4 m story is 100 / 3400 % per mm.
TEST(StoryChart, DrawnUpToTheDisplacementTheRoofCurveUsedWithTheDriftRatioAlongTheTop) {
  StoryCurve s;
  s.points = {{0, 0}, {1, 100}, {2, 150}, {3, 120}};
  StoryContext context;
  context.height = 3.4;
  context.used_disp = 1.5;
  Chart c = story_chart(s, "S1.sum", context);
  ASSERT_EQ(c.lines.size(), 2u);
  EXPECT_EQ(c.lines[0].points.size(), 2u);  // 0 and 1 mm
  ASSERT_EQ(c.lines[1].points.size(), 3u);  // from 1 mm on, joined
  EXPECT_EQ(c.lines[1].points[0].x, 1);
  EXPECT_STREQ(c.lines[1].colour.c_str(), kFaint);
  EXPECT_EQ(c.lines[1].label,
            "beyond 1.500 mm (faint): not reached by the roof curve, so not part of the result");
  EXPECT_NEAR(c.top.factor, 100 / 3400.0, 1e-9);
  EXPECT_EQ(c.top.title, "Drift ratio (%) = story displacement / story height 3.400 m");
  // without the roof curve's displacement the whole curve is drawn as it is
  EXPECT_EQ(story_chart(s, "S1.sum").lines.size(), 1u);
}

// Each line of constant period T runs from the origin with SA = 4 pi^2 SD / (g T^2): on it,
// T = 2 pi sqrt(SD / (g SA)) (SD in m).
TEST(SpectrumChart, LinesOfConstantPeriodAndThePerformancePoint) {
  ResultFile r = read_result(sample("school.rpd"));
  BuildingInput b = read_building_input(sample("school.idx"), true);
  ResultContext context;
  context.demand = 0.3;
  context.at_demand = PerformancePoint{7.5, 5000, 6.2, 0.52, 0.22, 21.5};
  Chart c = spectrum_chart(r, b.demand, "school.rpd", context);
  std::vector<double> periods;
  for (const ChartLine& l : c.lines)
    if (l.dash == Dash::dotted && l.points.size() == 2 && l.points[0].x == 0) {
      const ChartPoint& e = l.points[1];
      periods.push_back(2 * 3.14159265358979 * std::sqrt(e.x / 1000 / (9.8 * e.y)));
      EXPECT_LE(e.x, c.x.max + 1e-9);
      EXPECT_LE(e.y, c.y.max + 1e-9);
    }
  ASSERT_EQ(periods.size(), 4u);
  const double T[] = {0.1, 0.2, 0.5, 1.0};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(periods[i], T[i], 1e-6);
  auto square = std::find_if(c.marks.begin(), c.marks.end(),
                             [](const ChartMark& m) { return m.shape == MarkShape::square; });
  ASSERT_NE(square, c.marks.end());
  EXPECT_EQ(square->at.x, 6.2);  // SD, SA
  EXPECT_EQ(square->at.y, 0.52);
  EXPECT_NE(c.mark_legend.back().label.find("performance point at the design PGA 0.3000 g"),
            std::string::npos);
  // the pushover marks the same point of the roof curve, at its roof displacement and base shear
  Chart p = pushover_chart(r, b, "school.rpd", context);
  auto on_pushover = std::find_if(p.marks.begin(), p.marks.end(),
                                  [](const ChartMark& m) { return m.shape == MarkShape::square; });
  ASSERT_NE(on_pushover, p.marks.end());
  EXPECT_EQ(on_pushover->at.x, 7.5);
  EXPECT_EQ(on_pushover->at.y, 5000);
  // a demand above PGA(max) has no performance point, and says so
  context.demand = 0.5;
  context.at_demand.reset();
  Chart above = pushover_chart(r, b, "school.rpd", context);
  EXPECT_TRUE(has(above.notes,
                  "PGA(max) 0.3604 g is below the design PGA 0.5000 g: no "
                  "performance point"));
}

// Texts reach gnuplot's SVG unescaped: "]]>" and bytes that are not UTF-8 would make it a file that
// is not well-formed.
TEST(Script, ShownTextsKeepTheSvgWellFormed) {
  EXPECT_EQ(shown("a]]>b"), "'a]]\xe2\x80\x8b>b'");
  EXPECT_EQ(shown("C1 \xff\xfe \xe6\xa5\xbc"), "'C1 ?? \xe6\xa5\xbc'");
  EXPECT_EQ(shown("it's"), "'it''s'");
  Chart c;
  c.title = "S1]]>.sum";
  std::string s = script_of(c);
  EXPECT_EQ(s.find("]]>"), std::string::npos) << s;
}

// Member names in Chinese or Japanese need a font that has their characters: the pictures name it,
// and fontconfig must find it and find these characters in it.
TEST(Script, PicturesUseTheCjkFontByNameAndFontconfigFindsItFor楼梯) {
  std::string s = script_of(story_chart(read_story_for_plot(sample("S1.sum")), "S1.sum"));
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
