// The program's run when any one of its reads or writes fails.
#include <gtest/gtest.h>

#include "bldgpga/bldgpga.h"
#include "testing/support/faults.h"

namespace {

TEST(IoFaults, EveryFailedReadOrWriteStopsWithTheEarlierResultsInPlace) {
  test_support::expect_every_fault_stops(
      "bldgpga", std::string(BLDGPGA_FIXTURES) + "/school_three_stories", {"school"},
      {"school.rpd"}, [](common::Console& c, common::Folder& f) { bldgpga::run(c, f); },
      "calculate_PGA() finished");
}

}  // namespace
