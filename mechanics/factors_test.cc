#include "mechanics/factors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mechanics {
namespace {

TEST(ConcreteFactors, StrengthOf210) {
  for (Variant v : {Variant::kColumn, Variant::kWall}) {
    SCOPED_TRACE(int(v));
    const ConcreteFactors c = concrete_factors(210, v);
    EXPECT_NEAR(c.Ec, 217371, 1);
    EXPECT_NEAR(c.fr, 28.98, 0.005);
    EXPECT_NEAR(c.e50u, 0.004519, 5e-7);
    EXPECT_NEAR(c.Z, 198.5, 0.05);
    EXPECT_NEAR(2040000 / double(c.Ec), 9.385, 0.0005);
  }
}

TEST(CoreConfinement, SquareColumnWithHoopsAtTen) {
  for (Variant v : {Variant::kColumn, Variant::kWall}) {
    SCOPED_TRACE(int(v));
    // rho = 4 x 32 x 0.712557 / (32 x 32 x 10)
    const CoreConfinement c = core_confinement(40, 40, 4, 3, 10, 2800, 210, v);
    EXPECT_NEAR(c.rho, 0.008907, 5e-7);
    EXPECT_NEAR(c.Kf, 1.1188, 5e-5);
    EXPECT_GT(c.Zc, 0);
    EXPECT_LT(c.Zc, concrete_factors(210, v).Z);  // confinement flattens the falling branch
  }
}

TEST(CoreConfinement, NarrowerSideGovernsTheHoopTerm) {
  const CoreConfinement wide = core_confinement(60, 40, 5, 3, 10, 2800, 210, Variant::kWall);
  const CoreConfinement deep = core_confinement(40, 60, 5, 3, 10, 2800, 210, Variant::kWall);
  EXPECT_EQ(wide.rho, deep.rho);
  EXPECT_EQ(wide.e50h, deep.e50h);
}

// The column's peak strain is the float 0.002f, the wall's the double 0.002: both give the factors
// to rounding and they part in the last bit. fcp 240: e50u = 0.691 / 169.63 = 0.0040735719,
// Z = 0.5 / (e50u - 0.002) = 241.12981; the 40 x 40 core of the square column above: Zc 35.23896.
TEST(ConcreteFactors, VariantsPartInTheLastBitThroughThePeakStrain) {
  const ConcreteFactors column = concrete_factors(240, Variant::kColumn);
  const ConcreteFactors wall = concrete_factors(240, Variant::kWall);
  EXPECT_EQ(column.e50u, wall.e50u);
  EXPECT_NEAR(column.Z, 241.12981, 2e-5);
  EXPECT_NEAR(wall.Z, 241.12981, 2e-5);
  EXPECT_NE(column.Z, wall.Z);
  const CoreConfinement core_c = core_confinement(40, 40, 4, 3, 10, 2800, 210, Variant::kColumn);
  const CoreConfinement core_w = core_confinement(40, 40, 4, 3, 10, 2800, 210, Variant::kWall);
  EXPECT_EQ(core_c.Kf, core_w.Kf);
  EXPECT_NEAR(core_c.Zc, 35.23896, 1e-5);
  EXPECT_NEAR(core_w.Zc, 35.23896, 1e-5);
  EXPECT_NE(core_c.Zc, core_w.Zc);
}

}  // namespace
}  // namespace mechanics
