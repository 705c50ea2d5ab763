#include "wallqd/search.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/factors.h"

namespace wallqd {
namespace {

constexpr float kEyc = float(4200 / kEs), kEyw = float(2800 / kEs);

// Boundary column 0-40, panel 40-340 with bars from 50 to `last_panel_bar`, column 340-380.
WallSection wall_with_end_columns(float last_panel_bar) {
  WallSection s;
  s.Section_number = 3;
  s.type[0] = 'C';
  s.type[1] = 'W';
  s.type[2] = 'C';
  const mechanics::CoreConfinement core =
      mechanics::core_confinement(40, 40, 5, 3, 10, 2800, 210, Variant::kWall);
  for (int p : {0, 2}) {
    BoundaryColumn& c = s.column[p];
    c.b = 40;
    c.dp = 5;
    c.h0 = p == 0 ? 0 : 340;
    c.h1 = c.h0 + 40;
    c.Kf = core.Kf;
    c.Zc = core.Zc;
    for (float x : {5.0f, 20.0f, 35.0f}) c.bar.push_back(Bar{5.067f, c.h0 + x, 0});
  }
  WallPanel& w = s.panel[1];
  w.b = 15;
  w.h0 = 40;
  w.h1 = 340;
  for (float x = 50; x <= last_panel_bar; x += 20) w.bar.push_back(Bar{0.71f, x, 0});
  w.bar.back().As = 1.267f;  // a #4 bar last, to tell the diameters apart
  s.fcp = 210;
  s.Z = mechanics::concrete_factors(210, Variant::kWall).Z;
  s.column_steel = mechanics::steel_law(4200, 5460, Variant::kWall);
  s.panel_steel = mechanics::steel_law(2800, 3640, Variant::kWall);
  return s;
}

TEST(ReferenceBar, PositionFromTheSecondToLastSegment) {
  // panel bar at 330: 0.003 x 330 / (eyw + 0.003) = 226.4 lies deeper than the column bar's
  // 0.003 x 375 / (eyc + 0.003) = 222.4, so the panel's own limit is taken
  Reference deep;
  ASSERT_EQ(reference_bar(wall_with_end_columns(330), kEyc, kEyw, true, &deep), -1);
  EXPECT_EQ(deep.dref, 330);
  EXPECT_EQ(deep.eref, kEyw);
  EXPECT_NEAR(deep.db, 1.270, 0.001);  // the #4 panel bar at dref
  EXPECT_EQ(deep.kd_b, float(0.003 / (0.003 + double(kEyw)) * 330));

  // panel bar at 210: balanced at 144, above the column's, so the column's limit stays
  Reference shallow;
  ASSERT_EQ(reference_bar(wall_with_end_columns(210), kEyc, kEyw, false, &shallow), -1);
  EXPECT_EQ(shallow.dref, 210);
  EXPECT_EQ(shallow.eref, kEyc);
  EXPECT_NEAR(shallow.db, 2.540, 0.001);  // the ultimate search keeps the last column bar's
}

TEST(ReferenceBar, OneSegmentWallAndMissingBars) {
  WallSection s = wall_with_end_columns(330);
  s.Section_number = 1;
  s.type[0] = 'W';
  s.panel[0] = s.panel[1];
  Reference ref;
  ASSERT_EQ(reference_bar(s, kEyc, kEyw, true, &ref), -1);
  EXPECT_EQ(ref.dref, 330);
  EXPECT_EQ(ref.eref, kEyw);

  WallSection bare = wall_with_end_columns(330);
  bare.column[2].bar.clear();
  EXPECT_EQ(reference_bar(bare, kEyc, kEyw, true, &ref), 2);
  bare = wall_with_end_columns(330);
  bare.panel[1].bar.clear();
  EXPECT_EQ(reference_bar(bare, kEyc, kEyw, true, &ref), 1);
}

TEST(AxialTolerance, LargestMagnitudeWithItsSign) {
  struct Case {
    float N, Ts, Cc, tol;
  };
  const Case cases[] = {
      {-100, 50, 100, -0.2f},  // N and Cc tie: N
      {10, -100, 100, -0.2f},  // Ts and Cc tie: Ts
      {100, -100, 50, 0.2f},   // N and Ts tie: N
      {10, 20, 500, 1.0f},    {0, -300, 20, -0.6f},
  };
  for (const Case& c : cases)
    EXPECT_EQ(axial_tolerance(c.N, c.Ts, c.Cc), c.tol) << c.N << " " << c.Ts << " " << c.Cc;
}

TEST(KdSearch, BalancesTheAxialLoad) {
  WallSection s = wall_with_end_columns(330);
  Reference ref;
  ASSERT_EQ(reference_bar(s, kEyc, kEyw, true, &ref), -1);
  const float N = 50000;
  int used = kd_search(s, N, 190, ref, 10000);
  ASSERT_GT(used, 1);
  const SectionState& st = s.state;
  EXPECT_LE(std::fabs(double(N) + st.Ts - st.Cc), std::fabs(axial_tolerance(N, st.Ts, st.Cc)));
  EXPECT_GT(st.kd, 0);
  EXPECT_LT(st.kd, 190);

  // started where it ended, the search takes its first evaluation and stays there
  const float kd = st.kd, alpha = st.alpha;
  WallSection again = wall_with_end_columns(330);
  EXPECT_EQ(kd_search(again, N, kd, ref, 10000), 1);
  EXPECT_EQ(again.state.kd, kd);
  EXPECT_EQ(again.state.alpha, alpha);
}

TEST(KdSearch, GivesUpBeyondTheAxialCapacity) {
  WallSection s = wall_with_end_columns(330);
  Reference ref;
  ASSERT_EQ(reference_bar(s, kEyc, kEyw, true, &ref), -1);
  EXPECT_EQ(kd_search(s, 1e8f, 190, ref, 500), 0);
}

}  // namespace
}  // namespace wallqd
