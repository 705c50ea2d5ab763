// The program's run when any one of its reads or writes fails.
#include <gtest/gtest.h>

#include "storysum/storysum.h"
#include "testing/support/faults.h"

namespace {

TEST(IoFaults, EveryFailedReadOrWriteStopsWithTheEarlierResultsInPlace) {
  test_support::expect_every_fault_stops("storysum",
                                         std::string(RCQD_STORYSUM_FIXTURES) + "/mixed_story",
                                         {"S4", "Y", "Y", "Y"}, {"S4.sum"}, storysum::run);
}

}  // namespace
