#include "wallqd/ties.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wallqd {
namespace {

constexpr double kP = 100000;  // strut capacity, kgf

TEST(StrutTies, BranchBySlope) {
  struct Case {
    double t;
    float rh, rv, K_h, K_v;
  };
  const Case cases[] = {
      {0.3, 0, 1, 1, 1.67f},            // flat strut: vertical tie only
      {0.5, 0, 1, 1, 1.67f},            // exactly 0.5 still has the vertical tie only
      {0.5 + 1e-9, 0, 1, 1, 1 / 0.6f},  // just above: both ties, the horizontal one nearly idle
      {1, 1.0f / 3, 1.0f / 3, 1.0976f, 1.0976f},
      {2, 1, 0, 1 / 0.6f, 1},      // exactly 2: both ties, the vertical one idle
      {2 + 1e-9, 1, 0, 1.67f, 1},  // just above: horizontal tie only
      {3, 1, 0, 1.67f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    Ties k = strut_ties(c.t, std::atan(c.t), kP, 20000, 20000);
    EXPECT_NEAR(k.rh, c.rh, 1e-6);
    EXPECT_NEAR(k.rv, c.rv, 1e-6);
    EXPECT_NEAR(k.K_h, c.K_h, 1e-4);
    EXPECT_NEAR(k.K_v, c.K_v, 1e-4);
  }
}

TEST(StrutTies, TieOutsideTheBranchPrintsZeroForce) {
  Ties flat = strut_ties(0.4, std::atan(0.4), kP, 20000, 20000);
  EXPECT_EQ(flat.F_h, 0);
  EXPECT_EQ(flat.Kh, 1);
  Ties steep = strut_ties(3, std::atan(3.0), kP, 20000, 20000);
  EXPECT_EQ(steep.F_v, 0);
  EXPECT_EQ(steep.Kv, 1);
}

TEST(StrutTies, IdleVerticalTieAtSlopeTwoAddsNothing) {
  Ties k = strut_ties(2, std::atan(2.0), kP, 20000, 20000);
  EXPECT_EQ(k.F_v, 0);
  EXPECT_EQ(k.Kv, 1);  // (K_v - 1) Fyv / F_v is 0 / 0 here
  EXPECT_GT(k.Kh, 1);
}

TEST(StrutTies, EffectiveIndexLimitedToTheBalancedOne) {
  const double t = 1, th = std::atan(1.0);
  Ties weak = strut_ties(t, th, kP, 1000, 1000);
  EXPECT_GT(weak.Kh, 1);
  EXPECT_LT(weak.Kh, weak.K_h);
  EXPECT_NEAR(weak.Kh, (double(weak.K_h) - 1) * 1000 / weak.F_h + 1, 1e-6);
  Ties strong = strut_ties(t, th, kP, 1e7, 1e7);
  EXPECT_EQ(strong.Kh, strong.K_h);
  EXPECT_EQ(strong.Kv, strong.K_v);
  Ties none = strut_ties(t, th, kP, 0, 0);  // no bars: the ties add nothing
  EXPECT_EQ(none.Kh, 1);
  EXPECT_EQ(none.Kv, 1);
}

TEST(StrutTies, BalancedForcesUseTheRoundedRatiosAndIndices) {
  // every stored ratio and index is a 32-bit value, and the forces are formed from those
  float th = 0.6f;
  for (int i = 0; i < 20000; ++i, th = std::nextafter(th, 2.0f)) {
    const double t = std::tan(double(th));
    if (t <= 0.5 || t > 2) continue;
    const double P = 0.52 * 210.0 * 1681.501;
    Ties k = strut_ties(t, th, P, 1000, 1000);
    ASSERT_EQ(k.rh, float((2 * t - 1) / 3));
    ASSERT_EQ(k.K_h, float(1 / (1 - 0.2 * (double(k.rh) + double(k.rh) * k.rh))));
    ASSERT_EQ(k.F_h, float(std::cos(double(th)) * k.rh * k.K_h * P)) << th;
    ASSERT_EQ(k.F_v, float(std::sin(double(th)) * k.rv * k.K_v * P)) << th;
  }
}

}  // namespace
}  // namespace wallqd
