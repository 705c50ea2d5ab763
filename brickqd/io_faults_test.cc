// The program's run when any one of its reads or writes fails.
#include <gtest/gtest.h>

#include "brickqd/brickqd.h"
#include "testing/support/faults.h"

namespace {

TEST(IoFaults, EveryFailedReadOrWriteStopsWithTheEarlierResultsInPlace) {
  test_support::expect_every_fault_stops(
      "brickqd", std::string(BRICKQD_FIXTURES) + "/args_same_files_as_dialogue", {"WE"}, {"WE.bin"},
      brickqd::run);
}

}  // namespace
