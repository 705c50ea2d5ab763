// The program's run when any one of its reads or writes fails.
#include <gtest/gtest.h>

#include "colqd/colqd.h"
#include "testing/support/faults.h"

namespace {

TEST(IoFaults, EveryFailedReadOrWriteStopsWithTheEarlierResultsInPlace) {
  test_support::expect_every_fault_stops("colqd", std::string(COLQD_FIXTURES) + "/mixed_members",
                                         {"mix", "N"}, {"mix.cin"}, colqd::run);
}

}  // namespace
