#include "wallqd/factors.h"

#include <gtest/gtest.h>

namespace wallqd {
namespace {

TEST(ConcreteFactors, StrengthOf210) {
  const ConcreteFactors c = concrete_factors(210);
  EXPECT_NEAR(c.Ec, 217371, 1);
  EXPECT_NEAR(c.fr, 28.98, 0.005);
  EXPECT_NEAR(c.e50u, 0.004519, 5e-7);
  EXPECT_NEAR(c.Z, 198.5, 0.05);
  EXPECT_NEAR(2040000 / double(c.Ec), 9.385, 0.0005);
  EXPECT_NEAR(c.u, 655.5, 0.05);
  EXPECT_NEAR(c.up, 327.8, 0.05);
}

TEST(CoreConfinement, SquareColumnWithHoopsAtTen) {
  // rho = 4 x 32 x 0.712557 / (32 x 32 x 10)
  const CoreConfinement c = core_confinement(40, 40, 4, 3, 10, 2800, 210);
  EXPECT_NEAR(c.rho, 0.008907, 5e-7);
  EXPECT_NEAR(c.Kf, 1.1188, 5e-5);
  EXPECT_GT(c.Zc, 0);
  EXPECT_LT(c.Zc, concrete_factors(210).Z);  // confinement flattens the falling branch
}

TEST(CoreConfinement, NarrowerSideGovernsTheHoopTerm) {
  const CoreConfinement wide = core_confinement(60, 40, 5, 3, 10, 2800, 210);
  const CoreConfinement deep = core_confinement(40, 60, 5, 3, 10, 2800, 210);
  EXPECT_EQ(wide.rho, deep.rho);
  EXPECT_EQ(wide.e50h, deep.e50h);
}

TEST(VerticalBars, CountFromLengthCoverAndSpacing) {
  struct Case {
    float h, d1v, Ssv;
    int nv;
  };
  const Case cases[] = {
      {300, 15, 20, 15},  // trunc(14.25) + 1
      {300, 20, 20, 15},  // an exact multiple puts a bar at the panel's end
      {20, 10, 20, 1},    // one bar only
      {300, 10, 400, 1},
  };
  for (const Case& c : cases) {
    int nv = -1;
    ASSERT_TRUE(vertical_bar_count(c.h, c.d1v, c.Ssv, &nv));
    EXPECT_EQ(nv, c.nv) << c.h << " " << c.d1v << " " << c.Ssv;
  }
  int nv = -1;
  EXPECT_FALSE(vertical_bar_count(300, 15, 0, &nv));  // zero spacing has no count
}

}  // namespace
}  // namespace wallqd
