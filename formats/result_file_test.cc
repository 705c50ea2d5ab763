#include "formats/result_file.h"

#include <gtest/gtest.h>

#include <string>

#include "common/stop.h"
#include "testing/support/support.h"

namespace formats {
namespace {

const std::string kFixtures = BLDGPGA_FIXTURES;

TEST(ResultFile, TheSchoolBuildingAsBldgpgaWroteIt) {
  // 3077 points on the control floor; 126 reached before the shear failure of W1 on the last one.
  ResultFile r = read_result_file(kFixtures + "/school_three_stories/expected/school.rpd");
  EXPECT_EQ(r.count, 3077);
  EXPECT_TRUE(r.with_events);
  ASSERT_EQ(r.rows.size(), 126u);
  EXPECT_FLOAT_EQ(r.rows.back().disp, 9.019f);
  EXPECT_FLOAT_EQ(r.rows.back().Q, 4466.966f);
  ASSERT_EQ(r.events.size(), 1u);
  EXPECT_EQ(r.events[0].row, 125u);
  EXPECT_EQ(r.events[0].mode, 's');
  EXPECT_EQ(r.events[0].member, " O-O   W1 stair core 8/B-B'\n");
  EXPECT_FLOAT_EQ(r.Q_max, 5581.7129f);
  EXPECT_FLOAT_EQ(r.PGA_max, 0.3604f);
  EXPECT_FLOAT_EQ(r.T_max, 0.241f);
  EXPECT_FLOAT_EQ(r.damping_max, 23.9023f);
  EXPECT_EQ(r.stop_code, 'S');
}

TEST(ResultFile, ACurvepgaResultHasNoFailureColumnsAndNoClosingMessage) {
  ResultFile r =
      read_result_file(kFixtures + "/../../curvepga/fixtures/supplied_spectrum/expected/sup.rpd");
  EXPECT_FALSE(r.with_events);
  EXPECT_EQ(r.rows.size(), 30u);
  EXPECT_TRUE(r.events.empty());
  EXPECT_FLOAT_EQ(r.PGA_max, 0.4647f);
  EXPECT_EQ(r.stop_code, 0);
}

TEST(ResultFile, ClosingMessagesLiveOnce) {
  EXPECT_STREQ(closing_message('S'), " Caculation terminated by Shear Failure.\n");
  EXPECT_STREQ(closing_message('F'),
               " Caculation terminated by Strength Degrading to 80% of Maximum.\n");
  EXPECT_STREQ(closing_message('N'), " Caculation terminated Naturally.\n");
  EXPECT_EQ(closing_reason('S'), "Caculation terminated by Shear Failure.");
}

TEST(ResultFile, AFileOfAnotherLayoutStopsWithFileAndLine) {
  std::string path = (test_support::process_folder() / "not_a_result.rpd").string();
  test_support::write_file(path, "12:\n disp.(mm)  Base Shear(kN)\n   1.000   abc\n");
  try {
    read_result_file(path);
    FAIL();
  } catch (const common::Stop& e) {
    EXPECT_EQ(std::string(e.what()),
              "\n" + path + ":3: row 1: expected Base Shear(kN) (a number), found 'abc'");
  }
}

}  // namespace
}  // namespace formats
