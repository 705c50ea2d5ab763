/*
 * Checks a building's list of secondary members against its story plans, takes the answer with
 * every member governing from the events of the run made with that list, and words both answers
 * for the console, the batch table and the report. read_building_list comes before the
 * calculation. find_governing_answer needs the finished summary and fills the SecondaryResult that
 * the text functions then read from the BuildingResult. Those functions look at given() before
 * they use the second answer, as its default of 0 is no result.
 */
#include "bldgeval/secondary.h"

#include <filesystem>

#include "bldgeval/evaluate.h"
#include "bldgeval/html.h"
#include "chain/chain.h"
#include "common/reader.h"
#include "common/stop.h"
#include "formats/story_file.h"

namespace bldgeval {
namespace {

using common::format;
using storysum::MemberKind;

// The member input of the kind: X.col, X.wal or X.bwl.
std::string input_extension(MemberKind k) {
  // A kind other than column or wall falls through to brick, here and in has_kind, so a new
  // MemberKind needs a case in both.
  const chain::Id id = k == MemberKind::column ? chain::Id::colqd
                       : k == MemberKind::wall ? chain::Id::wallqd
                                               : chain::Id::brickqd;
  return std::string(chain::program(id).input);
}

bool has_kind(const FloorPlan& p, MemberKind k) {
  return k == MemberKind::column ? p.columns : k == MemberKind::wall ? p.walls : p.bricks;
}

std::string story_files(const std::vector<FloorPlan>& plans) {
  std::string s;
  for (const FloorPlan& p : plans) s += (s.empty() ? "" : ", ") + p.story_file;
  return s;
}

// Where the answer with every member governing ends, in words.
std::string ending_words(const SecondaryResult& s) {
  // Reads s.ending, which holds an event when passed_over is true; both callers test that first.
  const bldgpga::EventSummary& e = s.ending;
  return format("floor %d, %s, at roof displacement %.3f mm", e.floor, e.member.c_str(),
                double(e.disp));
}

std::string members_list(const SecondaryResult& s) {
  // Joined with semicolons because a member's title can itself hold commas, as in "B1 partition
  // 3/A-B, 5/A-B".
  std::string t;
  for (const storysum::SecondaryMember& m : s.members)
    t += (t.empty() ? "" : "; ") + member_name(m);
  return t;
}

}  // namespace

std::optional<storysum::SecondaryList> read_building_list(const std::string& folder,
                                                          const std::string& name,
                                                          const std::vector<FloorPlan>& plans) {
  // The bare name goes into messages, the path is what gets opened. The folder is put in front as
  // it stands, so it must end in its separator: "out/" and "school" give "out/school.sec".
  const std::string file = name + ".sec";
  const std::string path = (folder.empty() ? "" : folder) + file;
  std::error_code ec;
  // This overload reports a failed lookup through ec instead of throwing; it then returns false
  // and the building counts as having no list.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  common::TextReader in(path, file);
  storysum::SecondaryList list = storysum::read_secondary_list(in);
  for (const storysum::SecondaryEntry& e : list.entries) {
    // Floors with an empty base are left out of the search. The pointer stays null when no floor
    // carries the entry's story.
    const FloorPlan* plan = nullptr;
    for (const FloorPlan& p : plans)
      if (!p.base.empty() && p.base == e.story) plan = &p;
    // The next check dereferences plan, so refuse_entry must not return here. The first check that
    // fails words the message: a story with all its member files gone is refused for its story,
    // not for the one kind the entry names.
    if (plan == nullptr)
      storysum::refuse_entry(list, e, "story",
                             "the building has no story " + e.story +
                                 " (its story curves: " + story_files(plans) + ")");
    if (!plan->runs())
      storysum::refuse_entry(list, e, "story",
                             "story " + e.story + " has no member input beside " + name +
                                 ".idx: its story curve is used as it stands");
    if (!has_kind(*plan, e.kind))
      storysum::refuse_entry(list, e, "kind",
                             "story " + e.story + " has no " + storysum::kind_plural(e.kind) +
                                 " (no " + e.story + input_extension(e.kind) + ")");
  }
  return list;
}

// Relies on s.events being in the order of the calculation, since the search stops at the first
// event with the secondary mark. For a run with PGA(max) 0.7127 g whose first marked event has PGA
// 0.3604 g, passed_over becomes true and 0.3604 is the second answer. Without a marked event both
// answers are s.PGA_max, and r.ending is left as it was.
void find_governing_answer(const bldgpga::Summary& s, SecondaryResult& r) {
  r.passed_over = false;
  r.PGA_max_governing = s.PGA_max;
  for (const bldgpga::EventSummary& e : s.events)
    if (e.mode == formats::kSecondaryMark) {
      r.passed_over = true;
      r.ending = e;
      r.PGA_max_governing = e.PGA;
      return;
    }
}

std::string member_name(const storysum::SecondaryMember& m) {
  std::string t = m.story + " " + storysum::kind_word(m.kind) + " " + std::to_string(m.position);
  return m.title.empty() ? t : t + " (" + m.title + ")";
}

std::string secondary_summary_lines(const BuildingResult& r) {
  const SecondaryResult& s = r.secondary;
  if (!s.given()) return "";
  std::string t;
  if (s.passed_over)
    t += format(
        "  both answers   %.4f g with the secondary members passed over, %.4f g with every "
        "member governing (ends at %s)\n",
        double(r.summary.PGA_max), double(s.PGA_max_governing), ending_words(s).c_str());
  else
    t += format(
        "  both answers   %.4f g either way: no secondary member failed in shear before "
        "the calculation ended\n",
        double(r.summary.PGA_max));
  // A list can be present and mark no member, so an empty vector gets words of its own.
  t += "  secondary      " + (s.members.empty() ? std::string("none marked") : members_list(s)) +
       " (" + s.file + ")\n";
  return t;
}

// Names and fields must agree in count and order: the heading and the row loop over them
// separately, and a missing entry would shift the column that follows.
std::vector<std::string> secondary_csv_columns() {
  return {"secondary_members", "PGA_max_every_member_governing_g"};
}

std::vector<std::string> secondary_csv_fields(const BuildingResult& r) {
  const SecondaryResult& s = r.secondary;
  // A stopped building has no PGA(max) to give; the empty string keeps its column in place.
  if (!r.ok) return {members_list(s), ""};
  return {members_list(s),
          format("%.4f", double(s.given() ? s.PGA_max_governing : r.summary.PGA_max))};
}

std::string secondary_report_section(const BuildingResult& r) {
  const SecondaryResult& s = r.secondary;
  if (!s.given()) return "";
  std::string t = "<section id=\"secondary\">\n<h2>Secondary members</h2>\n";
  t += "<p>" + h(s.file) +
       " marks members whose failure does not end the evaluation: a shear failure of one is "
       "listed (mark x) and the calculation goes on.</p>\n<table>\n";
  t += row({{"Answer"}, {"PGA(max) (g)"}, {"The calculation ends"}}, true);
  const std::string ended = h(r.closing);
  t += row({{"Secondary members passed over"}, num("%.4f", r.summary.PGA_max), {ended}});
  t += row({{"Every member governing (the method's rule)"},
            num("%.4f", s.PGA_max_governing),
            {s.passed_over ? h("at the shear failure of " + ending_words(s))
                           : h("as above: no secondary member failed in shear before")}});
  t += "</table>\n<table>\n";
  t += row({{"Member"}, {"Largest shear (kN)"}, {"Story Qu (kN)"}, {"Share of Qu"}}, true);
  for (const storysum::SecondaryMember& m : s.members) {
    // Qu is found through the result file name that storysum's entry gives for the member's story.
    // It stays 0 when no floor uses that file, and both Qu cells are then left empty, which also
    // avoids dividing by zero. A peak of 1776.2 kN against a Qu of 6627.8 kN prints as 26.8 %.
    float Qu = 0;
    for (const bldgpga::FloorSummary& f : r.summary.floor_table)
      if (f.file == chain::program(chain::Id::storysum).result_of(m.story)) Qu = f.Qu;
    t += row({{h(member_name(m))},
              num("%.1f", m.peak),
              Qu > 0 ? num("%.1f", Qu) : Cell{},
              Qu > 0 ? num("%.1f %%", 100 * double(m.peak) / Qu) : Cell{}});
  }
  return t + "</table>\n</section>\n";
}

}  // namespace bldgeval
