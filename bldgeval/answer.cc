/*
 * Turns the summary of an evaluated building into the answer shown beside PGA(max). assess()
 * drives the work: it reads the floors' member curve files, matches each failure event to a
 * member, takes the roof states at PGA(max) and at the demand, then runs the checks. The checks
 * share the Answer, appending to its flags and, for the building-file slips, to the warnings. The
 * event names must be complete before a roof state is built, because its stories list their
 * failures by those names. flag_codes() gives the codes in the order in which the checks ran.
 */
#include "bldgeval/answer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "capspec/pga.h"
#include "chain/chain.h"
#include "common/stop.h"
#include "rcplot/curves.h"
#include "rcplot/measures.h"

namespace bldgeval {
namespace {

using common::format;

// Qu / W outside these bounds is not a building's strength over its weight: a mass in kg or on the
// wrong floor.
constexpr double kLeastQuOverW = 0.02, kMostQuOverW = 5.0;
// A story height outside these bounds, m: levels typed as story heights, or in cm.
constexpr double kLeastStoryHeight = 2.0, kMostStoryHeight = 8.0;
// A member below this share of its story's Qu is a minor member.
constexpr double kMinorShare = 0.10;

// The last row of the floor table is taken as the roof, so the rows must run from the lowest floor
// up. An empty table gives 0.
double roof_level(const bldgpga::Summary& s) {
  return s.floor_table.empty() ? 0 : s.floor_table.back().H;
}

// Blanks collapsed to one, none at either end.
std::string collapsed(const std::string& t) {
  std::string s;
  for (char c : t) {
    bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (blank) {
      // A blank is written only after a non-blank, so leading blanks vanish and a run leaves one:
      // "  W1 \t stair " becomes "W1 stair " here.
      if (!s.empty() && s.back() != ' ') s += ' ';
    } else {
      s += c;
    }
  }
  // At most one blank can be left at the end, so a single pop_back is enough.
  if (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The stories of roof state `r`, whose story displacements are `disp` (floor 1 first), with the
// failures listed up to roof point `last_point` (1-based).
void add_stories(const bldgpga::Summary& s, RoofState& r, const std::vector<double>& disp,
                 int last_point, const std::vector<std::string>& names) {
  // r.Q must be set before the call, since each story's shear is derived from it. The stories are
  // appended, so r.stories should come in empty.
  const std::vector<float> H = bldgpga::floor_levels(s);
  for (size_t i = 0; i < s.floor_table.size() && i < disp.size(); ++i) {
    const bldgpga::FloorSummary& f = s.floor_table[i];
    StoryState st;
    st.floor = int(i) + 1;
    st.disp = disp[i];
    double h = rcplot::story_height(H, i);
    // The height is in m and the displacement in mm: 10 mm over 3 m is 10 / 3000 = 0.00333. Two
    // floors at the same level give no height, and the drift is then 0 instead of a division by
    // zero.
    st.drift = h > 0 ? disp[i] / (h * 1000) : 0;
    // Fi is the part of the base shear that this story carries: 750 kN with Fi = 2/3 gives 500 kN.
    st.shear = float(r.Q * double(f.Fi));
    st.shear_over_Qu = f.Qu > 0 ? st.shear / f.Qu : 0;
    for (size_t k = 0; k < s.events.size(); ++k) {
      const bldgpga::EventSummary& e = s.events[k];
      // Events of later roof points have not happened yet at this state.
      if (e.floor != st.floor || e.point > last_point) continue;
      // `names` runs parallel to s.events. A shorter or empty list is allowed, and the event's own
      // text then stands in.
      const std::string& name = k < names.size() ? names[k] : e.member;
      bool seen = false;
      // Events that share a name on one floor are listed once, at the place of the first.
      for (const std::string& n : st.failed) seen = seen || n == name;
      if (!seen) st.failed.push_back(name);
    }
    r.stories.push_back(st);
  }
}

// j must be below s.walk.size(); it is not checked here. The failures of point j itself count as
// having happened.
RoofState state_of(const bldgpga::Summary& s, size_t j, const std::vector<std::string>& names) {
  const bldgpga::WalkPoint& w = s.walk[j];
  RoofState r;
  r.point = double(j) + 1;
  r.disp = w.p.disp;
  r.drift = rcplot::drift_ratio(w.p.disp, roof_level(s));
  r.Q = w.p.Q;
  r.SA = w.p.SA;
  r.SD = w.p.SD;
  r.T = w.T;
  r.damping = w.heq;
  r.PGA = w.PGA;
  std::vector<double> disp(w.story_disp.begin(), w.story_disp.end());
  add_stories(s, r, disp, int(j) + 1, names);
  return r;
}

// The roof state where the walk's PGA first reaches `demand`, linear between the walked points.
RoofState state_at_demand(const bldgpga::Summary& s, double demand,
                          const std::vector<std::string>& names) {
  // Both sides are compared as float, as assess() does for demand_reached, so that a demand equal
  // to a point's PGA is not missed through the extra digits of the double. Some walked point must
  // reach the demand: otherwise j runs past the end and walk[j] below is out of range.
  size_t j = 0;
  while (j < s.walk.size() && float(s.walk[j].PGA) < float(demand)) ++j;
  // The first point already reaches the demand and has none before it to interpolate from, so it
  // is taken whole.
  if (j == 0) return state_of(s, 0, names);
  const bldgpga::WalkPoint &a = s.walk[j - 1], &b = s.walk[j];
  // The search leaves a.PGA below b.PGA, so the divisor is above zero. PGA 0.2 and 0.3 with a
  // demand of 0.25 give t = 0.5.
  const double t = (demand - a.PGA) / (double(b.PGA) - a.PGA);
  auto at = [&](double x, double y) { return x + (y - x) * t; };
  RoofState r;
  // j is the 0-based index of b and so the 1-based number of a: between points 2 and 3, j is 2 and
  // t = 0.5 gives 2.5.
  r.point = double(j) + t;
  r.disp = at(a.p.disp, b.p.disp);
  // Computed from the interpolated displacement, which equals interpolating the drifts because the
  // roof level is the same at both points.
  r.drift = rcplot::drift_ratio(r.disp, roof_level(s));
  r.Q = at(a.p.Q, b.p.Q);
  r.SA = at(a.p.SA, b.p.SA);
  r.SD = at(a.p.SD, b.p.SD);
  r.T = at(a.T, b.T);
  r.damping = at(a.heq, b.heq);
  r.PGA = demand;
  std::vector<double> disp;
  // Story displacements are interpolated with the same t as the roof: 5 and 10 mm at t = 0.5 give
  // 7.5 mm. Shears and drifts then follow from these and r.Q in add_stories().
  for (size_t i = 0; i < a.story_disp.size() && i < b.story_disp.size(); ++i)
    disp.push_back(at(a.story_disp[i], b.story_disp[i]));
  // the failures of the points up to the one before, and of the end point when reached there
  add_stories(s, r, disp, t >= 1 ? int(j) + 1 : int(j), names);
  return r;
}

// A member of a floor's member curve files, matched to an event's text.
struct MatchedMember {
  std::string name;     // as the pages show it
  std::string kind;     // "column", "wall", "brick"
  int position = 0;     // in its file, from 1
  double strength = 0;  // largest shear of its curve times its count, kN
};

std::string in_folder(const std::string& folder, const std::string& file) {
  return folder.empty() ? file : (std::filesystem::path(folder) / file).string();
}

// Three parallel lists: one index stands for the same file in all of them. Whatever adds to one
// must add to the others.
struct FloorCurves {
  std::vector<rcplot::MemberCurves> curves;
  std::vector<const char*> kinds;
  std::vector<std::string> paths;
};

FloorCurves read_floor_curves(const std::string& folder, const FloorMembers& fm) {
  FloorCurves fc;
  struct Kind {
    bool used;
    chain::Id program;
    const char* word;
    rcplot::MemberKind kind;
  };
  // The order matters to match(), which takes the first hit: a column is preferred to a wall or
  // brick wall of the same text.
  const Kind kinds[] = {{fm.columns, chain::Id::colqd, "column", rcplot::MemberKind::column},
                        {fm.walls, chain::Id::wallqd, "wall", rcplot::MemberKind::rc_wall},
                        {fm.bricks, chain::Id::brickqd, "brick", rcplot::MemberKind::brick_wall}};
  for (const Kind& k : kinds) {
    if (!k.used) continue;
    try {
      std::string path = in_folder(folder, chain::program(k.program).result_of(fm.story_base));
      // The read comes before the other two push_backs, so a file that throws adds nothing to any
      // list and the three stay the same length.
      fc.curves.push_back(rcplot::read_member_curves(path, k.kind));
      fc.kinds.push_back(k.word);
      fc.paths.push_back(std::move(path));
    } catch (const std::exception&) {
      // a file that cannot be read names no member: the event keeps its text
    }
  }
  return fc;
}

// An RC wall's section-shape code, the last of its fields ("1:M:O-O").
std::string wall_code(const rcplot::Member& m) {
  // The code starts after the second colon: "1:M:O-O" gives "O-O". With no colon at all, npos + 1
  // wraps to 0 and the outer search finds nothing either, so the result is empty.
  size_t colon = m.fields.find(':', m.fields.find(':') + 1);
  return colon == std::string::npos ? "" : m.fields.substr(colon + 1);
}

// Puts the code behind the title, as in "W1 stair core 8/B-B' (O-O)", whereas the event text has
// it in front. A wall without a code gets no brackets.
std::string wall_name(const rcplot::Member& m, const std::string& code) {
  const std::string title = collapsed(m.title);
  return (title.empty() ? "(no name)" : title) + (code.empty() ? "" : " (" + code + ")");
}

// Compares collapsed texts, so differences in spacing do not matter. Where several members share a
// text, the first in file order wins, and its position and strength are the ones used.
std::optional<MatchedMember> match(const FloorCurves& fc, const std::string& text) {
  const std::string t = collapsed(text);
  for (size_t c = 0; c < fc.curves.size(); ++c) {
    const rcplot::MemberCurves& mc = fc.curves[c];
    for (size_t i = 0; i < mc.members.size(); ++i) {
      const rcplot::Member& m = mc.members[i];
      const std::string title = collapsed(m.title);
      std::string code = mc.kind == rcplot::MemberKind::rc_wall ? wall_code(m) : "";
      // An RC wall's event text is its section code followed by its title, so the same text is
      // built here for the comparison. Other members, and walls without a code, are compared by
      // title alone.
      bool same = code.empty() ? t == title : t == collapsed(code + " " + title);
      if (!same) continue;
      // The peak of the curve, not its last point, since a curve may fall after its peak. A curve
      // without points gives 0.
      double Qu = 0;
      for (const rcplot::Point& p : m.points) Qu = std::max(Qu, double(p.Q));
      MatchedMember mm;
      mm.name = wall_name(m, code);
      mm.kind = fc.kinds[c];
      // The position counts from 1 within this file; the minor-member advice prints it in the line
      // for the secondary list.
      mm.position = int(i) + 1;
      mm.strength = Qu * double(m.num);
      return mm;
    }
  }
  return std::nullopt;
}

// The building's list of secondary members, NAME.sec beside NAME.idx (NAME from its result file).
std::string list_file(const bldgpga::Summary& s) {
  const std::string ext(chain::program(chain::Id::bldgpga).result);
  const std::string& r = s.rpd_file;
  // The name must be longer than the extension, so that something is left of it: "school.rpd"
  // gives "school.sec". Any other name falls back to the literal placeholder "NAME.sec".
  bool named = r.size() > ext.size() && r.compare(r.size() - ext.size(), ext.size(), ext) == 0;
  return named ? r.substr(0, r.size() - ext.size()) + ".sec" : "NAME.sec";
}

std::string percent(double ratio) { return format("%.1f %%", ratio * 100); }

}  // namespace

// No names are passed, so the stories list the failures by the events' own texts. j must be a
// valid index of the walk.
RoofState state_at(const bldgpga::Summary& s, size_t j) { return state_of(s, j, {}); }

std::string closing_text(const std::string& closing) {
  const std::string typo = "Caculation";
  std::string s = closing;
  // Only a misspelling at the very start is replaced. compare() stops at the end of a shorter
  // text, so an empty closing comes back unchanged.
  if (s.compare(0, typo.size(), typo) == 0) s.replace(0, typo.size(), "Calculation");
  return s;
}

std::string shown_member(const Answer& a, int floor, const std::string& raw) {
  const std::string t = collapsed(raw);
  // The floor is checked before it is used as an index. An answer that was not assessed has no
  // wall_names, and the collapsed text is then returned.
  if (floor >= 1 && size_t(floor) <= a.wall_names.size())
    for (const auto& [text, name] : a.wall_names[size_t(floor) - 1])
      if (text == t) return name;
  return t;
}

std::string flag_codes(const Answer& a) {
  std::string s;
  for (const Flag& f : a.flags) s += (s.empty() ? "" : ";") + f.code;
  return s;
}

namespace {

// Past the peak: PGA(max) reached after the point of the largest base shear.
void check_past_peak(const bldgpga::Summary& s, size_t pga_j, Answer& a) {
  size_t q_j = 0;
  // The strict comparison keeps the first of several points with the same largest shear. The walk
  // must not be empty.
  for (size_t j = 1; j < s.walk.size(); ++j)
    if (s.walk[j].p.Q > s.walk[q_j].p.Q) q_j = j;
  // Set whether or not the flag is raised.
  a.Q_max_point = int(q_j) + 1;
  a.PGA_to_Q_max = s.walk[q_j].PGA;
  // Both conditions are needed: a later point with the same shear lies on a plateau and has lost
  // no strength. With shears 0, 490 and 480 and PGA(max) at the third point, the ratio is 480 /
  // 490 = 0.980.
  if (!(pga_j > q_j && s.walk[pga_j].p.Q < s.walk[q_j].p.Q)) return;
  const double ratio = double(s.walk[pga_j].p.Q) / s.walk[q_j].p.Q;
  a.flags.push_back(
      {kPastPeak,
       format("past the peak: PGA(max) %.4f g is reached at roof curve point %zu, after the "
              "largest base shear %.1f kN at point %zu; Q there / Q(max) = %.3f; the PGA reached "
              "up to the Q(max) point is %.4f g",
              double(s.PGA_max), pga_j + 1, double(s.walk[q_j].p.Q), q_j + 1, ratio,
              a.PGA_to_Q_max),
       "PGA(max) rests on the falling branch of the curve: unless that loss of strength is "
       "acceptable, take the PGA reached up to the Q(max) point."});
}

// Damping beyond the guideline, and the same walk with the damping held at its limit.
void check_damping(const bldgpga::Summary& s, Answer& a) {
  const capspec::DampingInput& d = s.damping;
  a.damping_limit = capspec::damping_limit(d.kappa);
  try {
    capspec::PgaWalk w(d.kappa, d.h0, capspec::DemandSpectrum(d.spectra_index, d.pairs));
    // The limit is set before the first point is fed in, so that it holds for the whole walk.
    w.hold_damping_at(float(a.damping_limit));
    // The points go in walk order, each with the one before it; the first has none and is passed
    // as its own predecessor.
    for (size_t j = 0; j < s.walk.size(); ++j)
      w.point(int(j) + 1, s.walk[j].p, s.walk[j == 0 ? 0 : j - 1].p);
    a.PGA_at_damping_limit = w.PGA_max;
  } catch (const std::exception&) {
    a.PGA_at_damping_limit = 0;  // the run's own walk went through these points: not expected
  }
  // The limit is narrowed to float to match the stored damping. As a float 0.40 is slightly above
  // the double 0.40, so without the cast a damping exactly at the limit would be flagged.
  if (!(double(s.at_PGA_max.damping) > float(a.damping_limit))) return;
  a.flags.push_back(
      {kDampingBeyondLimit,
       format("damping beyond the guideline: the equivalent damping at PGA(max), %.1f %%, exceeds "
              "the %.1f %% accepted for kappa %.2f; PGA(max) with the damping held at %.1f %%: "
              "%.4f g",
              double(s.at_PGA_max.damping) * 100, a.damping_limit * 100, double(d.kappa),
              a.damping_limit * 100, a.PGA_at_damping_limit),
       "The reduction of the demand rests on more damping than the guideline accepts for this "
       "kappa: use the PGA(max) with the damping held at the limit, or check kappa."});
}

// Governed by a minor member: the shear failure that ended the calculation.
void check_ending_member(const bldgpga::Summary& s, const std::vector<FloorMembers>& floors,
                         const std::optional<MatchedMember>& m, Answer& a) {
  // Without a matched member there is no strength to weigh, so ending_member stays empty and no
  // flag is raised.
  if (s.stop_code != 'S' || s.events.empty() || !m) return;
  const bldgpga::EventSummary& e = s.events.back();
  // A floor of 0 wraps to a huge index, which the bounds check on the next line rejects.
  const size_t i = size_t(e.floor) - 1;
  if (i >= s.floor_table.size() || !(s.floor_table[i].Qu > 0)) return;
  a.ending_member = m->name;
  a.ending_member_share = m->strength / s.floor_table[i].Qu;
  // The name and share are kept even when no flag follows. A wall of 1407.5 kN is 6.9 % of a Qu of
  // 20423.5 kN and is flagged; of 6627.8 kN it is 21.2 % and is not.
  if (a.ending_member_share >= kMinorShare) return;
  const std::string base = i < floors.size() ? floors[i].story_base : "";
  a.flags.push_back(
      {kMinorMember,
       format("governed by a minor member: the shear failure that ended the calculation is %s on "
              "floor %d, whose ultimate shear times its count, %.1f kN, is %s of the story's Qu "
              "%.1f kN",
              m->name.c_str(), e.floor, m->strength, percent(a.ending_member_share).c_str(),
              double(s.floor_table[i].Qu)),
       format("If the member is not meant to carry the story's lateral load, mark it secondary "
              "with the line \"%s %s %d\" in %s beside the building file and evaluate again; "
              "otherwise its strength governs the building.",
              base.c_str(), m->kind.c_str(), m->position, list_file(s).c_str())});
}

// Implausible weight: Qu / W far from any building's.
void check_weight(const bldgpga::Summary& s, Answer& a, std::vector<std::string>& warnings) {
  std::string found;
  const std::vector<float> m = bldgpga::floor_masses(s);
  for (size_t i = 0; i < s.floor_table.size(); ++i) {
    // The weight includes the story's own floor and those above it, so one mass typed in kg high
    // up also shows in the stories below.
    const double W = rcplot::weight_above(m, i);
    const double r = W > 0 ? s.floor_table[i].Qu / W : 0;
    // A story with no weight above it has no ratio and is passed over. Each story outside the
    // bounds gives its own warning, while the flag gathers them all in one text.
    if (!(W > 0 && (r < kLeastQuOverW || r > kMostQuOverW))) continue;
    std::string t = format("story %zu: Qu / W %.4f (Qu %.1f kN over W above %.1f kN)", i + 1, r,
                           double(s.floor_table[i].Qu), W);
    found += (found.empty() ? "" : "; ") + t;
    warnings.push_back(
        format("implausible weight: %s, outside %g to %g: masses in kg instead of "
               "t, or a mass on the wrong floor?",
               t.c_str(), kLeastQuOverW, kMostQuOverW));
  }
  if (!found.empty())
    a.flags.push_back({kImplausibleWeight, "implausible weight: " + found,
                       "Check the floor masses of the building file: they are in t (1000 kg), "
                       "each on its own floor line."});
}

// Implausible levels: story heights no building has.
void check_levels(const bldgpga::Summary& s, Answer& a, std::vector<std::string>& warnings) {
  std::string found;
  const std::vector<float> H = bldgpga::floor_levels(s);
  for (size_t i = 0; i < H.size(); ++i) {
    const double h = rcplot::story_height(H, i);
    // Heights of exactly 2 m and 8 m pass. Story heights typed as levels, such as 3.4 and 3.4,
    // leave the second story with 0 m.
    if (!(h < kLeastStoryHeight || h > kMostStoryHeight)) continue;
    std::string t = format("story %zu: story height %.3f m (level %g m)", i + 1, h, double(H[i]));
    found += (found.empty() ? "" : "; ") + t;
    warnings.push_back(
        format("implausible levels: %s, outside %g to %g m: story heights typed as "
               "levels, or levels in cm?",
               t.c_str(), kLeastStoryHeight, kMostStoryHeight));
  }
  if (!found.empty())
    a.flags.push_back({kImplausibleLevels, "implausible levels: " + found,
                       "Check the floor heights of the building file: each is the floor's level "
                       "above the base in m, not the story height."});
}

// A story with member input that lacks a member kind other such stories have.
void check_member_kinds(const std::vector<FloorMembers>& floors, Answer& a,
                        std::vector<std::string>& warnings) {
  struct KindOf {
    // A pointer to the bool in FloorMembers, so that one loop can test all three kinds.
    bool FloorMembers::*has;
    const char* words;
    // A view need not end in a null character, so it is copied to a string before it goes to a %s.
    std::string_view ext;
  };
  const KindOf kinds[] = {
      {&FloorMembers::columns, "RC columns", chain::program(chain::Id::colqd).input},
      {&FloorMembers::walls, "RC walls", chain::program(chain::Id::wallqd).input},
      {&FloorMembers::bricks, "brick walls", chain::program(chain::Id::brickqd).input}};
  // Floors without any member input are left out of the comparison: they have no member files in
  // which a kind could be lacking.
  auto with_input = [](const FloorMembers& f) { return f.columns || f.walls || f.bricks; };
  std::string found;
  for (const KindOf& k : kinds) {
    std::vector<std::string> with, without;
    for (const FloorMembers& f : floors) {
      if (!with_input(f)) continue;
      std::vector<std::string>& list = f.*k.has ? with : without;
      // Several floors may use the same story, which is then named once.
      if (std::find(list.begin(), list.end(), f.story_base) == list.end())
        list.push_back(f.story_base);
    }
    // When no story has this kind, the building simply does without it and nothing is missing.
    if (with.empty()) continue;
    std::string having;
    const chain::Program& sum = chain::program(chain::Id::storysum);
    for (const std::string& b : with) having += (having.empty() ? "" : ", ") + sum.result_of(b);
    // With walls in S1 and S3 but not in S2, this gives "S2.sum has no RC walls (no S2.wal) while
    // S1.sum, S3.sum have".
    for (const std::string& b : without) {
      std::string t =
          format("%s has no %s (no %s%s) while %s %s", sum.result_of(b).c_str(), k.words, b.c_str(),
                 std::string(k.ext).c_str(), having.c_str(), with.size() == 1 ? "has" : "have");
      found += (found.empty() ? "" : "; ") + t;
      warnings.push_back("a story without a member kind: " + t);
    }
  }
  if (!found.empty())
    a.flags.push_back({kMissingMemberKind, "a story without a member kind: " + found,
                       "A member file left out of the story's folder or misnamed drops that "
                       "story's members: check that every story's member files are there."});
}

}  // namespace

Answer assess(const bldgpga::Summary& s, const std::string& folder,
              const std::vector<FloorMembers>& floors, double demand, Settings settings,
              std::vector<std::string>& warnings, MemberFilesRead* read) {
  Answer a;
  a.assessed = true;
  a.settings = std::move(settings);
  const size_t N = s.floor_table.size();

  // Every event's member as the pages name it, matched in the floor's member curve files.
  std::vector<FloorCurves> curves(N);
  // One entry per floor, left empty where no wall is read, so that shown_member() can index by
  // floor.
  a.wall_names.resize(N);
  for (size_t i = 0; i < N && i < floors.size(); ++i) {
    curves[i] = read_floor_curves(folder, floors[i]);
    for (const rcplot::MemberCurves& mc : curves[i].curves)
      if (mc.kind == rcplot::MemberKind::rc_wall)
        for (const rcplot::Member& m : mc.members) {
          std::string code = wall_code(m);
          // The first text is built as in match(), so an event's collapsed text finds it; the
          // second is the name shown.
          a.wall_names[i].push_back({collapsed(code + " " + m.title), wall_name(m, code)});
        }
  }
  std::vector<std::optional<MatchedMember>> matched;
  // `matched` and a.event_names get one entry per event, matched or not, because add_stories()
  // looks names up by the event's index.
  for (const bldgpga::EventSummary& e : s.events) {
    std::optional<MatchedMember> m;
    if (e.floor >= 1 && size_t(e.floor) <= N) m = match(curves[size_t(e.floor) - 1], e.member);
    matched.push_back(m);
    a.event_names.push_back(m ? m->name : collapsed(e.member));
  }

  if (!s.walk.empty()) {
    // The summary's point is 1-based. A point below 1 falls back to the first walked point, and
    // one past the end to the last.
    size_t pga_j = s.at_PGA_max.point >= 1 ? size_t(s.at_PGA_max.point) - 1 : 0;
    if (pga_j >= s.walk.size()) pga_j = s.walk.size() - 1;
    a.at_PGA_max = state_of(s, pga_j, a.event_names);
    a.story_disp_used.assign(N, 0);
    // The largest over the whole walk, not the last point's value, so a story that moves back
    // later still shows how far its curve was followed.
    for (const bldgpga::WalkPoint& w : s.walk)
      for (size_t i = 0; i < N && i < w.story_disp.size(); ++i)
        a.story_disp_used[i] = std::max(a.story_disp_used[i], double(w.story_disp[i]));
    double most = 0;
    // The strict comparison gives a tie to the lowest floor. If no drift is above 0, weakest_story
    // stays 0.
    for (const StoryState& st : a.at_PGA_max.stories)
      if (st.drift > most) {
        most = st.drift;
        a.weakest_story = st.floor;
      }
    check_past_peak(s, pga_j, a);
    check_damping(s, a);
    if (demand > 0) {
      a.demand_given = true;
      // Compared in float like the search in state_at_demand(), so the two agree on a demand equal
      // to PGA(max).
      a.demand_reached = !(float(s.PGA_max) < float(demand));
      if (a.demand_reached) a.at_demand = state_at_demand(s, demand, a.event_names);
    }
  }
  // The last match belongs to s.events.back(), the event that check_ending_member() looks at.
  check_ending_member(s, floors, matched.empty() ? std::nullopt : matched.back(), a);
  check_weight(s, a, warnings);
  check_levels(s, a, warnings);
  check_member_kinds(floors, a, warnings);
  // This must stay the last use of `curves`, since the curves are moved out. Floors that share a
  // story read the same file, and only the first copy of each path is handed over.
  if (read != nullptr)
    for (FloorCurves& fc : curves)
      for (size_t c = 0; c < fc.curves.size(); ++c)
        if (std::none_of(read->begin(), read->end(),
                         [&](const MemberFileRead& r) { return r.path == fc.paths[c]; }))
          read->push_back({fc.paths[c], std::move(fc.curves[c])});
  return a;
}

}  // namespace bldgeval
