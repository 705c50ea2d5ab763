#include "bldgpga/roof_curve.h"

#include <gtest/gtest.h>

namespace bldgpga {
namespace {

std::vector<StoryPoint> curve(std::initializer_list<std::pair<float, float>> pts) {
  std::vector<StoryPoint> c;
  char mark = 'a';
  for (auto [d, q] : pts) c.push_back(StoryPoint{d, q, mark++, ""});
  return c;
}

TEST(SegmentSearch, InterpolatesInsideASegmentAndTakesTheMarkTwoPointsOn) {
  auto c = curve({{0, 0}, {1, 100}, {3, 200}, {6, 250}});
  SegmentState s;
  int flag = 0;
  int l = find_story_displacement(c, s, flag, 150.0f);
  EXPECT_EQ(s.d, 2.0f);
  EXPECT_EQ(s.lastQ, 100.0f);
  EXPECT_EQ(s.start, 2);
  EXPECT_EQ(l, 4);  // matched in segment 2, segment 3 examined
}

TEST(SegmentSearch, ZeroShearMatchesNothingAndTakesPointThree) {
  auto c = curve({{0, 0}, {1, 100}, {3, 200}, {6, 250}});
  SegmentState s;
  int flag = 0;
  int l = find_story_displacement(c, s, flag, 0.0f);
  EXPECT_EQ(s.d, 0.0f);
  EXPECT_EQ(l, 3);
}

TEST(SegmentSearch, ShearAboveTheCurveKeepsTheDisplacementAndTakesTheLastPoint) {
  auto c = curve({{0, 0}, {1, 100}, {3, 200}});
  SegmentState s;
  int flag = 0;
  find_story_displacement(c, s, flag, 150.0f);
  EXPECT_EQ(s.d, 2.0f);
  int l = find_story_displacement(c, s, flag, 300.0f);
  EXPECT_EQ(s.d, 2.0f);
  EXPECT_EQ(l, 3);
}

TEST(SegmentSearch, FallingShearSearchesFromTheFirstSegment) {
  auto c = curve({{0, 0}, {1, 100}, {3, 200}, {6, 250}});
  SegmentState s;
  int flag = 0;
  find_story_displacement(c, s, flag, 225.0f);
  EXPECT_EQ(s.start, 3);
  find_story_displacement(c, s, flag, 50.0f);
  EXPECT_EQ(s.d, 0.5f);
  EXPECT_EQ(s.start, 1);
  EXPECT_EQ(s.lastQ, 0.0f);
}

// A dip and a rise: passing the dip raises the flag, the next rising segment examined moves the
// points before it onto the line from the origin through its start point.
TEST(SegmentSearch, DipThenRiseRewritesTheShearsBelow) {
  auto c = curve({{0, 0}, {1, 100}, {2, 80}, {4, 120}, {5, 150}});
  SegmentState s;
  int flag = 0;
  find_story_displacement(c, s, flag, 130.0f);
  // segment 2 falls; segment 3 (start 2 mm, 80 kN) rewrites points 1 and 2 onto 40 kN/mm
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(c[0].Q, 0.0f);
  EXPECT_EQ(c[1].Q, 40.0f);
  EXPECT_EQ(c[2].Q, 80.0f);
  EXPECT_FLOAT_EQ(s.d, 4 + 1 * 10.0f / 30);
  // later searches interpolate on the rewritten shears
  SegmentState t;
  find_story_displacement(c, t, flag, 20.0f);
  EXPECT_EQ(t.d, 0.5f);
}

TEST(SegmentSearch, TheFlagCarriesOverToAnotherFloor) {
  auto dip = curve({{0, 0}, {1, 100}, {2, 80}});
  auto other = curve({{0, 0}, {1, 50}, {2, 90}, {3, 120}});
  SegmentState s1, s2;
  int flag = 0;
  find_story_displacement(dip, s1, flag, 120.0f);  // ends on the falling segment
  EXPECT_EQ(flag, 1);
  find_story_displacement(other, s2, flag, 100.0f);  // segment 1 rises: nothing before it
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(other[1].Q, 50.0f);
  // the rewrite happens where the next rising segment starts later along a curve
  auto dip2 = curve({{0, 0}, {1, 100}, {2, 80}});
  auto third = curve({{0, 0}, {1, 50}, {2, 90}, {3, 120}});
  SegmentState s3, s4;
  flag = 0;
  find_story_displacement(dip2, s3, flag, 120.0f);
  s4.lastQ = 90.0f;
  s4.start = 3;
  find_story_displacement(third, s4, flag, 100.0f);  // resumes at segment 3
  EXPECT_EQ(third[0].Q, 0.0f);
  EXPECT_EQ(third[1].Q, float(1.0 / 2.0 * 90.0));
}

}  // namespace
}  // namespace bldgpga
