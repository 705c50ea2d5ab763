#include "colqd/formulas.h"

#include <gtest/gtest.h>

namespace colqd {
namespace {

TEST(EndMode, ModeTable) {
  struct Case {
    char SMindex;
    float Qfu, Qsu, Qu;
    char failmode;
  };
  const Case cases[] = {
      {'M', 100, 112, 100, 'm'},  // neither strength 15 % above the other
      {'M', 100, 120, 100, 'f'}, {'M', 120, 100, 100, 's'},
      {'m', 100, 120, 100, 'f'},  // lower case acts alike
      {'M', 100, 100, 100, 'm'}, {'F', 100, -999, 100, 'f'},
      {'S', -999, 80, 80, 's'},  {'X', 50, 80, 80, 's'},  // any other letter acts as S
  };
  for (const Case& c : cases) {
    EndMode mode = end_mode(c.SMindex, c.Qfu, c.Qsu);
    EXPECT_EQ(mode.Qu, c.Qu) << c.SMindex << c.Qfu << " " << c.Qsu;
    EXPECT_EQ(mode.failmode, c.failmode) << c.SMindex << c.Qfu << " " << c.Qsu;
  }
}

// The example's hoops: two legs of D10 (bar number 3, 0.712557 cm2 each), Aw = 1.425114 cm2,
// fyh = 2800 kgf/cm2, so Aw fyh = 3990.3192 kgf; d = 45 cm.
TEST(HoopShear, FullThenLinearToZeroAtTwiceD) {
  const float Aw = 1.425114f, fyh = 2800, d = 45;
  EXPECT_NEAR(hoop_shear(Aw, fyh, d, 20), 8978.218, 0.01);     // 3990.3192 x 45 / 20
  EXPECT_NEAR(hoop_shear(Aw, fyh, d, 45), 3990.319, 0.01);     // spacing exactly d: Aw fyh
  EXPECT_NEAR(hoop_shear(Aw, fyh, d, 67.5f), 1995.160, 0.01);  // (90 - 67.5) x 3990.3192 / 45
  EXPECT_EQ(hoop_shear(Aw, fyh, d, 90), 0);                    // exactly 2d
  EXPECT_EQ(hoop_shear(Aw, fyh, d, 120), 0);
}

TEST(DriftCapacity, FlooredAtOnePercentOfH) {
  // a heavily loaded, lightly tied column: 0.03 + 0.004 - 0.025 (30000 / 2000 / 14.491
  // + 400000 / 2000 / 210) = 0.034 - 0.025 x 1.9875 < 0.01, so 1 % of 290 cm
  EXPECT_NEAR(drift_capacity(290, 0.001f, 30000, 2000, 210, 400000), 2.9, 1e-6);
  // the example's exterior column: 13.6925 / 14.4914 = 0.94487 and 25.5 / 210 = 0.12143, so
  // 290 x (0.03 + 0.0168 - 0.025 x 1.06630) = 290 x 0.0201425 = 5.8413 cm
  EXPECT_NEAR(drift_capacity(290, 0.0042f, 27385, 2000, 210, 51000), 5.8413, 1e-3);
}

TEST(AxialFailureDrift, NoAxialLoadGivesAboutTenPercent) {
  // tan 65 deg = 2.144521, 1 + tan^2 = 5.599, so 0.04 x 290 x 5.599 / 2.144521 = 30.286 cm
  EXPECT_NEAR(axial_failure_drift(290, 0, 20, 1.425114f, 2800, 45, 5), 30.286, 1e-3);
  // 51 t on hoops at 20 cm over a 40 cm core: 20 x 51000 / (3990.3192 x 40 x 2.144521) = 2.9799
  // is added to the tangent: 64.947 / 5.1244 = 12.674 cm; at 25 cm (the mid-height spacing)
  // 11.066 cm, the example exterior column's failure point
  EXPECT_NEAR(axial_failure_drift(290, 51000, 20, 1.425114f, 2800, 45, 5), 12.674, 1e-3);
  EXPECT_NEAR(axial_failure_drift(290, 51000, 25, 1.425114f, 2800, 45, 5), 11.066, 1e-3);
}

TEST(BondSlip, SecondTermVanishesWithoutYield) {
  BondSlip bar = bond_slip(float(0.079173 * 64));  // #8 bar: 1 inch
  EXPECT_NEAR(bar.db, 1.0, 1e-4);
  EXPECT_NEAR(bar.c1, 1.87, 1e-4);
  // at m = 1 the logarithms cancel against the arctangents only in part; the slip is positive
  float da1 = slip(bar, 1, 0);
  EXPECT_GT(da1, 0);
  // at m = 0 there is no slip
  EXPECT_NEAR(slip(bar, 0, 0), 0, 1e-7);
  // the strain term adds 16.56 db (m - 1) ep
  EXPECT_NEAR(slip(bar, 1.2f, 0.002f) - slip(bar, 1.2f, 0), 16.56 * bar.db * 0.2 * 0.002, 1e-5);
}

}  // namespace
}  // namespace colqd
