#include "capspec/spectrum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace capspec {
namespace {

TEST(Period, FirstPointHasNoPeriod) { EXPECT_EQ(period(1, 0.5f, 10.0f), 0.0f); }

TEST(Period, TwoPiSqrtOfSdOverSa) {
  // 2*pi (as 6.2831852) * sqrt(10 mm / 1000 / (9.8 * 0.5 g))
  float x = float(0.001 * 10.0f / 0.5f * 0.1020408163265306);
  EXPECT_EQ(period(2, 0.5f, 10.0f), float(std::sqrt(double(x)) * 6.2831852));
  EXPECT_NEAR(period(2, 0.5f, 10.0f), 0.28385, 1e-5);
}

TEST(BuiltinSpectrum, ValuesAtTheBreakpointsAndBetween) {
  struct Case {
    int index;
    float T;
    float C;
  } cases[] = {
      {1, 0.0f, 1.0f},   {2, 0.0f, 1.0f},  {3, 0.0f, 1.0f},  {4, 0.0f, 1.0f},  {1, 0.03f, 1.0f},
      {1, 0.1f, 1.875f}, {1, 0.15f, 2.5f}, {1, 0.2f, 2.5f},  {1, 2.0f, 1.0f},  {2, 0.46f, 2.5f},
      {2, 2.0f, 1.0f},   {3, 0.2f, 2.5f},  {3, 0.61f, 2.5f}, {4, 1.32f, 2.5f}, {4, 2.0f, 1.65f},
      {4, 3.3f, 1.0f},   {4, 5.0f, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(builtin_C(c.index, c.T), c.C) << "index " << c.index << " T " << c.T;
}

// The bounds are doubles and T a float: 0.465f and 0.611f lie above 0.465 and 0.611.
TEST(BuiltinSpectrum, FloatPeriodOnADoubleBoundTakesTheNextBranch) {
  EXPECT_EQ(builtin_C(2, 0.465f), float(1.5 / std::pow(double(0.465f), 2.0 / 3.0)));
  EXPECT_EQ(builtin_C(3, 0.611f), float(1.8 / std::pow(double(0.611f), 2.0 / 3.0)));
  EXPECT_EQ(builtin_C(1, 0.15f), 2.5f);
}

TEST(BuiltinSpectrum, PowerBranchesNearlyMeetTheirNeighbours) {
  EXPECT_NEAR(builtin_C(1, 0.3331f), 2.498, 0.003);
  EXPECT_EQ(builtin_C(1, 1.0f), float(1.2 / std::pow(1.0, 2.0 / 3.0)));
  EXPECT_EQ(builtin_C(2, 1.0f), 1.5f);
  EXPECT_EQ(builtin_C(3, 1.0f), 1.8f);
  EXPECT_EQ(builtin_C(3, 0.1f), float(8.824 * 0.1f + 0.7352));
}

TEST(BuiltinSpectrum, AnyOtherNonzeroIndexTakesTheLastShape) {
  for (float T : {0.1f, 0.5f, 1.5f, 2.5f, 4.0f}) {
    EXPECT_EQ(builtin_C(5, T), builtin_C(4, T));
    EXPECT_EQ(builtin_C(-1, T), builtin_C(4, T));
  }
}

// The SD (mm) that gives period T at SA = 1 g.
float SD_for(float T) { return float(T / 6.2831852 * (T / 6.2831852) * 9.8 * 1000); }

TEST(SuppliedSpectrum, InterpolatesAndTakesThePairAtAnExactPeriod) {
  DemandSpectrum s(0, {{0.0f, 1.0f}, {0.5f, 3.0f}, {1.0f, 2.0f}});
  s.find_T_and_C(1, 0.0f, 0.0f);
  EXPECT_EQ(s.T, 0.0f);
  EXPECT_EQ(s.C, 1.0f);  // first pair at T = 0
  s.find_T_and_C(2, 1.0f, SD_for(0.25f));
  EXPECT_NEAR(s.T, 0.25f, 1e-6);
  EXPECT_EQ(s.C, float((3.0 - 1.0) * (double(s.T) - 0) / 0.5 + 1.0));
  // a period exactly on a pair's period takes the segment that starts at that pair
  const float T2 = period(2, 1.0f, SD_for(0.5f));
  DemandSpectrum e(0, {{0.0f, 1.0f}, {T2, 3.0f}, {1.0f, 2.0f}});
  e.find_T_and_C(1, 0.0f, 0.0f);
  e.find_T_and_C(2, 1.0f, SD_for(0.5f));
  EXPECT_EQ(e.T, T2);
  EXPECT_EQ(e.C, 3.0f);
}

TEST(SuppliedSpectrum, PeriodBeyondTheTableKeepsTheLastCoefficient) {
  DemandSpectrum s(0, {{0.0f, 1.0f}, {0.5f, 3.0f}, {1.0f, 2.0f}});
  s.find_T_and_C(1, 0.0f, 0.0f);
  s.find_T_and_C(2, 1.0f, SD_for(0.75f));
  const float C = s.C;
  EXPECT_NEAR(C, 2.5f, 1e-5);
  s.find_T_and_C(3, 1.0f, SD_for(1.2f));
  EXPECT_EQ(s.C, C);
}

TEST(SuppliedSpectrum, TableNotReachingTheFirstPeriodLeavesZero) {
  DemandSpectrum s(0, {{0.1f, 1.0f}, {0.5f, 3.0f}});
  s.find_T_and_C(1, 0.0f, 0.0f);
  EXPECT_EQ(s.C, 0.0f);
}

TEST(SuppliedSpectrum, FallingPeriodSearchesFromTheFirstSegmentAgain) {
  DemandSpectrum s(0, {{0.0f, 1.0f}, {0.2f, 2.0f}, {0.4f, 3.0f}, {0.6f, 4.0f}});
  s.find_T_and_C(1, 0.0f, 0.0f);
  s.find_T_and_C(2, 1.0f, SD_for(0.5f));  // segment 3
  EXPECT_NEAR(s.C, 3.5f, 1e-5);
  s.find_T_and_C(3, 1.0f, SD_for(0.1f));  // back below: segment 1
  EXPECT_NEAR(s.C, 1.5f, 1e-5);
  s.find_T_and_C(4, 1.0f, SD_for(0.3f));  // resumes at segment 1 and walks up to 2
  EXPECT_NEAR(s.C, 2.5f, 1e-5);
}

// The drawing's look-up gives the coefficient the evaluation finds, period by period.
TEST(SuppliedSpectrum, StatelessLookUpAgreesWithTheEvaluationsSearch) {
  const std::vector<SpectrumPair> pairs = {{0.0f, 1.0f}, {0.2f, 2.0f}, {0.4f, 3.0f}, {0.6f, 4.0f}};
  DemandSpectrum s(0, pairs);
  s.find_T_and_C(1, 0.0f, 0.0f);
  int j = 2;
  for (float T : {0.05f, 0.2f, 0.31f, 0.39999f, 0.45f, 0.1f, 0.5f}) {
    s.find_T_and_C(j++, 1.0f, SD_for(T));
    float C = -1;
    ASSERT_TRUE(table_C(pairs, s.T, C)) << T;
    EXPECT_EQ(C, s.C) << T;
  }
  float C = -1;
  EXPECT_FALSE(table_C(pairs, 0.6f, C));  // the last pair's period ends the table
}

TEST(BuiltinSpectrum, CornerPeriodsAreWhereTheShapeChanges) {
  for (int index : {1, 2, 3, 4}) {
    std::vector<double> Ts = corner_periods(index, {});
    ASSERT_EQ(Ts.size(), 4u);
    for (double T : Ts) {
      // continuous at each corner but for a kink: the values just either side agree to 0.5 %
      float below = builtin_C(index, float(T) * 0.9999f),
            above = builtin_C(index, float(T) * 1.0001f);
      EXPECT_NEAR(below, above, 0.005 * above + 0.01) << index << " " << T;
    }
  }
  EXPECT_EQ(corner_periods(0, {{0.1f, 1.0f}, {0.5f, 3.0f}}),
            (std::vector<double>{0.03, double(0.1f), double(0.5f)}));
}

}  // namespace
}  // namespace capspec
