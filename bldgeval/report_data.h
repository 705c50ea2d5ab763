// What a building's report shows, gathered from its files (through the readers of rcplot/curves.h)
// and from what the evaluation kept in memory (the building program's summary).
#pragma once

#include <string>
#include <vector>

#include "bldgeval/answer.h"
#include "bldgeval/evaluate.h"
#include "rcplot/curves.h"

namespace bldgeval {

// A failure listed in a story curve, at the story displacement and shear of its line.
struct StoryFailure {
  float D = 0, Q = 0;  // mm, kN
  char mode = 's';
  std::string member;
};

// The member curve files of a story that this run made from member input.
struct StoryMembers {
  std::vector<std::string> files;            // X.cin, X.win, X.bin, those read
  std::vector<rcplot::MemberCurves> curves;  // in that order
};

// A story curve file of the building, read once however many floors use it.
struct StoryReport {
  std::string file;         // as named in the building file
  std::vector<int> floors;  // 1-based floors that use it
  rcplot::StoryCurve curve;
  StoryMembers members;
};

struct FloorReport {
  int number = 0;  // 1 = lowest
  std::string story_file;
  float m = 0;              // floor mass, t
  float H = 0;              // floor level above the base, m
  double story_height = 0;  // m
  float Qu = 0;             // largest story shear, kN
  double W_above = 0;       // kN: see rcplot::weight_above
  double Qu_over_W = 0;
  bool failed = false;         // its story curve lists a failure
  StoryFailure first_failure;  // the first one listed
  int roof_event = -1;         // index of the floor's first event in the failure sequence, -1: none
};

struct ReportData {
  std::string name;  // the building's base name
  std::string idx_file, rpd_file, ack_file;
  // The evaluation: summary, closing, warnings, demand, and result.answer (bldgeval/answer.h) with
  // what the figures mark: the point of PGA(max) and the performance point at the design PGA
  // (roof displacement, SA, SD, period, damping) and each story's displacement at both, the story
  // plots' extent.
  BuildingResult result;
  std::vector<FloorReport> floors;   // floor 1 first
  std::vector<StoryReport> stories;  // in the order floors first use them
  rcplot::ResultFile rows;           // the result file's rows and events
  rcplot::DemandInput demand_input;  // damping inputs and spectrum of the building file
  size_t PGA_max_row = 0;            // row reaching PGA(max) (0-based)
  double drift_at_PGA_max = 0;       // ratio
  int min_Qu_over_W_floor = 0;       // 1-based; 0 when there are no floors
  std::vector<std::string> notes;    // files the report could not read
};

// Gathers the report of an evaluated building (r.ok) whose files lie in `folder` ("" for the
// current folder). Throws common::Stop when the result file or the building file cannot be read;
// a story or member curve file that cannot be read leaves a note. Member titles are read as
// written in `encoding` ("" for UTF-8) and given in UTF-8. The member curve files are read only
// with `members` (the page's tables need them, the plots do not). A story curve file that the
// building program read and kept (`read`) is taken from there instead of being read again, and so
// is a member curve file that the answer read (`members_read`, titles in UTF-8: used when
// `encoding` is "").
using StoryFilesRead = std::vector<bldgpga::Summary::StoryFileLines>;
ReportData gather_report(const std::string& folder, const std::string& name,
                         const BuildingResult& r, const std::string& encoding = "",
                         bool members = true, const StoryFilesRead& read = {},
                         const MemberFilesRead& members_read = {});

}  // namespace bldgeval
