// The answer beside PGA(max): the flags with their figures, the stories at a roof point and at the
// design PGA, the warnings the flags give, --strict, and the input files' digests. Every number
// checked is worked by hand in the comment above it.
#include "bldgeval/answer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "bldgeval/assessment.h"
#include "bldgeval/evaluate.h"
#include "bldgeval/index_html.h"
#include "bldgeval/summary.h"
#include "common/stop.h"
#include "testing/support/support.h"

namespace fs = std::filesystem;

namespace bldgeval {
namespace {

using test_support::read_file;
using test_support::replace_in_file;
using test_support::write_file;

std::string story_file(std::initializer_list<std::pair<double, double>> points) {
  std::string s =
      std::to_string(points.size()) + ":                   Fail Mode    Failed Member\n";
  for (auto [d, q] : points) s += common::format(" %8.3f  %10.3f       -        -----\n", d, q);
  return s;
}

BuildingResult evaluated(const fs::path& dir, const std::string& name, double demand = 0,
                         bool strict = false) {
  Options o;
  o.plots = false;
  o.demand = demand;
  o.strict = strict;
  return evaluate((dir / name).string(), o);
}

fs::path example_copy(const std::string& name) {
  fs::path dir = test_support::fresh_folder("bldgeval_answer_" + name);
  for (const fs::directory_entry& e : fs::directory_iterator(RCQD_EXAMPLE))
    if (e.path().extension() != ".md") fs::copy_file(e.path(), dir / e.path().filename());
  return dir;
}

bool has_flag(const Answer& a, const std::string& code) {
  for (const Flag& f : a.flags)
    if (f.code == code) return true;
  return false;
}

const Flag& flag(const Answer& a, const std::string& code) {
  for (const Flag& f : a.flags)
    if (f.code == code) return f;
  static const Flag none;
  ADD_FAILURE() << "no flag " << code;
  return none;
}

// One floor of 100 t at level 3 m (phi = 1, alfa = 1, PF = 1), kappa 1.0, 5 % damping, spectrum
// shape 2; the curve (0, 0) (10, 490) (30, 480) falls after its peak.
//   Point 2: SA = 490 / 100 / 9.8 = 0.5 g, SD 10 mm: T = 0.283847 s on the plateau, C = 2.5;
//     no hysteresis yet (ED = 8 x 2.5 - 4 x 0.5 x 10 = 0), heq = 5 %, CD = 1: PGA 0.2 g.
//   Point 3: SA = 480 / 980 = 0.489796 g, SD 30 mm: T = 6.2831852 sqrt(0.03 / 4.8) = 0.496729 s,
//     C = 1.5 / T^(2/3) = 2.391542; A0 = 2.5 + 20 (0.5 + 0.489796) / 2 = 12.397959; api stays 0.5
//     at dpi 10, Es0 = 2.5, ED = 8 A0 - 20 = 79.183673, z0 = ED / (4 pi Es0) = 2.520495;
//     kappa_e = 0.53 + 0.33 x 0.24 / 0.33 = 0.77 (z0 above 0.45), heq = 0.77 z0 + 0.05 = 1.990781;
//     CD = 1.5 / (40 heq + 1) + 0.5 = 0.518603: PGA = 0.489796 / 2.391542 / 0.518603 = 0.394913 g.
//   PGA(max) 0.3949 g at point 3, past the Q(max) of point 2: Q there / Q(max) = 480 / 490 =
//   0.980, the PGA up to the Q(max) point 0.2000 g. The damping, 199.1 %, is far beyond the 40 % of
//   kappa 1.0; held at 40 %: CD = 1.5 / 17 + 0.5 = 0.588235, PGA = 0.489796 / 2.391542 / 0.588235
//   = 0.348166 g.
TEST(Flags, PastThePeakAndDampingBeyondTheLimitWithBothFigures) {
  fs::path dir = test_support::fresh_folder("bldgeval_answer_dip");
  write_file(dir / "S1.sum", story_file({{0, 0}, {10, 490}, {30, 480}}));
  write_file(dir / "dip.idx", "1\n S1.sum 100 3\n 1.0 5 2\n");
  BuildingResult r = evaluated(dir, "dip");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_NEAR(r.summary.PGA_max, 0.394913, 2e-6);
  const Answer& a = r.answer;
  EXPECT_EQ(a.Q_max_point, 2);
  EXPECT_NEAR(a.PGA_to_Q_max, 0.2, 1e-6);
  EXPECT_DOUBLE_EQ(a.damping_limit, 0.40);
  EXPECT_NEAR(a.PGA_at_damping_limit, 0.348166, 2e-6);
  EXPECT_EQ(flag_codes(a), "past-peak;damping-beyond-limit");
  EXPECT_NE(flag(a, kPastPeak)
                .text.find("Q there / Q(max) = 0.980; the PGA reached up to the "
                           "Q(max) point is 0.2000 g"),
            std::string::npos)
      << flag(a, kPastPeak).text;
  EXPECT_NE(flag(a, kDampingBeyondLimit)
                .text.find("199.1 %, exceeds the 40.0 % accepted for kappa 1.00; PGA(max) with "
                           "the damping held at 40.0 %: 0.3482 g"),
            std::string::npos)
      << flag(a, kDampingBeyondLimit).text;
  // seen first: in the summary, the table and the report beside the answer
  EXPECT_NE(summary_text(r).find("  flag           past the peak"), std::string::npos);
  EXPECT_NE(csv_row(r).find(",past-peak;damping-beyond-limit,0.3482,40.0,0.2000,"),
            std::string::npos)
      << csv_row(r);
  std::string page = read_file(dir / "dip.html");
  size_t answer = page.find("class=\"answer\""), flags = page.find("<ul class=\"flags\">"),
         facts = page.find("PGA(max) reached at");
  EXPECT_LT(answer, flags);
  EXPECT_LT(flags, facts);
}

// The curve rises to its last point: no flag; the damping there stays below the limit.
TEST(Flags, NoneForACurveThatRisesToItsEnd) {
  fs::path dir = test_support::fresh_folder("bldgeval_answer_rise");
  write_file(dir / "S1.sum", story_file({{0, 0}, {10, 490}, {12, 500}}));
  write_file(dir / "rise.idx", "1\n S1.sum 100 3\n 0.67 5 2\n");
  BuildingResult r = evaluated(dir, "rise");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.answer.flags.empty()) << flag_codes(r.answer);
  EXPECT_EQ(r.warnings, 0);
  EXPECT_NE(read_file(dir / "rise.html").find("No flag"), std::string::npos);
}

// Two floors of 100 t at levels 3 m and 6 m (Fi = 1 and 2/3), story 1 (0, 0) (5, 600) (15, 900),
// story 2 (0, 0) (4, 400) (12, 500): floor 2 controls (QB 750 kN against 900 kN). At roof point 3
// the base shear is 500 x 1.5 = 750 kN:
//   story 1: 5 + 10 x (750 - 600) / 300 = 10 mm, drift 10 / 3000 = 0.3333 % (1/300), shear
//     750 x 1 = 750 kN, 750 / 900 = 0.8333 of its Qu;
//   story 2: 12 mm (its own point), drift 12 / 3000 = 0.4 % (1/250), shear 750 x 2/3 = 500 kN,
//     500 / 500 = 1 of its Qu;
//   roof 22 mm over 6 m: 0.3667 %.
// Half-way in PGA between points 2 (roof 9 mm: stories 5 and 4 mm) and 3, the performance point is
// half-way in everything: roof 15.5 mm, stories 7.5 and 8 mm, base shear 675 kN.
TEST(Stories, DisplacementsDriftsAndShearsAtARoofPointAndAtTheDesignPGA) {
  fs::path dir = test_support::fresh_folder("bldgeval_answer_two");
  write_file(dir / "S1.sum", story_file({{0, 0}, {5, 600}, {15, 900}}));
  write_file(dir / "S2.sum", story_file({{0, 0}, {4, 400}, {12, 500}}));
  write_file(dir / "two.idx", "2\n S1.sum 100 3\n S2.sum 100 6\n 1.0 5 2\n");
  BuildingResult r = evaluated(dir, "two");
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_EQ(r.summary.walk.size(), 3u);
  RoofState p = state_at(r.summary, 2);
  EXPECT_NEAR(p.disp, 22, 1e-4);
  EXPECT_NEAR(p.drift, 22.0 / 6000, 1e-8);
  ASSERT_EQ(p.stories.size(), 2u);
  struct Expected {
    double disp, drift, shear, share;
  } expected[] = {{10, 10.0 / 3000, 750, 750.0 / 900}, {12, 12.0 / 3000, 500, 1.0}};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(p.stories[i].floor, int(i) + 1);
    EXPECT_NEAR(p.stories[i].disp, expected[i].disp, 1e-4) << "story " << i + 1;
    EXPECT_NEAR(p.stories[i].drift, expected[i].drift, 1e-7) << "story " << i + 1;
    EXPECT_NEAR(p.stories[i].shear, expected[i].shear, 1e-3) << "story " << i + 1;
    EXPECT_NEAR(p.stories[i].shear_over_Qu, expected[i].share, 1e-6) << "story " << i + 1;
  }
  EXPECT_EQ(drift_text(p.stories[0].drift), "0.3333 % (1/300)");
  // the story curves were followed to 10 mm and 12 mm
  EXPECT_NEAR(r.answer.story_disp_used.at(0), 10, 1e-4);
  EXPECT_NEAR(r.answer.story_disp_used.at(1), 12, 1e-4);

  const double PGA2 = r.summary.walk[1].PGA, PGA3 = r.summary.walk[2].PGA;
  ASSERT_LT(PGA2, PGA3);
  BuildingResult d = evaluated(dir, "two", (PGA2 + PGA3) / 2);
  ASSERT_TRUE(d.answer.demand_reached);
  const RoofState& q = d.answer.at_demand;
  EXPECT_NEAR(q.point, 2.5, 1e-4);
  EXPECT_NEAR(q.disp, 15.5, 1e-3);
  EXPECT_NEAR(q.Q, 675, 1e-2);
  ASSERT_EQ(q.stories.size(), 2u);
  EXPECT_NEAR(q.stories[0].disp, 7.5, 1e-3);
  EXPECT_NEAR(q.stories[1].disp, 8, 1e-3);
  EXPECT_NEAR(q.SD, (r.summary.walk[1].p.SD + r.summary.walk[2].p.SD) / 2, 1e-4);
  std::string page = read_file(dir / "two.html");
  EXPECT_NE(page.find("At the design PGA: the performance point"), std::string::npos);
  EXPECT_NE(summary_text(d).find("  at demand      roof displacement 15.500 mm"), std::string::npos)
      << summary_text(d);

  // a demand above PGA(max): said so, no performance point
  BuildingResult high = evaluated(dir, "two", PGA3 * 2);
  EXPECT_FALSE(high.answer.demand_reached);
  EXPECT_NE(read_file(dir / "two.html").find("is below the design PGA"), std::string::npos);
}

// The example with four times the columns in every story (C1 7 -> 28, C2 6 -> 24, C3 9 -> 36):
// the calculation still ends at the shear failure of W1 on floor 1, whose curve in S1.win peaks at
// 1407.535 kN (count 1), while S1.sum now peaks at 20423.479 kN: 1407.535 / 20423.479 = 6.9 %.
TEST(Flags, AMinorMemberGoverningIsNamedWithTheLineThatMarksItSecondary) {
  fs::path dir = example_copy("minor");
  for (const char* f : {"S1.col", "S2.col", "S3.col"}) {
    replace_in_file(dir / f, "\n7:M:R  C1 exterior", "\n28:M:R  C1 exterior");
    replace_in_file(dir / f, "\n6:M:T  C2 corridor", "\n24:M:T  C2 corridor");
    replace_in_file(dir / f, "\n9:M:R  C3 corridor", "\n36:M:R  C3 corridor");
  }
  BuildingResult r = evaluated(dir, "school");
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_TRUE(has_flag(r.answer, kMinorMember)) << flag_codes(r.answer);
  const Flag& f = flag(r.answer, kMinorMember);
  EXPECT_NE(f.text.find("W1 stair core 8/B-B' (O-O) on floor 1, whose ultimate shear times its "
                        "count, 1407.5 kN, is 6.9 % of the story's Qu 20423.5 kN"),
            std::string::npos)
      << f.text;
  EXPECT_NE(f.advice.find("\"S1 wall 1\" in school.sec"), std::string::npos) << f.advice;

  // the line as the flag gives it marks W1: the calculation goes past its failure
  write_file(dir / "school.sec", "S1 wall 1\n");
  BuildingResult marked = evaluated(dir, "school");
  ASSERT_TRUE(marked.ok) << marked.message;
  ASSERT_EQ(marked.answer.settings.secondary.size(), 1u);
  EXPECT_NE(marked.answer.ending_member, "W1 stair core 8/B-B' (O-O)");
  EXPECT_GT(marked.summary.events.size(), r.summary.events.size());

  // the example as it is: W1 carries 1407.535 / 6627.768 = 21.2 % of story 1
  BuildingResult plain = evaluated(example_copy("not_minor"), "school");
  EXPECT_FALSE(has_flag(plain.answer, kMinorMember));
  EXPECT_NEAR(plain.answer.ending_member_share, 1407.535 / 6627.768, 1e-6);
}

// Slips in the building file that the numbers alone do not show; each is a flag and a warning.
TEST(Flags, MassesInKgLevelsInCmAndAMissingMemberFileAreFlaggedAndWarned) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    const char* file;
    const char* code;
    const char* warning;
  };
  // W above story 3 in kg: 370000 t x 9.8 = 3626000 kN; story 1 in cm: level 340, a story of
  // 340 m; the example's S2.wal taken away while S1.wal and S3.wal are there
  const Case cases[] = {
      {"masses in kg", " S3.sum  370.0", " S3.sum  370000.0", "school.idx", kImplausibleWeight,
       "bldgeval: warning: implausible weight: story 3: Qu / W 0.0015 (Qu 5524.2 kN over W above "
       "3626000.0 kN)"},
      {"levels in cm", "390.0  3.4\n S2.sum  390.0  6.8\n S3.sum  370.0  10.2",
       "390.0  340\n S2.sum  390.0  680\n S3.sum  370.0  1020", "school.idx", kImplausibleLevels,
       "bldgeval: warning: implausible levels: story 1: story height 340.000 m (level 340 m)"},
      {"a missing S2.wal", nullptr, nullptr, "S2.wal", kMissingMemberKind,
       "bldgeval: warning: a story without a member kind: S2.sum has no RC walls (no S2.wal) while "
       "S1.sum, S3.sum have"},
  };
  for (const Case& c : cases) {
    fs::path dir = example_copy("slip");
    if (c.from != nullptr)
      replace_in_file(dir / c.file, c.from, c.to);
    else
      fs::remove(dir / c.file);
    BuildingResult r = evaluated(dir, "school");
    ASSERT_TRUE(r.ok) << c.what << ": " << r.message;
    EXPECT_TRUE(has_flag(r.answer, c.code)) << c.what << ": " << flag_codes(r.answer);
    EXPECT_NE(r.warning_lines.find(c.warning), std::string::npos) << c.what << ":\n"
                                                                  << r.warning_lines;
    ASSERT_FALSE(r.warning_groups.empty());
    EXPECT_EQ(r.warning_groups.back().program, "bldgeval");
    EXPECT_NE(
        read_file(dir / "school.html")
            .find(c.code == kImplausibleWeight ? "implausible weight: story 1" : "Warnings</h2>"),
        std::string::npos)
        << c.what;
  }
}

// --strict: the first warning stops the building as the step that gave it; without it the same
// building is evaluated with its warnings.
TEST(Strict, AWarningStopsTheBuildingAndRemovesItsResults) {
  fs::path dir = example_copy("strict");
  replace_in_file(dir / "school.idx", " S1.sum  390.0", " S1.sum  390000.0");
  BuildingResult r = evaluated(dir, "school", 0, true);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failed_step.program, "bldgpga");
  EXPECT_EQ(r.message,
            "warning treated as an error: school.idx:2: floor 1: the floor mass 390000 t is above "
            "the plausible floor mass of 20000 t (kg typed for t?)");
  EXPECT_FALSE(fs::exists(dir / "school.rpd"));
  EXPECT_FALSE(fs::exists(dir / "school.html"));

  BuildingResult lenient = evaluated(dir, "school");
  EXPECT_TRUE(lenient.ok);
  EXPECT_GT(lenient.warnings, 0);

  // a warning of bldgeval's own (a missing S2.wal) stops it as well, on the building file
  fs::path missing = example_copy("strict_missing");
  fs::remove(missing / "S2.wal");
  BuildingResult m = evaluated(missing, "school", 0, true);
  EXPECT_FALSE(m.ok);
  EXPECT_EQ(m.failed_step.program, "bldgeval");
  EXPECT_TRUE(
      m.message.starts_with("warning treated as an error: a story without a member kind: "
                            "S2.sum has no RC walls"))
      << m.message;
}

// The digest of "abc" is the standard's first example; the report and the table list every input.
TEST(Settings, InputFilesWithSizeAndSha256AndWhatDecidedTheResult) {
  fs::path dir = test_support::fresh_folder("bldgeval_answer_digest");
  write_file(dir / "abc", "abc");
  InputFile f = input_file((dir / "abc").string(), "abc");
  EXPECT_EQ(f.size, 3);
  EXPECT_EQ(f.sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

  fs::path ex = example_copy("settings");
  write_file(ex / "school.sec", "# none yet\n");
  Options o;
  o.plots = false;
  o.biaxial = 'Y';
  BuildingResult r = evaluate((ex / "school").string(), o);
  ASSERT_TRUE(r.ok) << r.message;
  const Settings& s = r.answer.settings;
  EXPECT_FLOAT_EQ(s.kappa, 0.67f);
  EXPECT_FLOAT_EQ(s.damping_percent, 5.0f);
  EXPECT_EQ(s.spectra_index, 1);
  EXPECT_EQ(s.biaxial, 'Y');
  std::vector<std::string> names;
  for (const InputFile& in : s.inputs) names.push_back(in.name);
  EXPECT_EQ(names, (std::vector<std::string>{"school.idx", "S1.col", "S1.wal", "S1.bwl", "S2.col",
                                             "S2.wal", "S2.bwl", "S3.col", "S3.wal", "S3.bwl",
                                             "school.sec"}));
  EXPECT_EQ(s.inputs.back().size, 11);
  std::string page = read_file(ex / "school.html");
  EXPECT_NE(page.find("What decided the result"), std::string::npos);
  EXPECT_NE(page.find(s.inputs.front().sha256), std::string::npos);
  EXPECT_NE(page.find("Y (yes)"), std::string::npos);
  EXPECT_NE(csv_row(r).find("school.idx:" + std::to_string(s.inputs.front().size) + ":" +
                            s.inputs.front().sha256),
            std::string::npos);
}

// A supplied demand spectrum (index 0) is listed pair by pair among what decided the result.
TEST(Settings, ASuppliedSpectrumTableIsListed) {
  fs::path dir = test_support::fresh_folder("bldgeval_answer_table");
  write_file(dir / "S1.sum", story_file({{0, 0}, {10, 490}, {12, 500}}));
  write_file(dir / "t.idx", "1\n S1.sum 100 3\n 0.67 5 0\n 3\n 0.0 1.0\n 0.5 2.5\n 4.0 1.0\n");
  BuildingResult r = evaluated(dir, "t");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.answer.settings.spectra_index, 0);
  ASSERT_EQ(r.answer.settings.table.size(), 3u);
  EXPECT_NE(read_file(dir / "t.html")
                .find("index 0, the table of the building file (0.000 s: 1.000; 0.500 s: 2.500; "
                      "4.000 s: 1.000)"),
            std::string::npos);
}

TEST(Names, ClosingSpeltRightAndBuildingsByFolder) {
  EXPECT_EQ(closing_text("Caculation terminated by Shear Failure."),
            "Calculation terminated by Shear Failure.");
  struct Case {
    const char *building, *shown;
  } cases[] = {{"b04/b04", "b04"},
               {"schools/b12/b12", "schools/b12"},
               {"annex/annex1", "annex/annex1"},
               {"school", "school"},
               {"./school", "./school"}};
  for (const Case& c : cases) EXPECT_EQ(index_name(c.building), c.shown) << c.building;
}

}  // namespace
}  // namespace bldgeval
