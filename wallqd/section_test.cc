#include "wallqd/section.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/factors.h"

namespace wallqd {
namespace {

// Integrates the block's stress law numerically: force and distance of its line of action.
BlockForce integrate(const BlockLaw& law, double t, float W, float X1, float X2) {
  auto stress = [&](double x) {
    double x0 = law.e_peak / t;
    if (x <= x0) return law.p * (2 * x / x0 - (x / x0) * (x / x0));
    return law.p * (1 - law.k * (x / x0 - 1));
  };
  const int n = 20000;
  double h = (double(X1) - X2) / n, F = 0, Fy = 0;
  for (int i = 0; i <= n; ++i) {
    double x = X2 + i * h;
    double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
    F += w * stress(x);
    Fy += w * stress(x) * x;
  }
  F *= W * h / 3;
  Fy *= W * h / 3;
  return BlockForce{float(F), float(Fy / F)};
}

TEST(BlockForce, MatchesIntegratedStressLaw) {
  const mechanics::ConcreteFactors c = mechanics::concrete_factors(210, Variant::kWall);
  const mechanics::CoreConfinement core =
      mechanics::core_confinement(40, 50, 5, 3, 20, 2800, 210, Variant::kWall);
  struct Case {
    bool confined;
    float alpha, W, X1, X2;
  };
  const Case cases[] = {
      {false, 1e-5f, 15, 50, 0},   // rising branch only
      {false, 6e-5f, 15, 60, 0},   // past the peak
      {false, 6e-5f, 15, 60, 20},  // both edges compressed, both past the peak
      {false, 6e-5f, 15, 60, 10},  // inner edge before the peak, outer past it
      {true, 6e-5f, 30, 45, 5},    // confined core
      {true, 3e-5f, 30, 40, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.confined << " " << k.X1 << " " << k.X2);
    BlockLaw law = k.confined ? confined_law(210, core.Kf, core.Zc) : unconfined_law(210, c.Z);
    double t = std::tan(double(k.alpha));
    BlockForce got = block_force(law, t, k.W, k.X1, k.X2);
    BlockForce want = integrate(law, t, k.W, k.X1, k.X2);
    EXPECT_NEAR(got.force, want.force, 1e-4 * std::fabs(want.force));
    EXPECT_NEAR(got.distance, want.distance, 1e-4 * want.distance);
  }
}

TEST(VerticalBars, CountFromLengthCoverAndSpacing) {
  struct Case {
    float h, d1v, Ssv;
    int nv;
  };
  const Case cases[] = {
      {300, 15, 20, 15},  // trunc(14.25) + 1
      {300, 20, 20, 15},  // an exact multiple puts a bar at the panel's end
      {20, 10, 20, 1},    // one bar only
      {300, 10, 400, 1},
  };
  for (const Case& c : cases) {
    int nv = -1;
    ASSERT_TRUE(vertical_bar_count(c.h, c.d1v, c.Ssv, &nv));
    EXPECT_EQ(nv, c.nv) << c.h << " " << c.d1v << " " << c.Ssv;
  }
  int nv = -1;
  EXPECT_FALSE(vertical_bar_count(300, 15, 0, &nv));  // zero spacing has no count
}

// A wall of three segments: boundary column 0-40, panel 40-340, column 340-380.
WallSection three_segment_wall() {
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
    for (float x : {5.0f, 35.0f}) c.bar.push_back(Bar{5.067f, c.h0 + x, 0});
    c.nbar = 2;
  }
  WallPanel& w = s.panel[1];
  w.b = 15;
  w.h0 = 40;
  w.h1 = 340;
  for (int i = 0; i < 15; ++i) w.bar.push_back(Bar{0.71f, float(50 + 20 * i), 0});
  w.nv = 15;
  const mechanics::ConcreteFactors c = mechanics::concrete_factors(210, Variant::kWall);
  s.fcp = 210;
  s.Z = c.Z;
  s.column_steel = mechanics::steel_law(4200, 5460, Variant::kWall);
  s.panel_steel = mechanics::steel_law(2800, 3640, Variant::kWall);
  return s;
}

TEST(ConcreteForce, NeutralAxisInsideThePanel) {
  WallSection s = three_segment_wall();
  s.state.kd = 100;
  s.state.alpha = 3e-5f;
  s.concrete_force();
  // the far column carries nothing; the panel block runs from the axis back to its start
  double t = std::tan(double(s.state.alpha));
  BlockForce panel = block_force(unconfined_law(210, s.Z), t, 15, 60, 0);
  EXPECT_GT(s.state.Cc, panel.force);
  WallSection alone = s;
  alone.Section_number = 2;
  alone.concrete_force();
  EXPECT_EQ(alone.state.Cc, s.state.Cc);
}

TEST(ConcreteForce, NeutralAxisAtThePanelEnd) {
  WallSection s;
  s.Section_number = 1;
  s.type[0] = 'W';
  s.panel[0].b = 15;
  s.panel[0].h0 = 0;
  s.panel[0].h1 = 300;
  s.fcp = 210;
  s.Z = mechanics::concrete_factors(210, Variant::kWall).Z;
  s.state.kd = 300;
  s.state.alpha = 1e-5f;
  s.concrete_force();
  BlockForce whole = block_force(unconfined_law(210, s.Z), std::tan(1e-5), 15, 300, 0);
  EXPECT_EQ(s.state.Cc, whole.force);
  EXPECT_EQ(s.state.xCc, float(300 - double(whole.distance)));
}

TEST(ConcreteForce, NeutralAxisWithinTheColumnCover) {
  WallSection s = three_segment_wall();
  s.state.kd = 4;  // between h0 and h0 + dp of the first column
  s.state.alpha = 3e-4f;
  s.concrete_force();
  BlockForce whole = block_force(unconfined_law(210, s.Z), std::tan(double(3e-4f)), 40, 4, 0);
  EXPECT_EQ(s.state.Cc, whole.force);
}

TEST(SteelForce, BarAtTheAxisAndSteelOfTheLastSegment) {
  WallSection s = three_segment_wall();
  s.state.kd = 50;  // exactly at the panel's first bar
  s.state.alpha = 3e-5f;
  s.steel_force();
  EXPECT_EQ(s.panel[1].bar[0].sig, 0);
  // a compressed column bar carries its steel stress less the concrete it displaces
  float eps = float(std::tan(double(s.state.alpha)) * (5.0 - 50));
  EXPECT_EQ(s.column[0].bar[0].sig,
            float(double(fs(s.column_steel, eps)) + fc(concrete_law(210, s.Z), eps)));
  EXPECT_LT(s.state.Cs, 0);
  EXPECT_GT(s.state.T, 0);
  EXPECT_NEAR(s.state.Ts, double(s.state.T) + s.state.Cs, 1e-5 * s.state.T);
  // the last segment is a boundary column: the anchorage slip takes the column bars' steel
  EXPECT_EQ(s.last_segment_steel().fy, 4200);
  EXPECT_EQ(s.last_segment_steel().ey, s.column_steel.ey);
}

}  // namespace
}  // namespace wallqd
