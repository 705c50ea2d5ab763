#include "formats/story_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "common/folder.h"
#include "common/stop.h"
#include "testing/support/support.h"

namespace formats {
namespace {

std::string scratch(const char* name) { return (test_support::process_folder() / name).string(); }

std::vector<StoryLine> read_all(const std::string& path, int& count) {
  common::TextReader in(path, "S1.sum");
  StoryFileReader reader(in);
  count = reader.read_count();
  std::vector<StoryLine> lines;
  for (StoryLine p; reader.read_point(p);) lines.push_back(p);
  return lines;
}

// The writers put each field in its columns (displacement 2-9, shear 12-21, mark 29, member text
// from 38); the reader gives back the numbers and the rest of each line as written, the empty line
// after a brick-wall failure passed over as white space.
TEST(StoryFile, WhatIsWrittenReadsBack) {
  const std::string path = scratch("S1.sum");
  {
    common::OutputFile f(path, common::OutputFile::result);
    write_count_line(f, 5);
    write_origin_line(f);
    write_step_line(f, 0.05f, 120.5f);
    write_failure_line(f, 0.1f, 230.25f, 'm', " C2 corridor side\n");
    write_brick_wall_failure_line(f, 0.1f, 230.25f, "  BW1 partition\n");
    write_step_line(f, 0.15f, 0);
    f.commit();
  }
  EXPECT_EQ(test_support::read_file(path),
            "5:                   Fail Mode    Failed Member\n"
            "    0.000       0.000       -        -----\n"
            "    0.050     120.500       -        -----\n"
            "    0.100     230.250       m         C2 corridor side\n"
            "    0.100     230.250       s          BW1 partition\n"
            "\n"
            "    0.150       0.000       -        -----\n");
  int count = 0;
  std::vector<StoryLine> p = read_all(path, count);
  std::remove(path.c_str());
  EXPECT_EQ(count, 5);
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[0].rest, "       -        -----\n");
  EXPECT_EQ(p[1].disp, 0.05f);
  EXPECT_EQ(p[1].Q, 120.5f);
  EXPECT_EQ(p[2].rest, "       m         C2 corridor side\n");
  EXPECT_EQ(p[3].rest, "       s          BW1 partition\n");
  EXPECT_EQ(p[3].line, 5);
  EXPECT_EQ(p[4].disp, 0.15f);
  EXPECT_EQ(p[4].line, 7);
}

TEST(StoryFile, MalformedLinesStopNamingLineAndItem) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"x:\n", "\nS1.sum:1: count line: expected the point count (a whole number), found 'x:'"},
      {"3\n", "\nS1.sum:1: count line: expected ':' after the point count, found the line end"},
      {"3:\n    0.000       0.000       -        -----\n    0.050     abc\n",
       "\nS1.sum:3: point 2: expected the shear (a number), found 'abc'"},
  };
  for (const Case& c : cases) {
    const std::string path = scratch("bad.sum");
    test_support::write_file(path, c.text);
    int count = 0;
    try {
      read_all(path, count);
      ADD_FAILURE() << "no stop: " << c.text;
    } catch (const common::Stop& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    std::remove(path.c_str());
  }
}

// The story curve as the building's calculation takes it.

// Writes `text` to a scratch file and reads it as a story curve.
std::vector<StoryPoint> read_text(const std::string& text) {
  const std::string path = (test_support::process_folder() / "story_curve_test.sum").string();
  test_support::write_file(path, text);
  common::TextReader in(path);
  return read_story_curve(in);
}

std::string stop_text(const std::string& text) {
  try {
    read_text(text);
  } catch (const common::Stop& e) {
    std::string s = e.what();
    return s.substr(s.find(".sum:") + 1);  // drop the scratch folder
  }
  return "no stop";
}

const char* kHeader = "4:                   Fail Mode    Failed Member\n";

TEST(StoryCurve, MarkAndMemberTextComeFromTheirColumns) {
  auto c = read_text(std::string(kHeader) +
                     "    0.000       0.000       -        -----\n"
                     "    0.050     120.500       -        -----\n"
                     "    1.250     300.250       s        W1 stair core 8/B-B'\n"
                     "    1.300     280.000       f        C2 corridor side B-2~B-7\n");
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[1].disp, 0.05f);
  EXPECT_EQ(c[1].Q, 120.5f);
  EXPECT_EQ(c[1].fail_mode, '-');
  EXPECT_EQ(c[1].failed_member, " -----\n");
  EXPECT_EQ(c[2].fail_mode, 's');
  EXPECT_EQ(c[2].failed_member, " W1 stair core 8/B-B'\n");
  EXPECT_EQ(c[3].fail_mode, 'f');
}

TEST(StoryCurve, LongMemberTextIsKeptWhole) {
  const std::string name(120, 'x');
  auto c = read_text(
      "2:\n    0.000       0.000       -        -----\n"
      "    0.050      10.000       m        " +
      name + "\n");
  EXPECT_EQ(c[1].failed_member, " " + name + "\n");
}

TEST(StoryCurve, OnlyTheCountedPointsAreRead) {
  auto c = read_text(
      "2:\n    0.000       0.000       -        -----\n"
      "    0.050      10.000       -        -----\n"
      "    0.100      20.000       -        -----\n");
  EXPECT_EQ(c.size(), 2u);
}

TEST(StoryCurve, FewerPointLinesThanTheCountGiveThePointsThere) {
  auto c = read_text(std::string(kHeader) +
                     "    0.000       0.000       -        -----\n"
                     "    0.050      10.000       s        B1 partition\n\n"
                     "    0.100       0.000       s        B2 gable\n\n");
  EXPECT_EQ(c.size(), 3u);
}

// A record handed over gives the curve only when its file would read as plain lines; otherwise
// nothing, and the file is to be written and read (with its stop or its reading of the text).
TEST(StoryCurveRecord, GivesNothingWhereTheFileTakesMoreThanItsPlainLines) {
  struct Case {
    const char* what;
    std::int64_t count;
    const char* name;  // the text of a failure line's member; null: a step line
    float last_Q;      // the shear of a last step line
  };
  const Case cases[] = {
      {"a count below 2", 1, nullptr, 0},
      {"cut short: fewer lines than the count, not ending at zero shear", 9, nullptr, 5},
      {"a member text without its line end", 4, " C1", 0},
      {"a member text with a carriage return", 4, " C1\r\n", 0},
      {"a member text beyond ASCII", 4, " C\xc3\xa9\n", 0},
      {"a member text with a further line", 4, " C1\nC2\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoryCurveRecord r;
    r.count_line(c.count);
    r.step_line(0.05f, 1.25f);
    if (c.name != nullptr) r.failure_line(0.1f, 2.5f, 's', c.name);
    r.step_line(0.15f, c.last_Q);
    EXPECT_FALSE(r.curve().has_value());
  }
  // the count limits the points taken; the empty line after a brick wall is passed over
  StoryCurveRecord r;
  r.count_line(3);
  r.brick_wall_failure_line(0.05f, 1.0005f, "  B1\n", true);
  r.step_line(0.1f, 2);
  r.step_line(0.15f, 0);
  const std::optional<std::vector<StoryPoint>> curve = r.curve();
  ASSERT_TRUE(curve.has_value());
  ASSERT_EQ(curve->size(), 3u);
  EXPECT_EQ((*curve)[1].Q, 1.0f) << "the shear as its text 1.000 reads";
  EXPECT_EQ((*curve)[1].fail_mode, kSecondaryMark);
  EXPECT_EQ((*curve)[1].failed_member, "   B1\n");
  EXPECT_EQ((*curve)[2].failed_member, " -----\n");
}

// The numbers of a record handed over read as those of its file: a sweep of shears and
// displacements over the magnitudes of story curves (every exponent from 2^-12 to 2^26, both
// signs, and the values that print as exact thousandths or halfway between them).
TEST(StoryCurveRecord, NumbersAreTheFilesNumbersReadBack) {
  StoryCurveRecord r;
  std::vector<float> values;
  std::uint32_t state = 12345;
  for (int i = 0; i < 40000; ++i) {
    state = state * 1664525u + 1013904223u;
    const std::uint32_t exponent = 115 + (state >> 8) % 39, mantissa = state & 0x7fffff;
    float v = std::bit_cast<float>((exponent << 23) | mantissa);
    values.push_back((state >> 31) != 0 ? -v : v);
  }
  for (int k = 0; k < 5000; ++k) {
    values.push_back(float(k) / 1000.0f);
    values.push_back((float(k) + 0.5f) / 1000.0f);
    values.push_back(float(k) * 0.05f);
  }
  for (size_t i = 0; i + 1 < values.size(); i += 2) r.step_line(values[i], values[i + 1]);
  r.step_line(1, 0);
  r.count_line(std::int64_t(values.size() / 2 + 2));
  const std::optional<std::vector<StoryPoint>> got = r.curve();
  ASSERT_TRUE(got.has_value());
  StoryCurveHandOver h;
  h.curves["S.sum"] = r;
  common::MemoryFolder folder;
  h.write_files(folder);
  const std::vector<StoryPoint> read = read_story_curve(*folder.open("S.sum"));
  ASSERT_EQ(got->size(), read.size());
  size_t differ = 0;
  for (size_t i = 0; i < read.size(); ++i)
    differ += std::bit_cast<std::uint32_t>((*got)[i].disp) !=
                  std::bit_cast<std::uint32_t>(read[i].disp) ||
              std::bit_cast<std::uint32_t>((*got)[i].Q) != std::bit_cast<std::uint32_t>(read[i].Q);
  EXPECT_EQ(differ, 0u);
}

TEST(StoryCurve, MalformedFilesStopNamingFileAndLine) {
  struct Case {
    std::string text, message;
  } cases[] = {
      {"1:\n    0.000       0.000       -        -----\n",
       "sum:1: count line: expected a point count of 2 or more, found 1"},
      {"x:\n", "sum:1: count line: expected the point count (a whole number), found 'x:'"},
      {"3:\n    0.000       0.000       -        -----\n",
       "sum:3: expected a story curve of 2 points or more, found 1"},
      {"3:\n    0.000       0.000       -        -----\n    0.050     abc\n",
       "sum:3: point 2: expected the shear (a number), found 'abc'"},
      {"3:\n    0.000       0.000\n    0.050      10.000       -        -----\n",
       "sum:2: point 1: expected the mark and member columns after the shear, found the line end"},
      {"3:\n    0.000       0.000       -  \n",
       "sum:2: point 1: expected the mark and member columns after the shear, found '       -  '"},
  };
  for (const Case& c : cases) EXPECT_EQ(stop_text(c.text), c.message) << c.text;
}

}  // namespace
}  // namespace formats
