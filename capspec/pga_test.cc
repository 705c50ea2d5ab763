#include "capspec/pga.h"

#include <gtest/gtest.h>

#include "capspec/modal.h"
#include "common/stop.h"

namespace capspec {
namespace {

TEST(DampingReduction, FullReductionAboveAndRampBelowAPointOneFiveSecondPeriod) {
  EXPECT_EQ(damping_reduction(0.05f, 0.5f), 1.0f);
  EXPECT_FLOAT_EQ(damping_reduction(0.2f, 0.5f), 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(damping_reduction(0.2f, 0.09f), 5.0f / 6.0f);
  EXPECT_FLOAT_EQ(damping_reduction(0.1f, 0.2f), 0.8f);
  EXPECT_EQ(damping_reduction(0.2f, 0.03f), 1.0f);
  EXPECT_EQ(damping_reduction(0.2f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(damping_reduction(0.2f, 0.15f), 2.0f / 3.0f);
}

TEST(KappaE, AnchorsAndInterpolation) {
  struct Case {
    float kappa, z0, kappa_e;
  } cases[] = {
      {1.0f, 0.1f, 1.0f},   {1.0f, 0.1625f, 1.0f}, {1.0f, 0.2f, 0.97f},   {1.0f, 0.3f, 0.89f},
      {1.0f, 0.45f, 0.77f}, {1.0f, 0.6f, 0.77f},   {0.67f, 0.25f, 0.67f}, {0.67f, 0.3f, 0.635f},
      {0.67f, 0.6f, 0.53f}, {0.5f, 0.25f, 0.5f},   {0.5f, 0.3f, 0.4825f}, {0.5f, 0.6f, 0.43f},
      {0.33f, 0.1f, 0.33f}, {0.33f, 0.3f, 0.33f},  {0.33f, 0.6f, 0.33f},  {0.2f, 0.6f, 0.2f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(kappa_e_of(c.kappa, c.z0), c.kappa_e, 2e-7)
        << "kappa " << c.kappa << " z0 " << c.z0;
}

// kappa_hi and kappa_mid are rounded to 32 bits before they enter the interpolation.
TEST(KappaE, AnchorValuesAreStoredAsFloats) {
  const float z0 = 0.3f;
  const float kappa_hi = float(1.13 - 0.8 * double(z0));
  const float kappa_mid = float(0.845 - 0.7 * double(z0));
  const double K = 0.9f;
  EXPECT_EQ(kappa_e_of(0.9f, z0),
            float(kappa_mid + (K - 0.67) * (double(kappa_hi) - kappa_mid) * 3.0303030303030303));
}

TEST(CapacityPoint, OneFloorGivesShearOverWeight) {
  CapacityPoint p{12.5f, 980.0f};
  SA_SD_point(p, 1.0f, 200.0f, 1.0f);
  EXPECT_EQ(p.SA, float(980.0 / 200.0 * 0.1020408163265306));
  EXPECT_FLOAT_EQ(p.SA, 0.5f);
  EXPECT_EQ(p.SD, 12.5f);
}

PgaWalk walk(float kappa, float h0) { return PgaWalk(kappa, h0, DemandSpectrum(1, {})); }

TEST(PgaWalk, FirstPointTakesTheInitialDampingAndNoReduction) {
  PgaWalk w = walk(0.67f, 0.05f);
  CapacityPoint p{0.0f, 0.0f, 0.0f, 0.0f};
  w.point(1, p, p);
  EXPECT_EQ(w.T(), 0.0f);
  EXPECT_EQ(w.C(), 1.0f);
  EXPECT_EQ(w.A0, 0.0f);
  EXPECT_EQ(w.z0, 0.0f);
  EXPECT_EQ(w.kappa_e, 0.67f);
  EXPECT_EQ(w.heq, 0.05f);
  EXPECT_EQ(w.CD, 1.0f);
  EXPECT_EQ(w.PGA, 0.0f);
}

// An elastic rise then a plateau: the energy and the damping by hand.
TEST(PgaWalk, EnergyDampingAndPgaOfAPlateau) {
  PgaWalk w = walk(1.0f, 0.05f);
  CapacityPoint p0{0, 0, 0.0f, 0.0f}, p1{0, 0, 0.4f, 10.0f}, p2{0, 0, 0.4f, 30.0f};
  w.point(1, p0, p0);
  w.point(2, p1, p0);
  EXPECT_FLOAT_EQ(w.A0, 2.0f);
  EXPECT_FLOAT_EQ(w.Es0, 2.0f);
  // 8*A0 - 4*api*dpi of the rounded values: not quite 0
  EXPECT_EQ(w.ED, float(8 * double(w.A0) - 4 * double(0.4f) * 10.0f));
  EXPECT_NEAR(w.z0, 0.0f, 1e-7);
  w.point(3, p2, p1);
  EXPECT_FLOAT_EQ(w.A0, 10.0f);
  EXPECT_EQ(w.api, 0.4f);
  EXPECT_EQ(w.dpi, 30.0f);  // equal SA moves dpi on
  EXPECT_FLOAT_EQ(w.Es0, 6.0f);
  EXPECT_FLOAT_EQ(w.ED, 32.0f);
  const float z0 = float(32.0 / 6.0 * 0.25 * 0.31830989161357204);
  EXPECT_EQ(w.z0, z0);
  EXPECT_EQ(w.kappa_e, kappa_e_of(1.0f, z0));
  EXPECT_EQ(w.heq, float(double(w.kappa_e) * z0 + 0.05f));
  EXPECT_EQ(w.CD, damping_reduction(w.heq, w.T()));
  EXPECT_EQ(w.PGA, float(double(p2.SA) / w.C() / w.CD));
}

TEST(PgaWalk, DampingAndPgaNeverFall) {
  PgaWalk w = walk(1.0f, 0.05f);
  CapacityPoint p[] = {{0, 0, 0.0f, 0.0f},
                       {0, 0, 0.4f, 10.0f},
                       {0, 0, 0.4f, 40.0f},
                       {0, 0, 0.5f, 41.0f},
                       {0, 0, 0.1f, 42.0f}};
  w.point(1, p[0], p[0]);
  w.point(2, p[1], p[0]);
  w.point(3, p[2], p[1]);
  const float heq = w.heq;
  w.point(4, p[3], p[2]);  // a new peak: less hysteretic damping of its own
  EXPECT_LT(w.z0, 0.3f);
  EXPECT_EQ(w.heq, heq);
  EXPECT_EQ(w.heq_max, heq);
  const float PGA = w.PGA;
  w.point(5, p[4], p[3]);  // the strength drops: a lower PGA of its own
  EXPECT_LT(float(double(p[4].SA) / w.C() / w.CD), PGA);
  EXPECT_EQ(w.PGA, PGA);
  EXPECT_EQ(w.PGA_max, PGA);
}

TEST(PgaWalk, ZeroAccelerationAfterTheFirstPointStops) {
  PgaWalk w = walk(1.0f, 0.05f);
  CapacityPoint p0{0, 0, 0.0f, 0.0f}, p1{1.0f, 0, 0.0f, 1.0f};
  w.point(1, p0, p0);
  try {
    w.point(2, p1, p0);
    FAIL() << "no stop";
  } catch (const common::Stop& e) {
    EXPECT_STREQ(e.what(), "\nERROR! T of point 2 is not a finite number.");
  }
}

// Es0 = 0 after the first point: the whole curve so far at zero displacement.
TEST(PgaWalk, ZeroStrainEnergyStops) {
  PgaWalk w = walk(1.0f, 0.05f);
  CapacityPoint p0{0, 0, 0.0f, 0.0f}, p1{0, 0, 0.5f, 0.0f};
  w.point(1, p0, p0);
  try {
    w.point(2, p1, p0);
    FAIL() << "no stop";
  } catch (const common::Stop& e) {
    EXPECT_STREQ(e.what(), "\nERROR! z0 of point 2 is not a finite number.");
  }
}

TEST(PgaWalk, ZeroSpectralCoefficientStops) {
  PgaWalk w(1.0f, 0.05f, DemandSpectrum(0, {{0.1f, 1.0f}, {1.0f, 2.0f}}));
  CapacityPoint p0{0, 0, 0.0f, 0.0f};
  try {
    w.point(1, p0, p0);
    FAIL() << "no stop";
  } catch (const common::Stop& e) {
    EXPECT_STREQ(e.what(), "\nERROR! PGA of point 1 is not a finite number.");
  }
}

// The PGA of the points of an elastic-perfectly-plastic curve, derived by hand (not captured):
// one floor of 100 t at level 3 m (phi = 1, alfa = 1, PF = 1), kappa 1.0, 5 % initial damping,
// spectrum shape 2; the roof curve (0 mm, 0 kN), (10 mm, 490 kN), (30 mm, 490 kN).
//   SA = Q / alfa / M / 9.8 = 490 / 100 / 9.8 = 0.5 g at both loaded points; SD = disp / PF.
// Point 2 (SD 10 mm):
//   T = 2 pi sqrt(SD / 1000 / (9.8 SA)) = 6.2831852 sqrt(0.01 / 4.9) = 6.2831852 x 0.0451754
//     = 0.283847 s, on the plateau of shape 2 (0.15 to 0.465 s): C = 2.5;
//   A0 = (10 - 0)(0.5 + 0) / 2 = 2.5; api = 0.5, dpi = 10; Es0 = api dpi / 2 = 2.5;
//   ED = 8 A0 - 4 api dpi = 20 - 20 = 0, so z0 = 0, kappa_e = kappa = 1, heq = 0.05;
//   CD = 1.5 / (40 x 0.05 + 1) + 0.5 = 1.0 (T beyond 0.15 s: no ramp);
//   PGA = SA / C / CD = 0.5 / 2.5 / 1 = 0.2 g.
// Point 3 (SD 30 mm):
//   T = 6.2831852 sqrt(0.03 / 4.9) = 6.2831852 x 0.0782461 = 0.491635 s, past the plateau:
//     C = 1.5 / T^(2/3) = 1.5 / exp(2/3 x (-0.710029)) = 1.5 / 0.622914 = 2.408036;
//   A0 = 2.5 + (30 - 10)(0.5 + 0.5) / 2 = 12.5; api = 0.5 (SA is not below it), dpi = 30;
//   Es0 = 0.5 x 30 / 2 = 7.5; ED = 8 x 12.5 - 4 x 0.5 x 30 = 40, the loop of an elastic-plastic
//     cycle 4 SAy (SD - SDy) = 4 x 0.5 x 20;
//   z0 = ED / (4 pi Es0) = 40 / (4 x 3.1415926 x 7.5) = 0.424413;
//   kappa_e for kappa 1.0 and z0 between 0.25 and 0.45: the upper anchor 1.13 - 0.8 z0 = 0.790470;
//   heq = 0.790470 x 0.424413 + 0.05 = 0.385485;
//   CD = 1.5 / (40 x 0.385485 + 1) + 0.5 = 1.5 / 16.419400 + 0.5 = 0.591355;
//   PGA = 0.5 / 2.408036 / 0.591355 = 0.5 / 1.424004 = 0.351123 g.
TEST(PgaWalk, PointsOfAnElasticPlasticCurveByHand) {
  ModalFactors modal = modal_factors({100.0f}, {3.0f});
  ASSERT_FLOAT_EQ(modal.alfa, 1.0f);
  ASSERT_FLOAT_EQ(modal.PF, 1.0f);
  CapacityPoint p[3] = {{0, 0}, {10, 490}, {30, 490}};
  for (CapacityPoint& q : p) SA_SD_point(q, modal.alfa, modal.Total_m, modal.PF);
  EXPECT_NEAR(p[1].SA, 0.5, 1e-7);
  PgaWalk w(1.0f, 0.05f, DemandSpectrum(2, {}));
  w.point(1, p[0], p[0]);
  EXPECT_FLOAT_EQ(w.PGA, 0.0f);
  w.point(2, p[1], p[0]);
  EXPECT_NEAR(w.T(), 0.283847, 2e-6);
  EXPECT_FLOAT_EQ(w.C(), 2.5f);
  EXPECT_FLOAT_EQ(w.ED, 0.0f);
  EXPECT_FLOAT_EQ(w.heq, 0.05f);
  EXPECT_FLOAT_EQ(w.CD, 1.0f);
  EXPECT_NEAR(w.PGA, 0.2, 1e-6);
  w.point(3, p[2], p[1]);
  EXPECT_NEAR(w.T(), 0.491635, 2e-6);
  EXPECT_NEAR(w.C(), 2.408036, 5e-6);
  EXPECT_FLOAT_EQ(w.A0, 12.5f);
  EXPECT_FLOAT_EQ(w.Es0, 7.5f);
  EXPECT_FLOAT_EQ(w.ED, 40.0f);
  EXPECT_NEAR(w.z0, 0.424413, 1e-6);
  EXPECT_NEAR(w.kappa_e, 0.790470, 1e-6);
  EXPECT_NEAR(w.heq, 0.385485, 1e-6);
  EXPECT_NEAR(w.CD, 0.591355, 1e-6);
  EXPECT_NEAR(w.PGA, 0.351123, 2e-6);
  EXPECT_NEAR(w.PGA_max, 0.351123, 2e-6);
}

// The same curve with the damping held at 19.6 %: point 2 keeps its 5 %, point 3 has
//   CD = 1.5 / (40 x 0.196 + 1) + 0.5 = 1.5 / 8.84 + 0.5 = 0.669683;
//   PGA = 0.5 / 2.408036 / 0.669683 = 0.310054 g (against 0.351123 g with its own 38.5 %).
TEST(PgaWalk, DampingHeldAtALimitReducesTheDemandLess) {
  ModalFactors modal = modal_factors({100.0f}, {3.0f});
  CapacityPoint p[3] = {{0, 0}, {10, 490}, {30, 490}};
  for (CapacityPoint& q : p) SA_SD_point(q, modal.alfa, modal.Total_m, modal.PF);
  PgaWalk w(1.0f, 0.05f, DemandSpectrum(2, {}));
  w.hold_damping_at(0.196f);
  w.point(1, p[0], p[0]);
  w.point(2, p[1], p[0]);
  EXPECT_FLOAT_EQ(w.heq, 0.05f);
  EXPECT_NEAR(w.PGA, 0.2, 1e-6);
  w.point(3, p[2], p[1]);
  EXPECT_NEAR(w.heq_max, 0.385485, 1e-6);  // the walk's own damping goes on growing
  EXPECT_FLOAT_EQ(w.heq, 0.196f);
  EXPECT_NEAR(w.CD, 0.669683, 1e-6);
  EXPECT_NEAR(w.PGA_max, 0.310054, 2e-6);
}

// The limits from the guideline's smallest spectral reduction SRA = (3.21 - 0.68 ln beff) / 2.12
// (beff in percent): SRA 0.33 gives beff = exp((3.21 - 0.6996) / 0.68) = 40.1 %, 0.44 gives
// 28.5 %, 0.56 gives 19.6 %; linear in kappa between the three behaviour types.
TEST(DampingLimit, AnchorsOfTheThreeBehaviourTypesAndLinearBetween) {
  struct Case {
    float kappa;
    double limit;
  } cases[] = {{1.0f, 0.40},   {1.2f, 0.40},   {0.67f, 0.285}, {0.835f, 0.3425},
               {0.33f, 0.196}, {0.5f, 0.2405}, {0.1f, 0.196},  {0.0f, 0.196}};
  for (const Case& c : cases)
    EXPECT_NEAR(damping_limit(c.kappa), c.limit, 1e-6) << "kappa " << c.kappa;
}

}  // namespace
}  // namespace capspec
