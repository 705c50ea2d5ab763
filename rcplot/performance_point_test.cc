#include "rcplot/performance_point.h"

#include <gtest/gtest.h>

namespace rcplot {
namespace {

// Three rows whose PGA rises 0.1, 0.2, 0.3 g (held at 0.3 in the fourth): the demand is found
// between the rows, every value taken linearly by the same fraction.
TEST(PerformancePoint, FirstPointWherePGAReachesTheDemandLinearBetweenRows) {
  std::vector<bldgpga::ResultRow> rows(4);
  const float PGA[] = {0.1f, 0.2f, 0.3f, 0.3f};
  for (size_t i = 0; i < 4; ++i) {
    rows[i].disp = 10.0f * float(i + 1);  // 10, 20, 30, 40 mm
    rows[i].Q = 1000.0f * float(i + 1);
    rows[i].SA = 0.5f * float(i + 1);
    rows[i].damping = 5.0f + float(i);
    rows[i].PGA = PGA[i];
  }
  struct Case {
    double demand;
    bool found;
    size_t row;
    double disp, Q, damping;
  };
  // 0.25 g: halfway from row 1 (0.2 g) to row 2 (0.3 g): 25 mm, 2500 kN, 6.5 %; 0.2 g exactly:
  // row 1 itself; 0.05 g: the first row already exceeds it; above 0.3 g or none: no point.
  const Case cases[] = {{0.25, true, 2, 25, 2500, 6.5},
                        {0.2, true, 1, 20, 2000, 6},
                        {0.05, true, 0, 10, 1000, 5},
                        {0.31, false, 0, 0, 0, 0},
                        {0, false, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.demand);
    std::optional<PerformancePoint> p = performance_point(rows, c.demand);
    ASSERT_EQ(p.has_value(), c.found);
    if (!c.found) continue;
    EXPECT_EQ(p->row, c.row);
    EXPECT_NEAR(p->disp, c.disp, 1e-5);
    EXPECT_NEAR(p->Q, c.Q, 1e-3);
    EXPECT_NEAR(p->damping, c.damping, 1e-6);
  }
  // 0.2 as a float is 0.200000003: a demand of 0.2 reaches row 1 at its very end
  EXPECT_NEAR(performance_point(rows, 0.2)->t, 1.0, 1e-6);
}

}  // namespace
}  // namespace rcplot
