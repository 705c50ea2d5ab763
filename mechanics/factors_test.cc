#include "mechanics/factors.h"

#include <gtest/gtest.h>

namespace mechanics {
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

}  // namespace
}  // namespace mechanics
