#include "formats/column_curve.h"

#include <gtest/gtest.h>

#include <string>

#include "common/stop.h"
#include "testing/support/support.h"

namespace formats {
namespace {

// A member curve file held in memory, open for reading as S1.cin.
struct InMemory : test_support::TextInMemory {
  explicit InMemory(const std::string& text) : TextInMemory(text, "S1.cin") {}
};

std::string stop_message(const std::function<void()>& read) {
  try {
    read();
  } catch (const common::Stop& e) {
    return e.what();
  }
  return "no stop";
}

// Two columns as colqd writes them; the reader takes the fields as they stand, the shears of one
// column (num is not applied) and the name text with its blanks and line end.
TEST(ColumnCurveFile, ReadsEachColumnAsWritten) {
  InMemory file(
      "c 2:\n\n"
      "1:s:R  C1 example column\n   0.000       0.000\n   1.000     100.000\n"
      "   2.000     150.000\n   5.000     200.000\n   8.000      50.000\n"
      "Failmode: s   Fail position: E\n\n"
      "2:M:T  C2 wing walls, two like\n   0.000       0.000\n   0.400      20.500\n"
      "   1.500      60.250\n   4.000      75.125\n   6.350      30.000\n"
      "Failmode: m   Fail position: M\n\n");
  ColumnCurveReader reader(file.in);
  EXPECT_EQ(reader.read_header(), 2);
  ColumnCurve c1, c2;
  reader.read_member(1, c1);
  reader.read_member(2, c2);
  EXPECT_EQ(c1.name, "  C1 example column\n");
  EXPECT_EQ(c1.Failmode, 's');
  EXPECT_EQ(c1.Fail_position, 'E');
  EXPECT_EQ(c2.num, 2);
  EXPECT_EQ(c2.SMindex, 'M');
  EXPECT_EQ(c2.Section_type, 'T');
  EXPECT_EQ(c2.name, "  C2 wing walls, two like\n");
  const float D[] = {0, 0.4f, 1.5f, 4.0f, 6.35f}, Q[] = {0, 20.5f, 60.25f, 75.125f, 30};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(c2.D[i], D[i]) << i;
    EXPECT_EQ(c2.Q[i], Q[i]) << i;
  }
  EXPECT_EQ(c2.Failmode, 'm');
  EXPECT_EQ(c2.Fail_position, 'M');
  EXPECT_TRUE(c2.has_name && c2.points == 4 && c2.has_mode);
  EXPECT_TRUE(file.in.at_end());
}

// The kind character decides first: a file of another kind is named as such whatever its count.
TEST(ColumnCurveFile, HeaderStops) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"W 3:R\n", "\nMember Type ERROR!! <S1.cin>"},
      {"W x:\n", "\nMember Type ERROR!! <S1.cin>"},
      {"C x:\n", "\nS1.cin:1: header: expected the member count (a whole number), found 'x:'"},
      {"C 3\n", "\nS1.cin:1: header: expected ':' after the member count, found the line end"},
  };
  for (const Case& c : cases) {
    InMemory file(c.text);
    ColumnCurveReader reader(file.in);
    EXPECT_EQ(stop_message([&] { reader.read_header(); }), c.message) << c.text;
  }
}

// A file that ends inside a member stops naming the member and the number; the record keeps
// what came before, so that the caller can show how far the member was read.
TEST(ColumnCurveFile, MemberReadPartWayKeepsWhatCameBefore) {
  InMemory file(
      "C 1:\n\n1:s:R  C1\n   0.000       0.000\n   1.000     100.000\n   2.000     150.000\n");
  ColumnCurveReader reader(file.in);
  reader.read_header();
  ColumnCurve c;
  EXPECT_EQ(stop_message([&] { reader.read_member(1, c); }),
            "\nS1.cin:7: member 1: expected the displacement of point 3 (a number) after the shear "
            "of point 2 on line 6, found end of file");
  EXPECT_TRUE(c.has_name);
  EXPECT_EQ(c.points, 2);
  EXPECT_EQ(c.Q[2], 150);
  EXPECT_FALSE(c.has_mode);
}

}  // namespace
}  // namespace formats
