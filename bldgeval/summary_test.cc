#include "bldgeval/summary.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bldgeval {
namespace {

BuildingResult evaluated() {
  BuildingResult r;
  r.building = "school";
  r.ok = true;
  r.summary.floors = 3;
  r.summary.control_floor = 1;
  r.summary.points = 182;
  r.summary.Q_max = 5581.7129f;
  r.summary.SA_max = 0.5785f;
  r.summary.PGA_max = 0.3604f;
  r.summary.T_max = 0.241f;
  // A ratio, which the batch row prints times 100: 0.239023 is looked for as 23.9023.
  r.summary.damping_max = 0.239023f;
  r.summary.stop_code = 'S';
  r.closing = "Caculation terminated by Shear Failure.";
  // This text holds a comma and double quotes, so its CSV field has to be quoted and its inner
  // quotes doubled; otherwise the field count of the row would be wrong.
  r.summary.first_event = "O-O  W1 stair core 8/B-B', \"east\"";
  r.summary.first_event_floor = 1;
  r.summary.first_event_mode = 's';
  r.summary.first_event_disp = 9.02f;
  r.result_files = {"school.rpd", "school.ack"};
  return r;
}

size_t fields(const std::string& row) {
  // Counts the fields of one CSV row, commas inside quotes excepted.
  size_t n = 1;
  bool quoted = false;
  for (char c : row) {
    // A doubled quote inside a quoted field flips the flag twice and leaves it as it was, so a
    // comma after it is still inside the field: "a ""b"", c" counts as one field.
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) ++n;
  }
  return n;
}

TEST(BatchTable, EveryRowHasTheHeadingsFieldsAndQuotesTexts) {
  size_t columns = fields(csv_heading());
  BuildingResult ok = evaluated();
  std::string row = csv_row(ok);
  EXPECT_EQ(fields(row), columns) << row;
  EXPECT_NE(row.find("school,ok,3,1,182,0.3604,5581.7129,0.5785,0.241,23.9023,S,"),
            std::string::npos)
      << row;
  EXPECT_NE(row.find("\"O-O  W1 stair core 8/B-B', \"\"east\"\"\""), std::string::npos) << row;

  // An event without text must still leave its column in place, or the later columns would shift.
  BuildingResult none = evaluated();
  none.summary.first_event.clear();
  EXPECT_EQ(fields(csv_row(none)), columns);

  BuildingResult failed;
  failed.building = "b2/b2";
  failed.message = "Member Type ERROR!!";
  failed.failed_step = {"colqd", "S1", "S1.col"};
  std::string frow = csv_row(failed);
  EXPECT_EQ(fields(frow), columns) << frow;
  // The commas around the text show that the stop fills one field by itself.
  EXPECT_NE(frow.find(",colqd stopped on S1.col: Member Type ERROR!!,"), std::string::npos) << frow;
}

// A member title with terminal controls reaches the table written out, so that a terminal showing
// the table cannot be made to show another PGA.
TEST(BatchTable, ControlCharactersOfATitleAreWrittenEscaped) {
  BuildingResult r = evaluated();
  r.summary.first_event = "W1\x1b[1A\rPGA(max) 0.9999 g";
  std::string row = csv_row(r);
  EXPECT_EQ(row.find('\x1b'), std::string::npos) << row;
  EXPECT_NE(row.find(",W1\\x1b[1A\\x0dPGA(max) 0.9999 g,"), std::string::npos) << row;
}

// The design PGA columns, before the report and the secondary members' two: demand, PGA(max) /
// demand and "yes" when below. Without a list of secondary members the answer with every member
// governing is PGA(max) itself.
TEST(BatchTable, DemandColumnsFlagABuildingBelowTheDesignPGA) {
  struct Case {
    bool ok;
    double demand;
    const char* tail;
  };
  const Case cases[] = {
      // the last field: the columns with biaxial bending, none here
      {true, 0.5, ",0.5000,0.721,yes,school.html,,0.3604,\n"},    // 0.3604 / 0.5 = 0.7208
      {true, 0.3604, ",0.3604,1.000,no,school.html,,0.3604,\n"},  // typed as printed: it stands it
      {true, 0.25, ",0.2500,1.442,no,school.html,,0.3604,\n"},
      {true, 0, ",,,,school.html,,0.3604,\n"},  // no design PGA given
      {false, 0.5, ",0.5000,,,,,,\n"},          // stopped: nothing to compare
  };
  for (const Case& c : cases) {
    BuildingResult r = evaluated();
    r.report_file = "school.html";
    r.demand = c.demand;
    if (!c.ok) {
      r = BuildingResult{};
      r.building = "school";
      r.demand = c.demand;
    }
    std::string row = csv_row(r);
    EXPECT_EQ(fields(row), fields(csv_heading())) << row;
    EXPECT_TRUE(row.ends_with(c.tail)) << row;
  }
}

// A PGA(max) equal to the demand is not below it, and a demand of 0 never flags a building.
TEST(Tally, EvaluatedStoppedAndBelowDemandWhenADesignPGAIsGiven) {
  EXPECT_EQ(tally_text(12, 1, 2, true), "12 evaluated, 1 stopped, 2 below demand\n");
  EXPECT_EQ(tally_text(3, 0, 0, false), "3 evaluated, 0 stopped\n");
  EXPECT_FALSE(below_demand(0.3604, 0));
  EXPECT_FALSE(below_demand(0.5, 0.5));
  EXPECT_TRUE(below_demand(0.4999, 0.5));
}

TEST(Summary, NamesTheResultAndTheStoppingProgram) {
  std::string s = summary_text(evaluated());
  EXPECT_NE(s.find("school: 3 floors, control floor 1"), std::string::npos) << s;
  EXPECT_NE(s.find("PGA(max)       0.3604 g"), std::string::npos) << s;
  EXPECT_NE(s.find("Caculation terminated by Shear Failure."), std::string::npos) << s;
  EXPECT_NE(s.find("floor 1, mode s, O-O  W1"), std::string::npos) << s;

  // a stop: the program and file on the console, the message on standard error
  BuildingResult failed;
  failed.building = "school";
  failed.message = "File <S1.col> open failed: No such file or directory";
  failed.failed_step = {"colqd", "S1", "S1.col"};
  failed.removed = {"school.rpd", "school.ack"};
  failed.warnings = 2;
  // Each warning ends with its own line end; error_lines puts the building's name before each
  // line, not once before the block.
  failed.warning_lines = "colqd: warning: one\nwallqd: warning: two\n";
  // Comparing the whole text also shows that the stop's message is not repeated on the console;
  // error_lines carries it.
  EXPECT_EQ(summary_text(failed),
            "\nschool: stopped in colqd on S1.col\n"
            "  removed        school.rpd school.ack (an earlier run's results)\n"
            "  warnings       2\n");
  EXPECT_EQ(error_lines(failed),
            "bldgeval: school: colqd: warning: one\n"
            "bldgeval: school: wallqd: warning: two\n"
            "bldgeval: school: colqd stopped on S1.col: File <S1.col> open failed: No such file "
            "or directory\n");
}

}  // namespace
}  // namespace bldgeval
