#include "mechanics/concrete_block.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mechanics {
namespace {

// fcp 210 kgf/cm2: Z = 0.5 / (e50u - 0.002) with e50u = (0.002 x 210 + 0.211) / (210 - 70.37).
BlockLaw plain_210() {
  double e50u = (0.002 * 210 + 0.211) / (210 - 70.37);
  double Z = 0.5 / (e50u - 0.002);
  return BlockLaw{210.0f, 0.002f, float(Z * 0.002)};
}
BlockLaw confined_210() {  // Kf 1.3, Zc 60
  return BlockLaw{float(1.3 * 210), float(1.3 * 0.002), float(60 * 1.3 * 0.002)};
}

// Midpoint rule over 200000 strips: the force and the distance of its line of action.
BlockForce integrate(const BlockLaw& c, double tan_curvature, double W, double X1, double X2) {
  const int n = 200000;
  double F = 0, M = 0, dx = (X1 - X2) / n;
  for (int i = 0; i < n; ++i) {
    double x = X2 + (i + 0.5) * dx, t = tan_curvature * x / c.e_peak;
    double s = t <= 1 ? c.p * (2 * t - t * t) : c.p * (1 - c.k * (t - 1));
    F += W * s * dx;
    M += W * s * x * dx;
  }
  return BlockForce{float(F), float(M / F)};
}

TEST(ConcreteBlock, MatchesTheIntegralOfTheLaw) {
  struct Case {
    BlockLaw law;
    double tan_curvature;
    float X1, X2;
  };
  const Case cases[] = {
      {plain_210(), 0.0001, 15, 0},     // rising branch only
      {plain_210(), 0.0002, 15, 0},     // peak passed inside the block
      {confined_210(), 0.0002, 15, 0},  // confined core
      {plain_210(), 0.0002, 60, 10},    // whole block in compression
      {confined_210(), 0.00003, 60, 10},
  };
  for (const Case& t : cases) {
    BlockForce got = block_force(t.law, t.tan_curvature, 40, t.X1, t.X2);
    BlockForce want = integrate(t.law, t.tan_curvature, 40, t.X1, t.X2);
    EXPECT_NEAR(got.force, want.force, 1e-4 * std::fabs(want.force))
        << t.X1 << " " << t.tan_curvature;
    EXPECT_NEAR(got.distance, want.distance, 1e-4 * std::fabs(want.distance))
        << t.X1 << " " << t.tan_curvature;
  }
}

TEST(ConcreteBlock, BlocksOutsideTheCompressionZoneOrWithoutCurvatureCarryNothing) {
  for (float X1 : {0.0f, -3.0f}) {
    BlockForce b = block_force(plain_210(), 0.0002, 30, X1, 0);
    EXPECT_EQ(b.force, 0);
    EXPECT_EQ(b.distance, 0);
  }
  BlockForce flat = block_force(plain_210(), 0, 30, 10, 0);
  EXPECT_EQ(flat.force, 0);
  EXPECT_EQ(flat.distance, 0);  // defined, not 0/0
  // the block between 5 and 12 cm and the one from the axis to 5 cm make the one to 12 cm
  BlockForce to_axis = block_force(plain_210(), 0.0002, 30, 12, 0);
  BlockForce split = block_force(plain_210(), 0.0002, 30, 12, 5);
  BlockForce lower = block_force(plain_210(), 0.0002, 30, 5, 0);
  EXPECT_NEAR(double(split.force) + lower.force, to_axis.force, 1e-3);
}

}  // namespace
}  // namespace mechanics
