#include "bldgpga/building.h"

#include <gtest/gtest.h>

#include "testing/support/support.h"

namespace bldgpga {
namespace {

// 0.8 Q(max) is formed in double: with Q(max) = 100 kN, 80 kN ends the calculation, 80.5 kN does
// not.
TEST(StrengthDegrading, EightyPercentOfTheMaximumEndsTheCalculation) {
  EXPECT_TRUE(strength_degraded(80.0f, 100.0f));
  EXPECT_TRUE(strength_degraded(79.9f, 100.0f));
  EXPECT_FALSE(strength_degraded(80.5f, 100.0f));
  // 0.8 x 100.3f = 80.24000244... in double; the float nearest it, 80.24000549, lies above and
  // does not stop (a product rounded to 32 bits would equal it and stop)
  EXPECT_FALSE(strength_degraded(80.24000549316406f, 100.3f));
  EXPECT_TRUE(strength_degraded(80.24f, 100.3f));
}

std::string story_file(std::initializer_list<std::pair<double, double>> points) {
  std::string s =
      std::to_string(points.size()) + ":                   Fail Mode    Failed Member\n";
  char line[80];
  for (auto [d, q] : points) {
    std::snprintf(line, sizeof line, " %8.3f  %10.3f       -        -----\n", d, q);
    s += line;
  }
  return s;
}

// Two floors of 100 t at levels 3 m and 6 m: phi = 0.5 and 1, m phi = 150, so the story shares of
// the base shear are Fi(1) = 150 / 150 = 1 and Fi(2) = 100 / 150 = 2/3. Story 1 (0, 0) (5, 600)
// (15, 900), story 2 (0, 0) (4, 400) (12, 500): QB(1) = 900 / 1 = 900, QB(2) = 500 x 1.5 = 750, so
// floor 2 controls and the roof curve takes its points:
//   point 2: Q = 400 x 1.5 = 600 kN; story 1 at 600 kN ends segment 1: 5 mm; roof 5 + 4 = 9 mm;
//   point 3: Q = 500 x 1.5 = 750 kN; story 1 on (5, 600)-(15, 900): 5 + 10 x 150 / 300 = 10 mm;
//            roof 10 + 12 = 22 mm.
TEST(RoofCurve, HoldsEachFloorsStoryDisplacementAtEveryPoint) {
  auto dir = test_support::fresh_folder("story_displacements");
  test_support::write_file(dir / "S1.sum", story_file({{0, 0}, {5, 600}, {15, 900}}));
  test_support::write_file(dir / "S2.sum", story_file({{0, 0}, {4, 400}, {12, 500}}));
  test_support::write_file(dir / "two.idx", "2\n S1.sum 100 3\n S2.sum 100 6\n 1.0 5 2\n");
  Summary s;
  test_support::ProgramRun r = test_support::run_program(
      "bldgpga", dir, {"two"}, [&](common::Console& c, common::Folder& f) { s = run(c, f); });
  ASSERT_EQ(r.stop, "");
  EXPECT_EQ(s.control_floor, 2);
  ASSERT_EQ(s.floor_table.size(), 2u);
  EXPECT_FLOAT_EQ(s.floor_table[0].Fi, 1.0f);
  EXPECT_FLOAT_EQ(s.floor_table[1].Fi, 2.0f / 3.0f);
  ASSERT_EQ(s.walk.size(), 3u);
  const float expected[3][2] = {{0, 0}, {5, 4}, {10, 12}};
  const float roof[3] = {0, 9, 22};
  for (size_t j = 0; j < 3; ++j) {
    ASSERT_EQ(s.walk[j].story_disp.size(), 2u);
    EXPECT_NEAR(s.walk[j].story_disp[0], expected[j][0], 1e-4) << "point " << j + 1;
    EXPECT_NEAR(s.walk[j].story_disp[1], expected[j][1], 1e-4) << "point " << j + 1;
    EXPECT_NEAR(s.walk[j].p.disp, roof[j], 1e-4) << "point " << j + 1;
  }
  EXPECT_NEAR(s.walk[2].p.Q, 750, 1e-3);
  EXPECT_EQ(s.damping.spectra_index, 2);
  EXPECT_FLOAT_EQ(s.damping.kappa, 1.0f);
}

}  // namespace
}  // namespace bldgpga
