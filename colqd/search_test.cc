#include "colqd/search.h"

#include <gtest/gtest.h>

#include <vector>

namespace colqd {
namespace {

TEST(AxialTolerance, LargestMagnitudeWithItsSignAndTieOrder) {
  EXPECT_FLOAT_EQ(axial_tolerance(0.001, 1000, -3000, 2000), -3);
  EXPECT_FLOAT_EQ(axial_tolerance(0.001, 1000, 500, 4000), 4);
  // on equal magnitudes Nm goes before Ts, and Ts before Cc
  EXPECT_FLOAT_EQ(axial_tolerance(0.001, -2000, 2000, 2000), -2);
  EXPECT_FLOAT_EQ(axial_tolerance(0.001, 0, -2000, 2000), -2);
  EXPECT_FLOAT_EQ(axial_tolerance(0.002, 0, 0, 0), 0);
}

// A section whose concrete resultant grows linearly with kd: Cc = 1000 kd, no bar force.
AxialForces linear_section(double kd) { return AxialForces{0, 1000 * kd}; }

TEST(KdSearch, FirstStepLowersKdByOneEvenWhenBalanced) {
  std::vector<double> tried;
  double kd = 20;  // already balances Nm = 20000
  bool found = kd_search(kd, 20000, KdSearchRule{0.001, false}, [&](double k) {
    tried.push_back(k);
    return linear_section(k);
  });
  EXPECT_TRUE(found);
  // the first residual counts as a full step of the same sign, so 19 is followed by a full step up
  EXPECT_EQ(tried, (std::vector<double>{19, 20}));
  EXPECT_DOUBLE_EQ(kd, 20);
}

TEST(KdSearch, SignChangeStepsBackAndOnByATenth) {
  std::vector<double> tried;
  double kd = 22.5;  // balance at 20.25
  kd_search(kd, 20250, KdSearchRule{0.0001, false}, [&](double k) {
    tried.push_back(k);
    return linear_section(k);
  });
  ASSERT_GE(tried.size(), 5u);
  // 21.5 and 20.5 too deep, 19.5 too shallow: back to 20.5 and on by 0.1 to 20.4, 20.3, 20.2,
  // then back to 20.3 and on by 0.01
  EXPECT_DOUBLE_EQ(tried[0], 21.5);
  EXPECT_DOUBLE_EQ(tried[1], 20.5);
  EXPECT_DOUBLE_EQ(tried[2], 19.5);
  EXPECT_NEAR(tried[3], 20.4, 1e-12);
  EXPECT_NEAR(tried[4], 20.3, 1e-12);
  EXPECT_NEAR(tried[5], 20.2, 1e-12);
  EXPECT_NEAR(tried[6], 20.29, 1e-12);
  EXPECT_NEAR(kd, 20.25, 0.003);
}

TEST(KdSearch, ConvergesFromEitherSide) {
  for (double start : {3.0, 40.0}) {
    double kd = start;
    EXPECT_TRUE(kd_search(kd, 25300, KdSearchRule{0.001, false}, linear_section));
    EXPECT_NEAR(kd, 25.3, 0.03) << start;
  }
}

TEST(KdSearch, AbsoluteExitOf100kgf) {
  // the relative tolerance 0.002 x 1e6 would need 2000 kgf; a residual of 100 kgf or less ends too,
  // and a residual above 100 kgf within the relative tolerance ends as well
  int calls = 0;
  double kd = 10;
  EXPECT_TRUE(kd_search(kd, 0, KdSearchRule{0.002, true}, [&](double) {
    ++calls;
    return AxialForces{1e6, 1e6 + 150};
  }));
  EXPECT_EQ(calls, 1);
  calls = 0;
  EXPECT_TRUE(kd_search(kd, 0, KdSearchRule{0.002, true}, [&](double) {
    ++calls;
    return AxialForces{0, calls < 5 ? 500.0 : 90.0};
  }));
  EXPECT_EQ(calls, 5);
}

TEST(KdSearch, GivesUpWhenNoDepthBalancesTheLoad) {
  double kd = 10;
  int calls = 0;
  bool found = kd_search(kd, 1e9, KdSearchRule{0.001, false}, [&](double k) {
    ++calls;
    return linear_section(k > 50 ? 50 : k);  // capacity 50000 kgf
  });
  EXPECT_FALSE(found);
  EXPECT_EQ(calls, kMaxIterations);
}

}  // namespace
}  // namespace colqd
