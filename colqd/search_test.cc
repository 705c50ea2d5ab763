#include "colqd/search.h"

#include <gtest/gtest.h>

#include <cmath>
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

// The bracketed search on sections whose forces are known in closed form.
TEST(KdBracket, FindsTheBalanceOrSaysWhyThereIsNone) {
  struct Case {
    const char* what;
    double Nm;
    AxialForces (*section)(double kd);
    Balance balance;
    double kd;       // kFound: the balancing depth
    double carried;  // kCompression, kTension: what the section carries
  };
  const Case cases[] = {
      // Cc = 1000 kd balances 25300 kgf at kd = 25.3, inside the section depth of 50
      {"inside the section", 25300, linear_section, Balance::kFound, 25.3, 0},
      // 80000 kgf needs kd = 80: the far end moves out from 50 to 75 to 112.5
      {"deeper than the section", 80000, linear_section, Balance::kFound, 80, 0},
      // the concrete is used up at kd = 50 (50000 kgf); 60000 kgf finds no depth
      {"compression beyond the section", 60000,
       [](double kd) {
         return AxialForces{0, 1000 * (kd < 50 ? kd : 50)};
       },
       Balance::kCompression, 0, 50000},
      // bars carrying at most 20000 kgf in tension, as the depth goes to zero, against 30000
      {"tension beyond the bars", -30000,
       [](double kd) {
         return AxialForces{20000 / (1 + kd), 1000 * kd};
       },
       Balance::kTension, 0, 20000},
      // the bars reach their tension only at depths far below a millionth of the section: a
      // curvature set by a tiny top strain; Ts - Cc = 10000 at kd = 1e-10
      {"tension reached only at a tiny depth", -10000,
       [](double kd) {
         return AxialForces{20000 * 1e-10 / (1e-10 + kd), 1000 * kd};
       },
       Balance::kFound, 1e-10, 0},
  };
  for (const Case& c : cases) {
    double kd = 7;
    double last = 0;
    KdBracket b = kd_bracket(kd, c.Nm, KdSearchRule{0.001, false}, 50, [&](double k) {
      last = k;
      return c.section(k);
    });
    EXPECT_EQ(b.balance, c.balance) << c.what;
    if (c.balance == Balance::kFound) {
      // within the rule's tolerance: 0.001 of the largest force
      AxialForces f = c.section(kd);
      EXPECT_LE(std::fabs(c.Nm + f.Ts - f.Cc), 0.001 * std::fabs(c.Nm) + 1e-9) << c.what;
      EXPECT_NEAR(kd, c.kd, 0.002 * c.kd) << c.what;
      EXPECT_EQ(last, kd) << c.what << ": the section state must be that of the depth returned";
    } else {
      EXPECT_NEAR(b.carried, c.carried, 1e-6 * c.carried + 1e-3) << c.what;
    }
  }
}

TEST(KdBracket, AJumpAcrossTheLoadIsUnresolved) {
  // no depth gives a residual within tolerance: the concrete force jumps from 0 to 100000 at kd 20
  double kd = 7;
  KdBracket b = kd_bracket(kd, 50000, KdSearchRule{0.001, false}, 50, [](double k) {
    return AxialForces{0, k < 20 ? 0.0 : 100000.0};
  });
  EXPECT_EQ(b.balance, Balance::kUnresolved);
  EXPECT_NEAR(kd, 20, 1e-9);
}

}  // namespace
}  // namespace colqd
