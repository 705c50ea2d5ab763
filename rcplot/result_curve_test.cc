#include "rcplot/result_curve.h"

#include <gtest/gtest.h>

namespace rcplot {
namespace {

ResultRow row(float disp, float Q, float SA, float C, float CD, float PGA) {
  ResultRow r;
  r.disp = disp;
  r.Q = Q;
  r.SA = SA;
  r.C = C;
  r.CD = CD;
  r.PGA = PGA;
  return r;
}

// Rows of the example's result file (disp, Q, SA, C, CD, PGA as printed).
TEST(HeldPGA, OnlyAPGAAboveWhatThePrintedDigitsAllowIsHeld) {
  struct Case {
    ResultRow r;
    bool held;
  };
  const Case cases[] = {
      {row(0, 0, 0, 1, 1, 0), false},                                    // the origin
      {row(0.113f, 241.856f, 0.0251f, 2.104f, 1, 0.0119f), false},       // 0.0251 / 2.104 = 0.01193
      {row(10.753f, 5571.032f, 0.5774f, 2.5f, 0.642f, 0.3597f), false},  // own 0.35975
      {row(10.823f, 5581.713f, 0.5785f, 2.5f, 0.642f, 0.3604f), false},  // own 0.36044
      {row(9.019f, 4466.966f, 0.4630f, 2.5f, 0.642f, 0.3604f), true},    // own 0.28847
  };
  ResultFile r;
  for (const Case& c : cases) r.rows.push_back(c.r);
  std::vector<bool> held = held_PGA(r);
  ASSERT_EQ(held.size(), std::size(cases));
  for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i], cases[i].held) << "row " << i;
  EXPECT_NEAR(own_PGA(cases[4].r), 0.4630 / (2.5 * 0.642), 1e-6);
}

// A failure whose point lies behind the one before it (or lower) is a drop; a failure on a rising
// curve (a flexural failure that leaves the strength growing) is not, nor is a drop without one.
TEST(FailureDrops, SegmentsIntoAFailurePointWhereTheCurveFallsOrRunsBack) {
  ResultFile r;
  r.rows = {row(0, 0, 0, 1, 1, 0),    row(10, 500, 0, 1, 1, 0), row(16, 600, 0, 1, 1, 0),
            row(15, 450, 0, 1, 1, 0), row(20, 520, 0, 1, 1, 0), row(21, 400, 0, 1, 1, 0),
            row(22, 390, 0, 1, 1, 0)};
  r.events = {{2, 'f', "C3 rising"}, {3, 's', "W1 runs back"}, {5, 'f', "C2 falls"}};
  std::vector<bool> expected = {false, false, false, true, false, true, false};
  EXPECT_EQ(failure_drops(r), expected);
}

TEST(Stretches, NeighboursShareTheirEndRow) {
  std::vector<Stretch> s = stretches({false, false, false, true, false});
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].from, 0u);
  EXPECT_EQ(s[0].to, 2u);
  EXPECT_FALSE(s[0].flag);
  EXPECT_EQ(s[1].from, 2u);
  EXPECT_EQ(s[1].to, 3u);
  EXPECT_TRUE(s[1].flag);
  EXPECT_EQ(s[2].from, 3u);
  EXPECT_EQ(s[2].to, 4u);
  ASSERT_EQ(stretches({false}).size(), 1u);  // one row: one stretch of that row
}

}  // namespace
}  // namespace rcplot
