#include "brickqd/wall.h"

#include <gtest/gtest.h>

namespace brickqd {
namespace {

TEST(Placeholder, Builds) { EXPECT_EQ(eta1_of(1000, 100), 0.5f); }

}  // namespace
}  // namespace brickqd
