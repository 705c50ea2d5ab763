#include "mechanics/laws.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mechanics {
namespace {

// fy 4200, fu 5460 with the strain limits the factors stage derives from fy.
SteelLaw grade_4200() {
  SteelLaw s;
  s.fy = 4200;
  s.fu = 5460;
  s.ey = float(4200 * 4.901960784313725e-7);
  s.eyy = float(6 * double(s.ey));
  s.eu = float(56 * double(s.ey));
  return s;
}

// fcp 210 with the parameters of the factors stage and a confinement factor of 1.2.
ConcreteLaw fcp_210() {
  ConcreteLaw c;
  c.fcp = 210;
  c.Kf = 1.2f;
  c.e0 = 0.002f;
  float e50u = float((0.002 * 210 + 0.211) / (210 - 70.37));
  c.Z = float(0.5 / (double(e50u) - c.e0));
  c.Zc = 150;
  return c;
}

TEST(SteelLaw, BranchesAndTheirLimits) {
  SteelLaw s = grade_4200();
  struct Case {
    float strain;
    float stress;
  };
  const Case cases[] = {
      {0.001f, float(0.001f * 2040000.0)},    // elastic
      {s.ey, float(double(s.ey) * 2040000)},  // exactly ey is still elastic
      {0.005f, 4200},                         // plateau
      {-0.005f, -4200},
      {s.eyy, 4200},  // exactly eyy is on the plateau
      {s.eu, 5460},   // exactly eu reaches fu
      {0.5f, 5460},   // beyond eu the bar holds fu with the sign of the strain
      {-0.5f, -5460},
      {0, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(fs(s, c.strain), c.stress) << c.strain;
  // hardening is linear between (eyy, fy) and (eu, fu)
  float mid = float((double(s.eyy) + s.eu) / 2);
  EXPECT_NEAR(fs(s, mid), 4830, 0.01);
  EXPECT_NEAR(fs(s, -mid), -4830, 0.01);
}

TEST(ConcreteLaw, ParabolaThenUnflooredFall) {
  ConcreteLaw c = fcp_210();
  EXPECT_NEAR(c.Z, 198.5, 0.1);
  EXPECT_FLOAT_EQ(fc(c, 0.002f), 210);
  EXPECT_FLOAT_EQ(fc(c, -0.002f), 210);  // positive for either sign
  EXPECT_FLOAT_EQ(fc(c, 0.001f), float(210 * (2 * 0.5 - 0.25)));
  // 0.003 in compression is about 0.8 fcp
  EXPECT_NEAR(fc(c, -0.003f) / 210, 0.8, 0.002);
  // far beyond the peak the straight line turns negative
  EXPECT_LT(fc(c, 0.01f), 0);
}

// Numerical integral of the concrete stress of ConcreteLaw c over a block (and its moment about the
// neutral axis): the unconfined law, or the confined one with its peak scaled by Kf.
BlockForce integrate(const ConcreteLaw& c, double tan_theta, double W, double X1, double X2,
                     bool confined) {
  double p = confined ? c.Kf * c.fcp : c.fcp, peak = confined ? c.Kf * c.e0 : c.e0;
  double k = confined ? c.Zc * c.Kf * c.e0 : c.Z * c.e0;
  const int n = 200000;
  double F = 0, M = 0, dx = (X1 - X2) / n;
  for (int i = 0; i < n; ++i) {
    double x = X2 + (i + 0.5) * dx, e = tan_theta * x, t = e / peak;
    double s = t <= 1 ? p * (2 * t - t * t) : p * (1 - k * (t - 1));
    F += W * s * dx;
    M += W * s * x * dx;
  }
  return BlockForce{float(F), float(M / F)};
}

// The block laws taken from the concrete law give the blocks of the section the integral of that
// law: the unconfined cover and the core confined by Kf.
TEST(BlockLaw, BlocksCarryTheIntegralOfTheConcreteLaw) {
  ConcreteLaw c = fcp_210();
  struct Case {
    double tan_theta;
    float X1, X2;
    bool confined;
  };
  const Case cases[] = {
      {0.0001, 15, 0, false},   // rising branch only
      {0.0002, 15, 0, false},   // peak passed inside the block
      {0.0002, 15, 0, true},    // confined core
      {0.0002, 60, 10, false},  // whole section in compression
      {0.00003, 60, 10, true},
  };
  for (const Case& t : cases) {
    BlockForce got = block_force(block_law(c, t.confined), t.tan_theta, 40, t.X1, t.X2);
    BlockForce want = integrate(c, t.tan_theta, 40, t.X1, t.X2, t.confined);
    EXPECT_NEAR(got.force, want.force, 1e-4 * std::fabs(want.force)) << t.X1 << " " << t.tan_theta;
    EXPECT_NEAR(got.distance, want.distance, 1e-4 * std::fabs(want.distance))
        << t.X1 << " " << t.tan_theta;
  }
}

}  // namespace
}  // namespace mechanics
