#include "formats/column_curve.h"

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

// What the writer puts in the file, the reader gives back field by field, the points in mm and kN:
// a table of columns whose fields push at the edges of their formats (a wide number, a negative
// shear, a name text with colons and blanks, lower-case kinds and codes).
TEST(ColumnCurveFile, WhatIsWrittenReadsBack) {
  struct Case {
    int num;
    char SMindex, Section_type;
    std::string title;
    float D_cm[4], Q_kgf[4];
    char Failmode, Fail_position;
  };
  const Case cases[] = {
      {1,
       's',
       'R',
       "  C1 example column\n",
       {0.1f, 0.2f, 0.5f, 0.8f},
       {10204.1f, 15306.1f, 20408.2f, 5102.0f},
       's',
       'E'},
      {12,
       'M',
       'T',
       " C2: wing walls, 12 like\n",
       {0.04f, 0.15f, 0.4f, 0.635f},
       {2091.8f, 6148.0f, 7665.8f, -3061.2f},
       'm',
       'M'},
      {3,
       '2',
       'R',
       "\n",
       {1.0e-4f, 12345.678f, 23456.7f, 99999.9f},
       {0.1f, 1.0e7f, 1.6777215e7f, 0.0f},
       'f',
       'N'},
  };
  const std::string path = (test_support::process_folder() / "round_trip.cin").string();
  {
    common::OutputFile f(path, common::OutputFile::result);
    write_column_header(f, 'c', std::size(cases));
    for (const Case& c : cases) {
      const std::string what[4] = {"C", "C", "C", "C"};
      write_column_member(f, c.num, c.SMindex, c.Section_type, c.title, c.D_cm, c.Q_kgf, what,
                          c.Failmode, c.Fail_position);
    }
    f.commit();
  }
  common::TextReader in(path, "S1.cin");
  ColumnCurveReader reader(in);
  ASSERT_EQ(reader.read_header(), int(std::size(cases)));
  for (int m = 1; const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ColumnCurve back;
    reader.read_member(m++, back);
    EXPECT_EQ(back.num, c.num);
    EXPECT_EQ(back.SMindex, c.SMindex);
    EXPECT_EQ(back.Section_type, c.Section_type);
    EXPECT_EQ(back.name, c.title);
    ASSERT_EQ(back.points, 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(back.D[i + 1], as_written(double(c.D_cm[i]) * 10)) << i;
      EXPECT_EQ(back.Q[i + 1], as_written(double(c.Q_kgf[i]) * 9.8 * 0.001)) << i;
    }
    EXPECT_EQ(back.Failmode, c.Failmode);
    EXPECT_EQ(back.Fail_position, c.Fail_position);
  }
  EXPECT_TRUE(in.at_end());
}

}  // namespace
}  // namespace formats
