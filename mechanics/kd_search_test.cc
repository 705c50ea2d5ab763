#include "mechanics/kd_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace mechanics {
namespace {

// A residual that falls linearly through zero at x = 23.47: the search steps by 10 towards it,
// turns back with a tenth of the step at each change of sign, and closes in.
TEST(KdSearch, StepsTowardsTheBalanceAndRefinesAtEachChangeOfSign) {
  double x = 0, s = 10, prev = 0;
  std::vector<double> path;
  for (int i = 0; i < 8; ++i) {
    double r = 23.47 - x;  // > 0: too little compression, go deeper
    step_towards_balance(x, s, prev, r);
    path.push_back(x);
  }
  const std::vector<double> expected = {10, 20, 30, 21, 22, 23, 24, 23.1};
  ASSERT_EQ(path.size(), expected.size());
  for (size_t i = 0; i < path.size(); ++i) EXPECT_NEAR(path[i], expected[i], 1e-12) << i;
}

TEST(KdSearch, AZeroResidualMovesShallowerAndAFloatStateIsRoundedAtEachSum) {
  double x = 5, s = 1, prev = 0;
  step_towards_balance(x, s, prev, 0.0);
  EXPECT_EQ(x, 4);
  float xf = 16777216.0f, sf = 1.0f, pf = 0;  // 2^24: x + 1 rounds back to x in 32 bits
  step_towards_balance(xf, sf, pf, 1.0f);
  EXPECT_EQ(xf, 16777216.0f);
}

TEST(KdSearch, ToleranceFromTheLargestForceWithItsSign) {
  EXPECT_FLOAT_EQ(axial_tolerance(0.002, 100.0f, -300.0f, 200.0f), -0.6f);
  EXPECT_FLOAT_EQ(axial_tolerance(0.001, 300.0, -300.0, 300.0), 0.3f);  // N goes first on a tie
}

}  // namespace
}  // namespace mechanics
