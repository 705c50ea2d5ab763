#include "bldgpga/story_curve.h"

#include <gtest/gtest.h>

#include <string>

#include "common/stop.h"
#include "testing/support/support.h"

namespace bldgpga {
namespace {

// Writes `text` to a scratch file and reads it as a story curve.
std::vector<StoryPoint> read_text(const std::string& text) {
  const std::string path = (test_support::process_folder() / "story_curve_test.sum").string();
  test_support::write_file(path, text);
  common::TextReader in(path);
  return formats::read_story_curve(in);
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

std::vector<StoryPoint> curve_of(std::initializer_list<float> Q) {
  std::vector<StoryPoint> c;
  for (float q : Q) c.push_back(StoryPoint{0, q, '-', ""});
  return c;
}

TEST(ZeroShear, TrailingZerosTakeTheShearBeforeThem) {
  struct Case {
    std::vector<StoryPoint> in;
    std::vector<float> out;
  } cases[] = {
      {curve_of({0, 10, 20, 0}), {0, 10, 20, 20}},
      {curve_of({0, 10, 20, 15}), {0, 10, 20, 15}},
      {curve_of({0, 10, 0, 20, 0, 0, 0}), {0, 10, 0, 20, 20, 20, 20}},
      {curve_of({0, 0}), {0, 0}},
  };
  for (Case& c : cases) {
    fill_trailing_zero_shear(c.in);
    for (std::size_t i = 0; i < c.out.size(); ++i) EXPECT_EQ(c.in[i].Q, c.out[i]) << i;
  }
}

}  // namespace
}  // namespace bldgpga
