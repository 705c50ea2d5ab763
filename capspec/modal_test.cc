/*
 * Checks modal_factors on one, two and three floors. The floats are compared exactly, so moving a
 * rounding to 32 bits can fail a test even where the formula stays the same.
 */
#include "capspec/modal.h"

#include <gtest/gtest.h>

namespace capspec {
namespace {

TEST(ModalFactors, OneFloorIsItsOwnMode) {
  ModalFactors f = modal_factors({250.0f}, {3.5f});
  EXPECT_EQ(f.Total_m, 250.0f);
  EXPECT_EQ(f.phi[0], 1.0f);
  EXPECT_EQ(f.alfa, 1.0f);
  EXPECT_EQ(f.PF, 1.0f);
}

TEST(ModalFactors, TwoEqualFloorsAtThreeAndSixMetres) {
  ModalFactors f = modal_factors({100.0f, 100.0f}, {3.0f, 6.0f});
  // By hand: phi = 3/6 and 6/6, m_phi = 50 + 100, m_phi2 = 25 + 100, alfa = 150 x 150 / 200 / 125,
  // PF = 150 / 125.
  EXPECT_EQ(f.phi[0], 0.5f);
  EXPECT_EQ(f.phi[1], 1.0f);
  EXPECT_EQ(f.m_phi, 150.0f);
  EXPECT_EQ(f.m_phi2, 125.0f);
  EXPECT_EQ(f.alfa, 0.9f);
  EXPECT_EQ(f.PF, 1.2f);
}

// The products m*phi and m*phi*phi go into the sums unrounded; only the partial sums are rounded.
TEST(ModalFactors, ProductsAreAddedUnrounded) {
  std::vector<float> m = {390.0f, 390.0f, 370.0f}, H = {3.4f, 6.8f, 10.2f};
  ModalFactors f = modal_factors(m, H);
  float phi1 = float(double(3.4f) / 10.2f), phi2 = float(double(6.8f) / 10.2f);
  float s = float(double(390.0f) * phi1);
  s = float(double(s) + double(390.0f) * phi2);
  s = float(double(s) + double(370.0f) * 1.0f);
  EXPECT_EQ(f.m_phi, s);
  float s2 = float(double(390.0f) * phi1 * phi1);
  s2 = float(double(s2) + double(390.0f) * phi2 * phi2);
  s2 = float(double(s2) + 370.0);
  EXPECT_EQ(f.m_phi2, s2);
  EXPECT_EQ(f.PF, float(double(s) / s2));
  // 1150 is the total mass, 390 + 390 + 370; the order of the divisions affects the last bit.
  EXPECT_EQ(f.alfa, float(double(s) * s / 1150.0f / s2));
}

}  // namespace
}  // namespace capspec
