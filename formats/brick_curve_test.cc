#include "formats/brick_curve.h"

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

// What the writer puts in the file, the reader gives back field by field, the points in mm and kN,
// the name text beginning with the blank after the Confinement index: a table of walls at the
// edges of their formats (a wide number, a negative shear, a title with colons, an empty title).
TEST(BrickWallCurveFile, WhatIsWrittenReadsBack) {
  struct Case {
    int num;
    char Laying_index;
    int Confinement_index;
    std::string title;
    float D_cm[3], Q_kgf[3];
  };
  const Case cases[] = {
      {1, 'E', 4, " BW1 partition\n", {0.2f, 0.4f, 1.0f}, {5102.0f, 1020.4f, 1020.4f}},
      {6, 'f', 12, "BW2: stair, 6 like\n", {0.35f, 0.5f, 1.5f}, {-800.0f, 0.0f, 0.0f}},
      {2, '3', 0, "\n", {12345.678f, 23456.7f, 99999.9f}, {1.0e7f, 1.6777215e7f, 0.1f}},
  };
  const std::string path = (test_support::process_folder() / "round_trip.bin").string();
  {
    common::OutputFile f(path, common::OutputFile::result);
    write_brick_wall_header(f, 'B', std::size(cases));
    for (const Case& c : cases) {
      const std::string what[3] = {"B", "B", "B"};
      write_brick_wall_member(f, c.num, c.Laying_index, c.Confinement_index, c.title, c.D_cm,
                              c.Q_kgf, what);
    }
    f.commit();
  }
  common::TextReader in(path, "S3.bin");
  BrickWallCurveReader reader(in);
  ASSERT_EQ(reader.read_header(), int(std::size(cases)));
  for (int m = 1; const Case& c : cases) {
    SCOPED_TRACE(c.title);
    BrickWallCurve back;
    reader.read_member(m++, back);
    EXPECT_EQ(back.num, c.num);
    EXPECT_EQ(back.Laying_index, c.Laying_index);
    EXPECT_EQ(back.Confinement_index, c.Confinement_index);
    EXPECT_EQ(back.name, " " + c.title);
    ASSERT_EQ(back.points, 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(back.D[i + 1], as_written(double(c.D_cm[i]) * 10)) << i;
      EXPECT_EQ(back.Q[i + 1], as_written(double(c.Q_kgf[i]) * 9.8 * 0.001)) << i;
    }
  }
  EXPECT_TRUE(in.at_end());
}

}  // namespace
}  // namespace formats
