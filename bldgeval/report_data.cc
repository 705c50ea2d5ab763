/*
 * Turns a building's result, its files and the curves already held in memory into one ReportData.
 * The result file and the building file are required, so a common::Stop from reading them leaves
 * gather_report; story and member curve files are optional, and the same exception is caught per
 * file and becomes a note. Stories are read before floors are described, because floor_of takes
 * each floor's first failure from the story curves. Curves passed in by the caller are preferred
 * to reading a file again.
 */
#include "bldgeval/report_data.h"

#include <algorithm>
#include <filesystem>

#include "bldgeval/summary.h"
#include "chain/chain.h"
#include "common/stop.h"
#include "rcplot/measures.h"
#include "rcplot/result_curve.h"

namespace bldgeval {
namespace fs = std::filesystem;
namespace {

// An empty folder returns the name untouched; an absolute file name replaces the folder, as the
// path operator / does.
std::string in_folder(const std::string& folder, const std::string& file) {
  return folder.empty() ? file : (fs::path(folder) / file).string();
}

// The member curve files of story X.sum that this run made: X.cin, X.win, X.bin where the member
// input X.col, X.wal, X.bwl exists (the files the evaluation ran the member programs on).
StoryMembers read_members(const std::string& folder, const std::string& story_file,
                          const std::string& encoding, const MemberFilesRead& members_read,
                          std::vector<std::string>& notes) {
  StoryMembers sm;
  const std::string base = chain::base_of(story_file, chain::kStoryFile);
  // Without a base name no member file name can be formed, so the story simply has no members.
  if (base.empty()) return sm;
  for (chain::Id m : chain::kMemberPrograms) {
    const chain::Program& p = chain::program(m);
    std::error_code ec;
    // The error_code overload does not throw on a file system error; such an error counts as no
    // input, and the member kind is skipped without a note.
    if (!fs::is_regular_file(in_folder(folder, p.input_of(base)), ec)) continue;
    const std::string curves = p.result_of(base);
    const std::string path = in_folder(folder, curves);
    auto kept = std::find_if(members_read.begin(), members_read.end(),
                             [&](const MemberFileRead& r) { return r.path == path; });
    try {
      // If reading throws, neither list has grown, so files[k] keeps naming the source of
      // curves[k]; the page's member tables pair them by index.
      sm.curves.push_back(encoding.empty() && kept != members_read.end()
                              ? kept->curves
                              : rcplot::read_member_curves(path, rcplot::member_kind(m), encoding));
      sm.files.push_back(curves);
    } catch (const common::Stop& e) {
      notes.push_back(curves + " not shown: " + e.what());
    }
  }
  return sm;
}

std::vector<StoryReport> read_stories(const std::string& folder, const bldgpga::Summary& s,
                                      const std::string& encoding, bool members,
                                      const StoryFilesRead& read,
                                      const MemberFilesRead& members_read,
                                      std::vector<std::string>& notes) {
  std::vector<StoryReport> stories;
  for (size_t i = 0; i < s.floor_table.size(); ++i) {
    const std::string& file = s.floor_table[i].file;
    // One entry per distinct file: if floors 1 and 3 name the same file, the first pass creates
    // the entry with floors {1} and the third only appends, giving {1, 3}. Floors therefore stay
    // in ascending order, and front() is the lowest.
    auto it = std::find_if(stories.begin(), stories.end(),
                           [&](const StoryReport& st) { return st.file == file; });
    if (it != stories.end()) {
      it->floors.push_back(int(i) + 1);
      continue;
    }
    StoryReport st;
    st.file = file;
    st.floors = {int(i) + 1};
    try {
      auto kept =
          std::find_if(read.begin(), read.end(), [&](const bldgpga::Summary::StoryFileLines& k) {
            // An entry kept without lines does not count, so the file is read from disk instead.
            return k.file == file && !k.lines.empty();
          });
      st.curve = kept != read.end()
                     ? rcplot::story_curve_of(file, kept->count, kept->lines, encoding)
                     : rcplot::read_story_for_plot(in_folder(folder, file), encoding);
    } catch (const common::Stop& e) {
      // The story is still added below, with an empty curve, so its floors keep an entry and the
      // drawing code can skip it.
      notes.push_back(file + " not shown: " + e.what());
    }
    if (members) st.members = read_members(folder, file, encoding, members_read, notes);
    stories.push_back(st);
  }
  return stories;
}

FloorReport floor_of(const bldgpga::Summary& s, size_t i, const std::vector<StoryReport>& stories) {
  const bldgpga::FloorSummary& f = s.floor_table[i];
  FloorReport fr;
  fr.number = int(i) + 1;
  fr.story_file = f.file;
  fr.m = f.m;
  fr.H = f.H;
  fr.story_height = rcplot::story_height(bldgpga::floor_levels(s), i);
  fr.Qu = f.Qu;
  fr.W_above = rcplot::weight_above(bldgpga::floor_masses(s), i);
  fr.Qu_over_W = Qu_over_W(s, i);
  // File names are distinct in stories, so at most one entry matches. Its first listed event
  // supplies mode and member, and the event's point index supplies displacement and shear.
  for (const StoryReport& st : stories) {
    if (st.file != f.file || st.curve.events.empty()) continue;
    const rcplot::FailureEvent& e = st.curve.events.front();
    const rcplot::Point& p = st.curve.points[e.point];
    fr.failed = true;
    fr.first_failure = {p.D, p.Q, e.mode, e.member};
  }
  // Event floors count from 1 like fr.number, while roof_event keeps the 0-based index k; the
  // search stops at the first match.
  for (size_t k = 0; k < s.events.size(); ++k)
    if (s.events[k].floor == fr.number) {
      fr.roof_event = int(k);
      break;
    }
  return fr;
}

}  // namespace

ReportData gather_report(const std::string& folder, const std::string& name,
                         const BuildingResult& r, const std::string& encoding, bool members,
                         const StoryFilesRead& read, const MemberFilesRead& members_read) {
  ReportData d;
  const bldgpga::Summary& s = r.summary;
  d.name = name;
  d.idx_file = chain::program(chain::Id::bldgpga).input_of(name);
  d.rpd_file = s.rpd_file;
  d.ack_file = s.ack_file;
  d.result = r;
  // the member texts of the building program's summary, as the report shows them
  d.result.summary.first_event = rcplot::in_utf8(r.summary.first_event, encoding);
  for (bldgpga::EventSummary& e : d.result.summary.events)
    e.member = rcplot::in_utf8(e.member, encoding);
  d.rows = rcplot::read_result(in_folder(folder, s.rpd_file), encoding);
  d.demand_input =
      rcplot::read_building_input(in_folder(folder, d.idx_file), !r.supplied_curve).demand;
  d.stories = read_stories(folder, s, encoding, members, read, members_read, d.notes);
  for (size_t i = 0; i < s.floor_table.size(); ++i) d.floors.push_back(floor_of(s, i, d.stories));
  // The summary counts points from 1 and the rows from 0: point 5 is row 4. Point 0 or one past
  // the last row falls back to the row found from the file itself.
  size_t point = s.at_PGA_max.point;
  d.PGA_max_row =
      point >= 1 && point <= d.rows.rows.size() ? point - 1 : rcplot::PGA_max_row(d.rows);
  // The last floor in the table is the roof; the test avoids calling back() on an empty table.
  double H_roof = s.floor_table.empty() ? 0 : s.floor_table.back().H;
  d.drift_at_PGA_max = rcplot::drift_ratio(s.at_PGA_max.disp, H_roof);
  d.min_Qu_over_W_floor = min_Qu_over_W_floor(s);
  return d;
}

}  // namespace bldgeval
