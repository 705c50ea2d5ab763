#include "storysum/curve.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace storysum {
namespace {

std::string printed(float v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.3f", double(v));
  return s;
}

// The story displacement is a running 32-bit sum and drifts from s x 0.05.
TEST(Stepping, DeltaDriftsAsARunningFloatSum) {
  float delta = 0;
  for (int s = 1; s <= 10000; ++s) {
    delta = next_delta(delta);
    if (s == 200) {
      EXPECT_EQ(delta, 10.00002f);
    } else if (s == 2000) {
      EXPECT_EQ(printed(delta), "100.002");
    } else if (s == 4000) {
      EXPECT_EQ(printed(delta), "200.008");
    }
  }
  EXPECT_EQ(printed(delta), "499.951");
}

TEST(Stepping, StepCountTruncatesTheUnroundedProduct) {
  EXPECT_EQ(step_count(0), 1);
  EXPECT_EQ(step_count(1.23f), 25);  // 1.23f x 20 = 24.6000004 in double
  EXPECT_EQ(step_count(0.05f), 2);   // 0.05f x 20 = 1.0000000149
  EXPECT_EQ(step_count(500), 10001);
  // 107374176 is a float (8 x 13421772); x 20 = 2147483520 exactly, below INT_MAX 2147483647
  EXPECT_EQ(step_count(107374176.0f), 2147483521);
  EXPECT_EQ(step_count(1.0e9f), 20000000001);  // beyond 32 bits: counted, not wrapped
}

// A curve is in order when its displacements start at zero or above and never go back; equal
// neighbours (a repeated point, a failure at the ultimate displacement) are in order.
TEST(CurveOrder, FirstPointBelowZeroOrBelowItsPredecessor) {
  struct Case {
    float D[5];
    int n;
    int first;
  };
  const Case cases[] = {
      {{0, 0.151f, 0.9f, 2.4f, 6.5f}, 4, 0},       // ascending
      {{0, 0.1f, 2.1f, 2.1f, 3.2f}, 4, 0},         // yield point repeats the ultimate point
      {{0, 1.5f, 1.5f, 1.5f, 1.5f}, 4, 0},         // all at one displacement
      {{0, 0, 0, 0, 0}, 4, 0},                     // all at the origin
      {{0, 1.511f, -2.881f, 1.511f, 4.2f}, 4, 2},  // negative yield displacement
      {{0, -0.001f, 0.5f, 1, 2}, 4, 1},            // just below zero at the first point
      {{0, 2, 2, 1, 4}, 4, 3},                     // third point before the second
      {{0, 0.1f, 0.6f, 1.5f, 1.45f}, 4, 4},        // failure before the ultimate point
      {{0, 2, 1.5f, 10}, 3, 2},                    // brick wall: residual branch before ultimate
      {{0, 2, 4, 3.999f}, 3, 3},                   // brick wall: failure before the residual start
  };
  for (const Case& c : cases)
    EXPECT_EQ(first_point_out_of_order(c.D, c.n), c.first)
        << c.D[1] << " " << c.D[2] << " " << c.D[3] << " " << c.D[4];
}

// Column with points (1.0, 100), (2.0, 150), (5.0, 200), (8.0, 50).
TEST(FourPointLaw, SecantLinesAndFailure) {
  const float D[5] = {0, 1.0f, 2.0f, 5.0f, 8.0f};
  const float Q[5] = {0, 100, 150, 200, 50};
  struct Case {
    float delta;
    int k;
    double shear;
  };
  const Case cases[] = {{0.5f, 0, 50},  {1.0f, 1, 100}, {1.5f, 1, 125},
                        {2.0f, 2, 150}, {6.5f, 3, 125}, {7.999f, 3, 50.0 + 150 * 0.001 / 3}};
  for (const Case& c : cases) {
    int k = reached_points(D, 4, c.delta);
    EXPECT_EQ(k, c.k) << c.delta;
    EXPECT_NEAR(four_point_shear(D, Q, k, c.delta), c.shear, 1e-4) << c.delta;
  }
  EXPECT_EQ(reached_points(D, 4, 8.0f), 4);  // exactly at the failure displacement: failed
  EXPECT_EQ(reached_points(D, 4, 9.0f), 4);
}

TEST(FourPointLaw, CoincidentPointsAreSteppedOver) {
  // Shear-only RC wall: yielding point written as the ultimate point again.
  const float D[5] = {0, 1.0f, 3.0f, 3.0f, 6.0f};
  const float Q[5] = {0, 50, 120, 120, 30};
  EXPECT_EQ(reached_points(D, 4, 3.0f), 3);
  EXPECT_DOUBLE_EQ(four_point_shear(D, Q, 3, 3.0f), 120);
  EXPECT_DOUBLE_EQ(four_point_shear(D, Q, 3, 4.5f), 75);
  // A first displacement of 0 never uses the secant.
  const float D0[5] = {0, 0, 1.0f, 2.0f, 3.0f};
  EXPECT_EQ(reached_points(D0, 4, 0.05f), 1);
}

TEST(FourPointLaw, TermEvaluatedInDoubleFromStoredFloats) {
  const float D[5] = {0, 0.3f, 0.7f, 1.1f, 2.9f};
  const float Q[5] = {0, 12.345f, 33.3f, 40.1f, 7.7f};
  float delta = 0.45f;
  double expected = (double(Q[2]) - Q[1]) * (double(delta) - D[1]) / (double(D[2]) - D[1]) + Q[1];
  EXPECT_EQ(four_point_shear(D, Q, 1, delta), expected);
  EXPECT_EQ(secant_shear(D[1], Q[1], 0.1f), double(0.1f) / D[1] * Q[1]);
}

// Brick wall with points (2.0, 100), (4.0, 60), (10.0, 60).
TEST(BrickWallLaw, BranchesAndBoundaries) {
  const float D[4] = {0, 2.0f, 4.0f, 10.0f};
  const float Q[4] = {0, 100, 60, 60};
  struct Case {
    float delta;
    int Confinement_index;
    double shear;
  };
  const Case cases[] = {{1.0f, 4, 75},  {1.0f, 1, 87.5}, {1.0f, 0, 87.5},
                        {2.0f, 4, 100}, {2.0f, 2, 100},  {3.0f, 4, 80},
                        {4.0f, 4, 60},  {5.0f, 4, 60},   {10.0f, 1, 60}};
  for (const Case& c : cases) {
    EXPECT_FALSE(brick_wall_failed(D, c.delta)) << c.delta;
    EXPECT_DOUBLE_EQ(brick_wall_shear(D, Q, c.Confinement_index, c.delta), c.shear)
        << c.delta << " index " << c.Confinement_index;
  }
  EXPECT_TRUE(brick_wall_failed(D, 10.00002f));
}

TEST(BrickWallLaw, RiseRoundsTheRatioToFloat) {
  float x = static_cast<float>(double(0.35f) / 2.1f);
  EXPECT_EQ(brick_rise_shear(2.1f, 77.7f, 4, 0.35f), (2 * double(x) - double(x) * x) * 77.7f);
  EXPECT_EQ(brick_rise_shear(2.1f, 77.7f, 3, 0.35f),
            (double(x) * x * x + (3 * double(x) - 3 * double(x) * x)) * 77.7f);
}

TEST(StoryShear, RoundedAfterEachAddition) {
  float Qsum = add_shear(0, 0.1);
  EXPECT_EQ(Qsum, 0.1f);
  EXPECT_EQ(add_shear(Qsum, 1e-9), 0.1f);  // lost below the float's last place
}

}  // namespace
}  // namespace storysum
