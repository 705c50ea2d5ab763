/*
 * Compares the helpers for ticks, escaping and text widths with worked values, then searches whole
 * drawings as text for what they must and must not contain. The drawing tests share one sample
 * chart, whose markup-laden title and label, second scale and overlong legend entry each give a
 * test something to look for.
 */
#include "rcplot/svg_chart.h"

#include <gtest/gtest.h>

#include "rcplot/markup.h"

namespace rcplot {
namespace {

TEST(NiceTicks, StepsOfOneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    double lo, hi;
    double step, first, last;
    int decimals;
  };
  const Case cases[] = {
      {0, 10.823, 2, 0, 12, 0},         // the example's roof displacements, mm
      {0, 5581.713, 1000, 0, 6000, 0},  // its base shears, kN
      {0, 0.3604, 0.05, 0, 0.4, 2},     // its PGA, g
      {0, 0.1061, 0.02, 0, 0.12, 2},    // drift ratio, %
      {-3, 7, 2, -4, 8, 0},
  };
  for (const Case& c : cases) {
    // The 7 does not cap the ticks: 0 to 0.4 in steps of 0.05 makes nine. Ends move outward to
    // multiples of the step, so -3 to 7 becomes -4 to 8.
    Ticks t = nice_ticks(c.lo, c.hi, 7);
    EXPECT_DOUBLE_EQ(t.step, c.step) << c.hi;
    EXPECT_NEAR(t.first, c.first, 1e-12) << c.hi;
    EXPECT_NEAR(t.last, c.last, 1e-12) << c.hi;
    EXPECT_EQ(t.decimals, c.decimals) << c.hi;
  }
  Ticks flat = nice_ticks(5, 5, 7);  // no range: still a frame
  EXPECT_GT(flat.last, flat.first);
}

TEST(Escaping, MarkupCharactersBecomeEntitiesAndControlCharactersBlanks) {
  EXPECT_EQ(escaped("<img src=x onerror=alert(1)>"), "&lt;img src=x onerror=alert(1)&gt;");
  EXPECT_EQ(escaped("W1 8/B-B' & \"east\"\n"), "W1 8/B-B&#39; &amp; &quot;east&quot; ");
  EXPECT_EQ(escaped("楼梯"), "楼梯");
}

TEST(TextCells, WideCharactersTakeTwoCellsAndACutTextEndsWithAnEllipsis) {
  EXPECT_EQ(text_cells("W1 楼梯"), 7u);
  EXPECT_EQ(cut_to_cells("W1 楼梯", 7), "W1 楼梯");
  // A second wide character would bring the text to 7 cells and leave none for the ellipsis, so
  // the result fills only 6.
  EXPECT_EQ(cut_to_cells("W1 楼梯 core", 7), "W1 楼\xe2\x80\xa6");  // 5 cells and the ellipsis
  // The literal is split because \xff would otherwise take the hex digits d, e and f into the
  // escape.
  EXPECT_EQ(cut_to_cells("abc\xff"
                         "def",
                         4),
            "abc\xe2\x80\xa6");  // a stray byte is one cell
}

Chart sample_chart() {
  Chart c;
  c.id = "pushover";
  c.title = "Pushover curve: <img src=x onerror=alert(1)>";
  c.x.title = "Roof displacement (mm)";
  c.y.title = "Base shear (kN)";
  // Percent per millimetre of x: 10.823 mm gives 0.1061.
  c.top = {"Drift ratio (%)", 100.0 / 10200};
  ChartLine l;
  l.label = "<script>alert(1)</script>";
  l.points = {{0, 0}, {5, 4000}, {10.823, 5581.7}};
  c.lines.push_back(l);
  c.marks.push_back({{9.019, 4467}, "1", "#c0392b", MarkShape::dot});
  c.mark_legend.push_back({std::string(300, 'W'), "#c0392b", MarkShape::dot});
  return c;
}

TEST(Chart, TextsAreEscapedAndNothingInTheSvgRunsOrLoads) {
  std::string svg = svg_of(sample_chart());
  // rfind from position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"pushover\"", 0), 0u);
  EXPECT_NE(svg.find(">Pushover curve: &lt;img src=x onerror=alert(1)&gt;</text>"),
            std::string::npos);
  EXPECT_NE(svg.find(">&lt;script&gt;alert(1)&lt;/script&gt;</text>"), std::string::npos);
  // The escaped title still holds onerror= as plain text, so only the form with a quote, a real
  // attribute, is searched for.
  for (const char* bad : {"<script", "<img", "href", "<foreignObject", "onerror=\"", "url(http"})
    EXPECT_EQ(svg.find(bad), std::string::npos) << bad;
}

TEST(Chart, AxesCarryTheirTitlesAndTheTopScaleItsOwnTicks) {
  std::string svg = svg_of(sample_chart());
  EXPECT_NE(svg.find(">Roof displacement (mm)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Base shear (kN)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Drift ratio (%)</text>"), std::string::npos);
  // x runs to 12 mm (ticks of 2 mm); the top scale, 0 to 0.1176 %, has ticks of 0.02 %
  EXPECT_NE(svg.find(">12</text>"), std::string::npos);
  EXPECT_NE(svg.find(">0.10</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">0.12</text>"), std::string::npos);  // beyond 12 mm: not drawn
}

TEST(Chart, LongLegendTextIsCutWithTheWholeTextInItsTooltip) {
  std::string svg = svg_of(sample_chart());
  EXPECT_NE(svg.find("<title>" + std::string(300, 'W') + "</title>"), std::string::npos);
  EXPECT_NE(svg.find("W\xe2\x80\xa6</text>"), std::string::npos);
  // The tooltip's copy ends in </title>, so this matches only an uncut legend text.
  EXPECT_EQ(svg.find(std::string(300, 'W') + "</text>"), std::string::npos);
}

}  // namespace
}  // namespace rcplot
