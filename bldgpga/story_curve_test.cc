/*
 * Checks the filling of trailing zero shears on short curves, comparing shears only.
 */
#include "bldgpga/story_curve.h"

#include <gtest/gtest.h>

#include <string>

#include "common/stop.h"
#include "testing/support/support.h"

namespace bldgpga {
namespace {

// Displacements all stay 0, since the fill looks at Q alone.
std::vector<StoryPoint> curve_of(std::initializer_list<float> Q) {
  std::vector<StoryPoint> c;
  for (float q : Q) c.push_back(StoryPoint{0, q, '-', ""});
  return c;
}

// In the third case the zero between 10 and 20 stays, while the 20 runs through all three zeros at
// the end; an all-zero curve has nothing to carry.
TEST(ZeroShear, TrailingZerosTakeTheShearBeforeThem) {
  struct Case {
    std::vector<StoryPoint> in;
    std::vector<float> out;
  } cases[] = {
      {curve_of({0, 10, 20, 0}), {0, 10, 20, 20}},
      {curve_of({0, 10, 20, 15}), {0, 10, 20, 15}},
      {curve_of({0, 10, 0, 20, 0, 0, 0}), {0, 10, 0, 20, 20, 20, 20}},
      {curve_of({0, 0}), {0, 0}},
  };
  for (Case& c : cases) {
    fill_trailing_zero_shear(c.in);
    for (std::size_t i = 0; i < c.out.size(); ++i) EXPECT_EQ(c.in[i].Q, c.out[i]) << i;
  }
}

}  // namespace
}  // namespace bldgpga
