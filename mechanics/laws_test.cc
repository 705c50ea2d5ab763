#include "mechanics/laws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "mechanics/engineering.h"

namespace mechanics {
namespace {

// fcp 210: Z = 0.5 / (e50u - 0.002) with e50u = (0.002 x 210 + 0.211) / (210 - 70.37).
float Z_210() {
  float e50u = float((0.002 * 210 + 0.211) / (210 - 70.37));
  return float(0.5 / (double(e50u) - 0.002));
}

// fcp 210 with a confinement factor of 1.2 and a core slope of 150.
ConcreteLaw fcp_210(Variant v) {
  return ConcreteLaw{.fcp = 210, .Kf = 1.2f, .Z = Z_210(), .Zc = 150, .variant = v};
}

TEST(SteelLaw, BranchesAndTheirLimits) {
  const SteelLaw s = steel_law(4200, 5460, Variant::kColumn);
  EXPECT_FLOAT_EQ(s.ey, 4200 / 2040000.0);
  EXPECT_FLOAT_EQ(s.esh, 6 * 4200 / 2040000.0);
  EXPECT_FLOAT_EQ(s.esu, 56 * 4200 / 2040000.0);
  struct Case {
    float strain;
    float stress;
  };
  const Case cases[] = {
      {0.001f, float(0.001f * 2040000.0)},    // elastic
      {s.ey, float(double(s.ey) * 2040000)},  // exactly ey is still elastic
      {0.005f, 4200},                         // plateau
      {-0.005f, -4200},
      {s.esh, 4200},  // exactly esh is on the plateau
      {s.esu, 5460},  // exactly esu reaches fu
      {0.5f, 5460},   // beyond esu the bar holds fu with the sign of the strain
      {-0.5f, -5460},
      {0, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(fs(s, c.strain), c.stress) << c.strain;
  // hardening is linear between (esh, fy) and (esu, fu)
  float mid = float((double(s.esh) + s.esu) / 2);
  EXPECT_NEAR(fs(s, mid), 4830, 0.01);
  EXPECT_NEAR(fs(s, -mid), -4830, 0.01);
}

// Bars of a wall panel: 2800 kgf/cm2 bars, fu 3640; the wall counts a bar beyond esu as ruptured.
TEST(SteelLaw, BranchesAtTheirBoundariesAndRupture) {
  const SteelLaw s = steel_law(2800, 3640, Variant::kWall);
  struct Case {
    float eps;
    double stress;
    bool ruptured;
  };
  const Case cases[] = {
      {s.ey, double(s.ey) * kEs, false},    // exactly ey is still elastic
      {-s.ey, -double(s.ey) * kEs, false},  // compression mirrors tension
      {s.esh, 2800, false},                 // exactly esh is on the plateau
      {-s.esh, -2800, false},
      {s.esu, 3640, false},                       // exactly esu gives fu, no rupture
      {std::nextafter(s.esu, 1.0f), 3640, true},  // anything beyond ruptures at fu
      {-2 * s.esu, -3640, true},
      {0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eps);
    EXPECT_NEAR(fs(s, c.eps), c.stress, 1e-3 * std::fabs(c.stress) + 1e-6);
    EXPECT_EQ(ruptured(s, c.eps), c.ruptured);
  }
  // halfway along the hardening branch
  float mid = float((double(s.esh) + s.esu) / 2);
  EXPECT_NEAR(fs(s, mid), 3220, 0.01);
}

// The two ways agree beyond esu, bit for bit, and part only on a strain that is not a number.
TEST(SteelLaw, VariantsPartOnlyOnAStrainThatIsNotANumber) {
  const SteelLaw column = steel_law(4200, 5460, Variant::kColumn);
  const SteelLaw wall = steel_law(4200, 5460, Variant::kWall);
  for (float e : {column.esu * 1.0001f, 0.1f, -0.1f, 1e30f, -1e30f})
    EXPECT_EQ(fs(column, e), fs(wall, e)) << e;
  EXPECT_EQ(fs(column, NAN), 5460);
  EXPECT_TRUE(std::isnan(fs(wall, NAN)));
}

// The yield strain by the reciprocal of Es, as the column once took it, rounds to the same float
// as the division for every fy: one formula keeps both programs' bytes. A sweep over the bit
// patterns of fy from 1 to 1e5 kgf/cm2 (a whole sweep passes too, at a few seconds).
TEST(SteelLaw, YieldStrainByTheReciprocalOfEsIsTheSameFloat) {
  const auto bits = [](float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
  };
  int checked = 0;
  for (std::uint32_t u = bits(1.0f); u < bits(1e5f); u += 97) {
    float fy;
    std::memcpy(&fy, &u, 4);
    ASSERT_EQ(steel_law(fy, fy, Variant::kWall).ey, float(fy * 4.901960784313725e-7)) << fy;
    ++checked;
  }
  EXPECT_GT(checked, 1000000);
}

TEST(ConcreteLaw, ParabolaThenUnflooredFall) {
  for (Variant v : {Variant::kColumn, Variant::kWall}) {
    SCOPED_TRACE(int(v));
    const ConcreteLaw c = fcp_210(v);
    EXPECT_NEAR(c.Z, 198.5, 0.1);
    EXPECT_NEAR(fc(c, 0.002f), 210, 1e-3);
    EXPECT_NEAR(fc(c, -0.002f), 210, 1e-3);        // positive for either sign
    EXPECT_NEAR(fc(c, 0.001f), 210 * 0.75, 1e-3);  // 2 (0.5) - 0.5^2
    // 0.003 in compression is about 0.8 fcp
    EXPECT_NEAR(fc(c, -0.003f) / 210, 0.8, 0.002);
    EXPECT_NEAR(fc(c, 0.00704f), 0, 0.5);
    // far beyond the peak the straight line turns negative
    EXPECT_LT(fc(c, 0.008f), 0);
  }
}

// The column's parabola divides by the float e0, the wall's multiplies by 500: both are the law to
// rounding, and they part in the last bit on the rising branch (at 0.0001, 20.475 fcp/210).
TEST(ConcreteLaw, VariantsPartInTheLastBitOnTheParabola) {
  const ConcreteLaw column = fcp_210(Variant::kColumn), wall = fcp_210(Variant::kWall);
  const float e = 0.0001f;
  const double exact = 210 * (2 * (e / 0.002) - (e / 0.002) * (e / 0.002));
  EXPECT_NEAR(fc(column, e), exact, 4e-6);
  EXPECT_NEAR(fc(wall, e), exact, 4e-6);
  EXPECT_NE(fc(column, e), fc(wall, e));
  // the column's peak strain is the float 0.002f, a little above 0.002
  EXPECT_EQ(peak_strain(Variant::kColumn), double(0.002f));
  EXPECT_GT(peak_strain(Variant::kColumn), peak_strain(Variant::kWall));
  EXPECT_EQ(block_law(column, true).e_peak, float(1.2 * double(0.002f)));
  EXPECT_EQ(block_law(wall, true).e_peak, float(1.2 * 0.002));
}

// Numerical integral of the concrete stress of ConcreteLaw c over a block (and its moment about the
// neutral axis): the unconfined law, or the confined one with its peak scaled by Kf.
BlockForce integrate(const ConcreteLaw& c, double tan_theta, double W, double X1, double X2,
                     bool confined) {
  const double e0 = 0.002;
  double p = confined ? c.Kf * c.fcp : c.fcp, peak = confined ? c.Kf * e0 : e0;
  double k = confined ? c.Zc * c.Kf * e0 : c.Z * e0;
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
// law: the unconfined cover and the core confined by Kf, in either variant.
TEST(BlockLaw, BlocksCarryTheIntegralOfTheConcreteLaw) {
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
  for (Variant v : {Variant::kColumn, Variant::kWall}) {
    const ConcreteLaw c = fcp_210(v);
    for (const Case& t : cases) {
      SCOPED_TRACE(testing::Message() << int(v) << " " << t.X1 << " " << t.tan_theta);
      BlockForce got = block_force(block_law(c, t.confined), t.tan_theta, 40, t.X1, t.X2);
      BlockForce want = integrate(c, t.tan_theta, 40, t.X1, t.X2, t.confined);
      EXPECT_NEAR(got.force, want.force, 1e-4 * std::fabs(want.force));
      EXPECT_NEAR(got.distance, want.distance, 1e-4 * std::fabs(want.distance));
    }
  }
}

}  // namespace
}  // namespace mechanics
