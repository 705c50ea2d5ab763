// A building's secondary members in its evaluation (the list B.sec beside B.idx, see
// storysum/secondary_list.h): the list checked against the building, the members it marks, and
// the two answers side by side, PGA(max) with their failures passed over and PGA(max) with every
// member governing (the method's rule).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bldgpga/bldgpga.h"
#include "storysum/secondary_list.h"

namespace bldgeval {

struct FloorPlan;
struct BuildingResult;

struct SecondaryResult {
  std::string file;  // B.sec as seen from the current folder; empty: the building has no list
  std::vector<storysum::SecondaryMember> members;  // those the list marks, story by story
  // With every member governing the calculation ends at the first shear failure of any member:
  // the first secondary one passed over (its event row, whose PGA is that answer's PGA(max)), or,
  // when none was, where it ended anyway.
  bool passed_over = false;
  bldgpga::EventSummary ending;  // when passed_over
  float PGA_max_governing = 0;
  bool given() const { return !file.empty(); }
};

// The list NAME.sec in `folder` ("" for the current one) when it is there, its stories and kinds
// checked against the floors' plans: an entry naming a story that no floor has, a story without
// member input, or a kind the story has no member file for, stops ("\nNAME.sec:LINE: FIELD: ...").
std::optional<storysum::SecondaryList> read_building_list(const std::string& folder,
                                                          const std::string& name,
                                                          const std::vector<FloorPlan>& plans);

// The answer with every member governing, from the summary of the run with the list: the run is
// the same up to the first event marked x, where the method's rule ends the calculation.
void find_governing_answer(const bldgpga::Summary& s, SecondaryResult& r);

// "S1 wall 1 (O-O W1 stair core 8/B-B')": a marked member as the summary, table and report name
// it.
std::string member_name(const storysum::SecondaryMember& m);

// The console summary's lines of the list (none without one): both answers, the members.
std::string secondary_summary_lines(const BuildingResult& r);

// The batch table's columns and their fields, unquoted: the members (separated by "; ", empty
// without a list) and PGA(max) with every member governing (PGA(max) itself without a list; empty
// for a building that stopped).
std::vector<std::string> secondary_csv_columns();
std::vector<std::string> secondary_csv_fields(const BuildingResult& r);

// The report's section on the list (empty without one): both answers and the members with their
// largest shear against their story's Qu.
std::string secondary_report_section(const BuildingResult& r);

}  // namespace bldgeval
