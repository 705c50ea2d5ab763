/*
 * Covers the round trip of an outcome through bytes and the index entry of a building that
 * stopped. The first test fills the fields with awkward values and compares them after the return,
 * then damages the bytes; the second goes through outcome_of alone.
 */
#include "bldgeval/outcome.h"

#include <gtest/gtest.h>

namespace bldgeval {
namespace {

// A worker passes each building back through a file: every byte of the texts and the exact
// PGA(max) must arrive, and a file cut short must not pass for a result.
TEST(Outcome, SurvivesTheWayBackFromAWorkerAndACutFileIsNoOutcome) {
  Outcome o;
  o.ok = true;
  // Newlines, quotes, commas and bytes beyond ASCII in these texts would break a format that
  // relied on separators.
  o.console = "\nInput file name:S1\n";
  o.errors = "bldgeval: school: colqd: warning: S1.col:4: member 1 (C1): fcp ...\n";
  o.summary = "\nschool: 3 floors\n  first failure  floor 1, O-O   W1 \xe6\xa5\xbc\xe6\xa2\xaf\n";
  o.row = "school,ok,3,\"a \"\"quoted\"\" name\n\",\n";
  o.entry.building = "b 1/school";
  o.entry.ok = true;
  o.entry.floors = 3;
  o.entry.control_floor = 1;
  o.entry.PGA_max = 0.36036217f;
  o.entry.closing = "Caculation terminated by Shear Failure.";
  o.entry.report = "b 1/school.html";
  o.entry.flags = "past-peak;minor-member";
  o.entry.warnings = 3;
  o.entry.first_failure = "floor 1: W1 stair core (O-O)";
  o.entry.weakest_story = "story 1, 0.1824 %";
  std::string bytes = serialized(o);
  std::optional<Outcome> back = deserialized(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(back->ok);
  EXPECT_EQ(back->console, o.console);
  EXPECT_EQ(back->errors, o.errors);
  EXPECT_EQ(back->summary, o.summary);
  EXPECT_EQ(back->row, o.row);
  EXPECT_EQ(back->entry.building, o.entry.building);
  EXPECT_EQ(back->entry.floors, 3);
  EXPECT_EQ(back->entry.control_floor, 1);
  // Compared for equality, not nearness: the hexadecimal form must give back the same float.
  EXPECT_EQ(back->entry.PGA_max, 0.36036217f);
  EXPECT_EQ(back->entry.closing, o.entry.closing);
  EXPECT_EQ(back->entry.report, o.entry.report);
  EXPECT_EQ(back->entry.flags, o.entry.flags);
  EXPECT_EQ(back->entry.warnings, 3);
  EXPECT_EQ(back->entry.first_failure, o.entry.first_failure);
  EXPECT_EQ(back->entry.weakest_story, o.entry.weakest_story);
  // The cuts leave nothing at all, a length without its newline, about half the fields, and a last
  // text one byte short of its stated length.
  for (size_t cut : {size_t(0), size_t(1), bytes.size() / 2, bytes.size() - 1})
    EXPECT_FALSE(deserialized(bytes.substr(0, cut)).has_value()) << cut;
  EXPECT_FALSE(deserialized(bytes + "x").has_value());
}

TEST(Outcome, StoppedBuildingNamesTheProgramAndFileInItsIndexEntry) {
  BuildingResult r;
  r.building = "b2/b2";
  r.message = "Member Type ERROR!!";
  r.failed_step = {"colqd", "S1", "S1.col"};
  Outcome o = outcome_of(r);
  EXPECT_FALSE(o.entry.ok);
  // The expected line joins the program, the file and the message; the step's middle value does
  // not appear on its own.
  EXPECT_EQ(o.entry.closing, "colqd stopped on S1.col: Member Type ERROR!!");
  EXPECT_TRUE(o.entry.report.empty());
}

}  // namespace
}  // namespace bldgeval
