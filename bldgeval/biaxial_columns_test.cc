// The columns with biaxial bending, as the check log of a story shows them.
#include <gtest/gtest.h>

#include <string>

#include "bldgeval/biaxial.h"

namespace bldgeval {
namespace {

std::string log_of(const std::string& answers) {
  std::string log;
  for (char c : answers)
    log += "+++\n title\n Section type:(R)  SMindex:(M)  Biaxial bending?(" + std::string(1, c) +
           ")  Bondslip?(Y)\n";
  return log;
}

TEST(BiaxialColumns, PositionsWithRunsJoined) {
  EXPECT_EQ(biaxial_columns(log_of("NNNN")), "");
  EXPECT_EQ(biaxial_columns(log_of("YYY")), "all");
  EXPECT_EQ(biaxial_columns(log_of("yy")), "all");
  EXPECT_EQ(biaxial_columns(log_of("YNYYYNY")), "1 3-5 7");
  EXPECT_EQ(biaxial_columns(log_of("NYY")), "2-3");
  EXPECT_EQ(biaxial_columns(""), "");
}

}  // namespace
}  // namespace bldgeval
