/*
 * Checks the result file from both sides. Stored results of the two programs are read and compared
 * with known figures, and a malformed file must stop with the exact message. The round trip then
 * writes a table of cases with the writers, reads each file back and compares it field by field at
 * the precision of its column. Both sides could change together and still pass the round trip; the
 * stored files and the literal texts are what hold the layout itself in place.
 */
#include "formats/result_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/number_format.h"
#include "common/stop.h"
#include "testing/support/support.h"

namespace formats {
namespace {

const std::string kFixtures = BLDGPGA_FIXTURES;

TEST(ResultFile, TheSchoolBuildingAsBldgpgaWroteIt) {
  // 3077 points on the control floor; 126 reached before the shear failure of W1 on the last one.
  ResultFile r = read_result_file(kFixtures + "/school_three_stories/expected/school.rpd");
  // The count line gives the points of the whole curve, while `rows` holds only those reached, so
  // the two numbers differ.
  EXPECT_EQ(r.count, 3077);
  EXPECT_TRUE(r.with_events);
  ASSERT_EQ(r.rows.size(), 126u);
  EXPECT_FLOAT_EQ(r.rows.back().disp, 9.019f);
  EXPECT_FLOAT_EQ(r.rows.back().Q, 4466.966f);
  ASSERT_EQ(r.events.size(), 1u);
  // The index of the last of the 126 plain rows; the event row that follows it is not counted.
  EXPECT_EQ(r.events[0].row, 125u);
  EXPECT_EQ(r.events[0].mode, 's');
  // The leading blank belongs to the member text itself, beyond the eight that separate it from
  // the mark.
  EXPECT_EQ(r.events[0].member, " O-O   W1 stair core 8/B-B'\n");
  EXPECT_FLOAT_EQ(r.Q_max, 5581.7129f);
  EXPECT_FLOAT_EQ(r.PGA_max, 0.3604f);
  EXPECT_FLOAT_EQ(r.T_max, 0.241f);
  EXPECT_FLOAT_EQ(r.damping_max, 23.9023f);
  EXPECT_EQ(r.stop_code, StopCode::shear_failure);
}

TEST(ResultFile, ACurvepgaResultHasNoFailureColumnsAndNoClosingMessage) {
  ResultFile r =
      read_result_file(kFixtures + "/../../curvepga/fixtures/supplied_spectrum/expected/sup.rpd");
  EXPECT_FALSE(r.with_events);
  EXPECT_EQ(r.rows.size(), 30u);
  EXPECT_TRUE(r.events.empty());
  EXPECT_FLOAT_EQ(r.PGA_max, 0.4647f);
  // An optional without a value converts to false: the file ends after its maxima.
  EXPECT_FALSE(r.stop_code);
}

TEST(ResultFile, ClosingMessagesLiveOnce) {
  EXPECT_STREQ(closing_message(StopCode::shear_failure),
               " Caculation terminated by Shear Failure.\n");
  EXPECT_STREQ(closing_message(StopCode::strength_degraded),
               " Caculation terminated by Strength Degrading to 80% of Maximum.\n");
  EXPECT_STREQ(closing_message(StopCode::natural_end), " Caculation terminated Naturally.\n");
  // The same sentence without its leading blank and line end.
  EXPECT_EQ(closing_reason(StopCode::shear_failure), "Caculation terminated by Shear Failure.");
}

TEST(ResultFile, AFileOfAnotherLayoutStopsWithFileAndLine) {
  std::string path = (test_support::process_folder() / "not_a_result.rpd").string();
  test_support::write_file(path, "12:\n disp.(mm)  Base Shear(kN)\n   1.000   abc\n");
  try {
    read_result_file(path);
    // Reached only if the read did not stop, which must fail the test.
    FAIL();
  } catch (const common::Stop& e) {
    EXPECT_EQ(std::string(e.what()),
              "\n" + path + ":3: row 1: expected Base Shear(kN) (a number), found 'abc'");
  }
}

// What the writers put in the file, the reader gives back: the rows at the printed precision of
// each column, the event rows after the plain row of their point with the member text as written,
// the maxima and the stop code. A table of results: bldgpga's with events and each closing
// message, curvepga's without failure columns or closing message.
TEST(ResultFile, WhatIsWrittenReadsBack) {
  struct Event {
    char mode;
    std::string member;
  };
  struct Case {
    const char* name;
    bool with_events;
    std::vector<RowValues> rows;
    // With with_events set, this needs one list per row, even an empty one, because the writing
    // loop indexes it by row. Without it the list is never indexed.
    std::vector<std::vector<Event>> events;  // per row (bldgpga)
    MaximaValues maxima;
    std::optional<StopCode> stop_code;  // none: no closing message (curvepga)
  };
  const RowValues a{0.125, 1500.5, 0.1, 0.25, 0.1, 1.0, 5.0, 1.0, 0.25};
  const RowValues b{2.5, 3200.25, 2.0, 0.5, 0.2, 1.0, 12.3456, 0.75, 0.6667};
  // Some values are wider than their fields: 1234567.500 takes 11 characters in a field of 10. The
  // field grows, and the blank before it still separates the numbers.
  const RowValues wide{12345.678, 1234567.5, 9876.5, 12.3456, 1.5, 0.4, 40.0, 0.5, 9.8765};
  const Case cases[] = {
      {"shear failure",
       true,
       {a, b},
       {{}, {{'f', " C2 corridor side\n"}, {'s', " O-O   W1 core\n"}}},
       {3200.25, 0.5, 0.6667, 0.2, 12.3456},
       StopCode::shear_failure},
      {"strength degrading",
       true,
       {a, b, wide},
       {{}, {{'x', " C7 secondary\n"}}, {}},
       {1234567.5, 12.3456, 9.8765, 1.5, 40.0},
       StopCode::strength_degraded},
      {"natural end", true, {a}, {{}}, {1500.5, 0.25, 0.25, 0.1, 5.0}, StopCode::natural_end},
      {"supplied curve", false, {a, b}, {}, {3200.25, 0.5, 0.6667, 0.2, 12.3456}, std::nullopt},
  };
  // Gives the float that the printed text stands for, so the comparisons below can be exact: 0.1
  // with 3 decimals becomes "0.100" and then the float nearest to 0.1.
  const auto printed = [](double v, int decimals) {
    return std::strtof(common::format("%.*f", decimals, v).c_str(), nullptr);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (test_support::process_folder() / "round_trip.rpd").string();
    {
      common::OutputFile f(path, common::OutputFile::result);
      // 7 matches the row count of no case, which shows that the reader takes it from the count
      // line.
      write_result_heading(f, 7);
      for (size_t j = 0; j < c.rows.size(); ++j) {
        write_row_values(f, c.rows[j]);
        if (!c.with_events) {
          f.write("\n");
          continue;
        }
        write_plain_columns(f);
        for (const Event& e : c.events[j]) {
          // An event row repeats the nine values of its point before the mark and the member text.
          write_row_values(f, c.rows[j]);
          write_event_columns(f, e.mode, e.member);
        }
      }
      write_maxima(f, c.maxima);
      // Without a stop code the file ends on the open maxima line, with no line end.
      if (c.stop_code) write_closing(f, *c.stop_code);
      f.commit();
    }
    const ResultFile r = read_result_file(path);
    EXPECT_EQ(r.count, 7);
    EXPECT_EQ(r.with_events, c.with_events);
    // An assertion that ends the test, since the loop below indexes r.rows by the rows of the
    // case.
    ASSERT_EQ(r.rows.size(), c.rows.size());
    for (size_t j = 0; j < c.rows.size(); ++j) {
      const RowValues& v = c.rows[j];
      const ResultRow& row = r.rows[j];
      EXPECT_EQ(row.disp, printed(v.disp, 3)) << j;
      EXPECT_EQ(row.Q, printed(v.Q, 3)) << j;
      EXPECT_EQ(row.SD, printed(v.SD, 3)) << j;
      EXPECT_EQ(row.SA, printed(v.SA, 4)) << j;
      EXPECT_EQ(row.T, printed(v.T, 4)) << j;
      EXPECT_EQ(row.C, printed(v.C, 3)) << j;
      EXPECT_EQ(row.damping, printed(v.damping_percent, 4)) << j;
      EXPECT_EQ(row.CD, printed(v.CD, 3)) << j;
      EXPECT_EQ(row.PGA, printed(v.PGA, 4)) << j;
    }
    // Flattens the lists per row into file order. j is the index of the plain row, so both events
    // of the first case expect row 1.
    std::vector<ResultEvent> expected;
    for (size_t j = 0; j < c.events.size(); ++j)
      for (const Event& e : c.events[j]) expected.push_back({j, e.mode, e.member});
    ASSERT_EQ(r.events.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ(r.events[k].row, expected[k].row) << k;
      EXPECT_EQ(r.events[k].mode, expected[k].mode) << k;
      EXPECT_EQ(r.events[k].member, expected[k].member) << k;
    }
    // The maxima have decimals of their own: Q takes 4 here and 3 in a row, T takes 3 here and 4
    // in a row.
    EXPECT_EQ(r.Q_max, printed(c.maxima.Q, 4));
    EXPECT_EQ(r.SA_max, printed(c.maxima.SA, 4));
    EXPECT_EQ(r.PGA_max, printed(c.maxima.PGA, 4));
    EXPECT_EQ(r.T_max, printed(c.maxima.T, 3));
    EXPECT_EQ(r.damping_max, printed(c.maxima.damping_percent, 4));
    EXPECT_EQ(r.stop_code, c.stop_code);
  }
}

}  // namespace
}  // namespace formats
