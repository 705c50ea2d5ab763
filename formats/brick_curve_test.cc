#include "formats/brick_curve.h"

#include <gtest/gtest.h>

#include <string>

#include "common/stop.h"
#include "testing/support/support.h"

namespace formats {
namespace {

// A member curve file held in memory, open for reading as S3.bin.
struct InMemory : test_support::TextInMemory {
  explicit InMemory(const std::string& text) : TextInMemory(text, "S3.bin") {}
};

// Two walls as brickqd writes them: the name text begins with the blank written after the
// Confinement index, three points per wall, the shears those of one wall, no mode line.
TEST(BrickWallCurveFile, ReadsEachWallAsWritten) {
  InMemory file(
      "b 2:\n\n"
      "1:F:4  BW1 parabolic rise\n   0.000       0.000\n   2.000     100.000\n"
      "   4.000      60.000\n  10.000      60.000\n\n"
      "3:O:1 BW2 cubic rise\n   0.000       0.000\n   0.020       3.000\n"
      "   0.040       2.000\n   0.040       2.000\n\n");
  BrickWallCurveReader reader(file.in);
  EXPECT_EQ(reader.read_header(), 2);
  BrickWallCurve b1, b2;
  reader.read_member(1, b1);
  reader.read_member(2, b2);
  EXPECT_EQ(b1.Confinement_index, 4);
  EXPECT_EQ(b1.name, "  BW1 parabolic rise\n");
  EXPECT_EQ(b1.D[3], 10);
  EXPECT_EQ(b2.num, 3);
  EXPECT_EQ(b2.Laying_index, 'O');
  EXPECT_EQ(b2.Confinement_index, 1);
  EXPECT_EQ(b2.name, " BW2 cubic rise\n");
  const float D[] = {0, 0.02f, 0.04f, 0.04f}, Q[] = {0, 3, 2, 2};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(b2.D[i], D[i]) << i;
    EXPECT_EQ(b2.Q[i], Q[i]) << i;
  }
  EXPECT_TRUE(b2.has_name && b2.points == 3);
  EXPECT_TRUE(file.in.at_end());
}

TEST(BrickWallCurveFile, StopsOnAnotherKindOrAMistypedNumber) {
  InMemory other("C 1:\n");
  try {
    BrickWallCurveReader(other.in).read_header();
    FAIL() << "no stop";
  } catch (const common::Stop& e) {
    EXPECT_STREQ(e.what(), "\nMember Type ERROR!! <S3.bin>");
  }
  InMemory typo("B 1:\n\n1:F:4  BW1\n   0.000       0.000\n   2.000     1OO.000\n");
  BrickWallCurveReader reader(typo.in);
  reader.read_header();
  BrickWallCurve b;
  try {
    reader.read_member(1, b);
    FAIL() << "no stop";
  } catch (const common::Stop& e) {
    EXPECT_STREQ(e.what(), "\nS3.bin:5: member 1: the shear of point 1: '1OO.000' is not a number");
  }
  EXPECT_TRUE(b.has_name);
  EXPECT_EQ(b.points, 0);
}

}  // namespace
}  // namespace formats
