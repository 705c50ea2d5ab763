#include "bldgpga/building.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace bldgpga
