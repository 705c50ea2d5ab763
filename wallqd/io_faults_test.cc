// The program's run when any one of its reads or writes fails.
#include <gtest/gtest.h>

#include "testing/support/faults.h"
#include "wallqd/wallqd.h"

namespace {

TEST(IoFaults, EveryFailedReadOrWriteStopsWithTheEarlierResultsInPlace) {
  test_support::expect_every_fault_stops("wallqd",
                                         std::string(WALLQD_FIXTURES) + "/school-story1-dialogue",
                                         {"S1"}, {"S1.win"}, wallqd::run);
}

}  // namespace
