#include "formats/wall_curve.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/number_format.h"
#include "common/stop.h"
#include "testing/support/support.h"

namespace formats {
namespace {

// A number as the file holds it: the writer's three decimals, read back as a float.
float as_written(double value) {
  return std::strtof(common::format("%.3f", value).c_str(), nullptr);
}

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

// What the writer puts in the file, the reader gives back field by field, the points in mm and kN,
// the name text beginning with the section-shape code: a table of walls at the edges of their
// formats (a wide number, a negative shear, a repeated ultimate point, a title with colons).
TEST(WallCurveFile, WhatIsWrittenReadsBack) {
  struct Case {
    int num;
    char Shear_Mix;
    std::string shape, title;
    float D_cm[4], Q_kgf[4];
    char Failmode;
  };
  const Case cases[] = {
      {1,
       'S',
       "O-O",
       "  W12 boundary columns both ends\n",
       {0.01f, 0.21f, 0.21f, 0.32f},
       {15306.1f, 40816.3f, 40816.3f, 12244.9f},
       's'},
      {4,
       'm',
       "---",
       "W3: plain, 4 like\n",
       {0.005f, 0.1f, 0.3f, 0.6f},
       {2000.0f, 5000.0f, 6000.0f, -1500.5f},
       'f'},
      {2,
       '1',
       "-O-",
       "\n",
       {1.0e-4f, 12345.678f, 23456.7f, 99999.9f},
       {0.1f, 1.0e7f, 1.6777215e7f, 0.0f},
       's'},
  };
  const std::string path = (test_support::process_folder() / "round_trip.win").string();
  {
    common::OutputFile f(path, common::OutputFile::result);
    write_wall_header(f, 'W', std::size(cases), 'R');
    for (const Case& c : cases) {
      const std::string what[4] = {"W", "W", "W", "W"};
      write_wall_member(f, c.num, c.Shear_Mix, c.shape, c.title, c.D_cm, c.Q_kgf, what, c.Failmode);
    }
    f.commit();
  }
  common::TextReader in(path, "S2.win");
  WallCurveReader reader(in);
  ASSERT_EQ(reader.read_header(), int(std::size(cases)));
  EXPECT_EQ(reader.hcode(), 'R');
  for (int m = 1; const Case& c : cases) {
    SCOPED_TRACE(c.title);
    WallCurve back;
    reader.read_member(m++, back);
    EXPECT_EQ(back.num, c.num);
    EXPECT_EQ(back.Shear_Mix, c.Shear_Mix);
    EXPECT_EQ(back.name, c.shape + " " + c.title);
    ASSERT_EQ(back.points, 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(back.D[i + 1], as_written(double(c.D_cm[i]) * 10)) << i;
      EXPECT_EQ(back.Q[i + 1], as_written(double(c.Q_kgf[i]) * 9.8 * 0.001)) << i;
    }
    EXPECT_EQ(back.Failmode, c.Failmode);
  }
  EXPECT_TRUE(in.at_end());
}

}  // namespace
}  // namespace formats
