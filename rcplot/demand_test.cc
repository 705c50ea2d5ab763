/*
 * Checks the demand curve against a known result point, the elastic plateau and the end of a
 * supplied table; the expected values come from capspec's own functions or from figures written
 * out in the tests.
 */
#include "rcplot/demand.h"

#include <gtest/gtest.h>

#include <cmath>

#include "capspec/pga.h"
#include "capspec/spectrum.h"

namespace rcplot {
namespace {

TEST(DemandCurve, SpectralDisplacementInvertsThePeriodFormula) {
  double SA = 0.4, T = 0.6;
  double SD = SD_of(SA, T);
  EXPECT_NEAR(std::pow(0.001 * SD / SA / 9.8, 0.5) * 6.2831852, T, 1e-12);
}

TEST(DemandCurve, ReducedDemandAtPGAmaxPassesThroughThePointThatReachesIt) {
  // A point of a result file: SA 0.8646 g at T 0.3831 s, damping 35.5374 %, PGA(max) 0.6349 g.
  DemandInput d;
  d.spectra_index = 1;
  double PGA = 0.6349, heq = 0.355374, T = 0.3831;
  double SA =
      PGA * capspec::builtin_C(1, float(T)) * capspec::damping_reduction(float(heq), float(T));
  EXPECT_NEAR(SA, 0.8646, 0.0005);
  // The sampled curve brackets the point: SD grows with T past it.
  std::vector<DemandPoint> curve = demand_curve(d, PGA, heq, 40.0);
  ASSERT_GT(curve.size(), 10u);
  EXPECT_EQ(curve.front().T, 0.0);
  EXPECT_GT(curve.back().SD, 40.0);
  bool found = false;
  for (size_t i = 1; i < curve.size(); ++i)
    if (curve[i - 1].T <= T && T <= curve[i].T) {
      // w is how far T lies between the two samples, from 0 to 1, so SA is read off the straight
      // line joining them.
      double w = (T - curve[i - 1].T) / (curve[i].T - curve[i - 1].T);
      EXPECT_NEAR(curve[i - 1].SA + w * (curve[i].SA - curve[i - 1].SA), SA, 0.002);
      found = true;
    }
  EXPECT_TRUE(found);
}

TEST(DemandCurve, ElasticCurveHasThePlateauAndKeepsTheCornerPeriods) {
  DemandInput d;
  d.spectra_index = 1;
  std::vector<DemandPoint> curve = demand_curve(d, 0.2, -1, 1e9);
  EXPECT_NEAR(curve.back().T, 10.0, 1e-9);
  bool corner = false;
  for (const DemandPoint& p : curve) {
    // Exact equality works because corner periods are added unrounded; the 0.005 s grid alone
    // would step from 0.330 to 0.335.
    if (p.T == 0.333) corner = true;
    if (p.T > 0.15 && p.T < 0.333) {
      // The plateau factor is 2.5: 0.2 g x 2.5 = 0.5 g.
      EXPECT_NEAR(p.SA, 0.5, 1e-7);
    }
  }
  EXPECT_TRUE(corner);
}

TEST(DemandCurve, SuppliedTableCurveEndsWithTheTable) {
  DemandInput d;
  d.spectra_index = 0;
  d.pairs = {{0.0f, 1.0f}, {0.5f, 2.5f}, {2.0f, 1.0f}};
  std::vector<DemandPoint> curve = demand_curve(d, 0.3, -1, 1e9);
  EXPECT_LT(curve.back().T, 2.0);
  // No point is made at 2.0, the table's last period, so the curve ends at the grid period before
  // it.
  EXPECT_NEAR(curve.back().T, 1.995, 1e-9);
}

}  // namespace
}  // namespace rcplot
