#include "colqd/formulas.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST(HoopShear, FullThenLinearToZeroAtTwiceD) {
  const float Aw = 1.425114f, fyh = 2800, d = 45;
  EXPECT_FLOAT_EQ(hoop_shear(Aw, fyh, d, 20), float(double(Aw) * fyh * d / 20));
  EXPECT_FLOAT_EQ(hoop_shear(Aw, fyh, d, 45), float(double(Aw) * fyh));  // spacing exactly d
  EXPECT_FLOAT_EQ(hoop_shear(Aw, fyh, d, 67.5f), float(double(Aw) * fyh * 0.5));
  EXPECT_EQ(hoop_shear(Aw, fyh, d, 90), 0);  // exactly 2d
  EXPECT_EQ(hoop_shear(Aw, fyh, d, 120), 0);
}

TEST(DriftCapacity, FlooredAtOnePercentOfH) {
  // a heavily loaded, lightly tied column: the formula falls below 1 %
  EXPECT_EQ(drift_capacity(290, 0.001f, 30000, 2000, 210, 400000), float(0.01 * 290));
  float Dsu0 = drift_capacity(290, 0.0042f, 27385, 2000, 210, 51000);
  double expected = 290 * (0.03 + 4 * double(0.0042f) -
                           0.025 * (27385.0 / 2000 / std::sqrt(210.0) + 51000.0 / 2000 / 210));
  EXPECT_FLOAT_EQ(Dsu0, float(expected));
}

TEST(AxialFailureDrift, NoAxialLoadGivesAboutTenPercent) {
  float Df = axial_failure_drift(290, 0, 20, 1.425114f, 2800, 45, 5);
  double t = std::tan(1.1344666);
  EXPECT_FLOAT_EQ(Df, float(0.04 * 290 * (1 + t * t) / t));
  EXPECT_NEAR(Df / 290, 0.1, 0.01);
  // axial load shortens it
  EXPECT_LT(axial_failure_drift(290, 51000, 20, 1.425114f, 2800, 45, 5), Df);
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
