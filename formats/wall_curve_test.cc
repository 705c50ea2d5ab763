#include "formats/wall_curve.h"

#include <gtest/gtest.h>

#include <string>

#include "common/stop.h"
#include "testing/support/support.h"

namespace formats {
namespace {

// A member curve file held in memory, open for reading as S2.win.
struct InMemory : test_support::TextInMemory {
  explicit InMemory(const std::string& text) : TextInMemory(text, "S2.win") {}
};

// A wall as wallqd writes it: the name text begins with the section-shape code, a wall without a
// yield point repeats its ultimate point, the shears are those of one wall.
TEST(WallCurveFile, ReadsEachWallAsWritten) {
  InMemory file(
      "w 1:R\n\n"
      "2:S:O-O   W12 boundary columns both ends\n   0.000       0.000\n   0.100     150.000\n"
      "   2.100     400.000\n   2.100     400.000\n   3.200     120.000\nFailmode: s\n\n");
  WallCurveReader reader(file.in);
  EXPECT_EQ(reader.read_header(), 1);
  EXPECT_EQ(reader.hcode(), 'R');
  WallCurve w;
  reader.read_member(1, w);
  EXPECT_EQ(w.num, 2);
  EXPECT_EQ(w.Shear_Mix, 'S');
  EXPECT_EQ(w.name, "O-O   W12 boundary columns both ends\n");
  const float D[] = {0, 0.1f, 2.1f, 2.1f, 3.2f}, Q[] = {0, 150, 400, 400, 120};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(w.D[i], D[i]) << i;
    EXPECT_EQ(w.Q[i], Q[i]) << i;
  }
  EXPECT_EQ(w.Failmode, 's');
  EXPECT_TRUE(w.has_name && w.points == 4 && w.has_mode);
  EXPECT_TRUE(file.in.at_end());
}

// The count is handed to the caller's check before hcode is read: a count beyond a table's
// capacity is refused even when the header ends there.
TEST(WallCurveFile, CountIsCheckedBeforeTheRestOfTheHeader) {
  InMemory file("W 101:");
  WallCurveReader reader(file.in);
  int seen = 0;
  try {
    reader.read_header([&](int n) {
      seen = n;
      throw common::Stop("too many");
    });
    FAIL() << "no stop";
  } catch (const common::Stop& e) {
    EXPECT_STREQ(e.what(), "too many");
  }
  EXPECT_EQ(seen, 101);
}

TEST(WallCurveFile, StopsOnAnotherKindOrAMissingModeLine) {
  InMemory other("B 1:\n");
  try {
    WallCurveReader(other.in).read_header();
    FAIL() << "no stop";
  } catch (const common::Stop& e) {
    EXPECT_STREQ(e.what(), "\nMember Type ERROR!! <S2.win>");
  }
  InMemory no_mode(
      "W 1:R\n\n1:M:---  W1\n   0.000       0.000\n   0.100     150.000\n   2.100     400.000\n"
      "   2.600     400.000\n   3.200     120.000\n\n1:M:---  W2\n");
  WallCurveReader reader(no_mode.in);
  reader.read_header();
  WallCurve w;
  try {
    reader.read_member(1, w);
    FAIL() << "no stop";
  } catch (const common::Stop& e) {
    EXPECT_STREQ(e.what(),
                 "\nS2.win:10: member 1: expected the mode line 'Failmode: ' after the shear of "
                 "point 4 on line 8, found '1:M:---'");
  }
  EXPECT_EQ(w.points, 4);
  EXPECT_FALSE(w.has_mode);
}

}  // namespace
}  // namespace formats
