// The program's run when any one of its reads or writes fails.
#include <gtest/gtest.h>

#include "curvepga/curvepga.h"
#include "testing/support/faults.h"

namespace {

TEST(IoFaults, EveryFailedReadOrWriteStopsWithTheEarlierResultsInPlace) {
  test_support::expect_every_fault_stops(
      "curvepga", std::string(CURVEPGA_FIXTURES) + "/slips_warned_and_computed", {"c3"}, {"c3.rpd"},
      curvepga::run, "calculate_PGA() finished");
}

}  // namespace
