// A building with secondary members: the evaluation goes past their shear failures to the next
// governing one, and gives the answer with every member governing beside it.
#include "bldgeval/secondary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "bldgeval/evaluate.h"
#include "bldgeval/summary.h"
#include "bldgeval/test_helpers.h"
#include "testing/support/support.h"

namespace fs = std::filesystem;

namespace bldgeval {
namespace {

using test_helpers::copy_example;
using test_helpers::quiet;

using test_support::fresh_folder;
using test_support::read_file;
using test_support::write_file;

// The stair core, RC walls W1 and W2 of every story.
const char* kStairCore =
    "# the stair core does not govern\nS1 wall all\nS2 wall 1-2\nS3 wall all\n";

// A plain row of the result file as printed: roof displacement, base shear, SD, SA, T, C,
// damping (%), CD, PGA; and the mark of an event row (or '-').
struct Row {
  double disp, Q, SD, SA, T, C, damping, CD, PGA;
  char mark;
  std::string member;
};

std::vector<Row> rows_of(const std::string& rpd) {
  std::vector<Row> rows;
  std::istringstream in(rpd);
  std::string line;
  while (std::getline(in, line)) {
    Row r;
    char mark = 0;
    int end = 0;
    if (std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf %c %n", &r.disp, &r.Q, &r.SD,
                    &r.SA, &r.T, &r.C, &r.damping, &r.CD, &r.PGA, &mark, &end) < 10)
      continue;
    r.mark = mark;
    r.member = line.substr(size_t(end));
    rows.push_back(r);
  }
  return rows;
}

// The PGA(max) of the rows up to and including row `last` (plain rows only), worked out from their
// spectral displacements and accelerations alone, as the capacity-spectrum method walks them:
//   T   = 2 pi sqrt(SD / 1000 / (9.8 SA))                      (0 at the first point)
//   C   = built-in spectrum 1: 1.0 to 0.03 s, 12.5 T + 0.625 to 0.15 s, 2.5 to 0.333 s,
//         1.2 / T^(2/3) to 1.315 s, 1.0 beyond
//   A0  = area under the SA-SD curve so far (trapezoids); api, dpi = the largest SA so far and its
//         SD; Es0 = api dpi / 2, ED = 8 A0 - 4 api dpi, z0 = ED / (4 pi Es0)
//   kappa_e for kappa 0.67: 0.67 to z0 = 0.25, 0.845 - 0.7 z0 to 0.45, 0.53 beyond
//   heq = kappa_e z0 + 0.05 (5 % initial damping), never below an earlier point's
//   CD  = 1.5 / (40 heq + 1) + 0.5 above 0.15 s (1 to 0.03 s, linear between)
//   PGA = SA / (C CD), never below an earlier point's.
// The rows print SD to 0.001 mm and SA to 0.0001 g, so this agrees with the program to a few units
// of the fourth decimal of PGA.
double walked_PGA_max(const std::vector<Row>& rows, size_t last) {
  const double pi = 3.14159265358979;
  double A0 = 0, api = 0, dpi = 0, heq_max = 0, PGA_max = 0;
  const Row* before = nullptr;
  for (size_t j = 0; j <= last; ++j) {
    const Row& p = rows[j];
    if (before != nullptr && p.mark != '-' && p.disp == before->disp && p.SA == before->SA)
      continue;  // an event row repeats its point's plain row
    const double T = before == nullptr ? 0 : 2 * pi * std::sqrt(p.SD / 1000 / (9.8 * p.SA));
    const double C = T <= 0.03    ? 1.0
                     : T <= 0.15  ? 12.5 * T + 0.625
                     : T <= 0.333 ? 2.5
                     : T <= 1.315 ? 1.2 / std::pow(T, 2.0 / 3)
                                  : 1.0;
    if (before != nullptr) A0 += (p.SD - before->SD) * (p.SA + before->SA) / 2;
    if (p.SA >= api) {
      api = p.SA;
      dpi = p.SD;
    }
    const double z0 = before == nullptr ? 0 : (8 * A0 - 4 * api * dpi) / (4 * pi * api * dpi / 2);
    const double kappa_e = z0 <= 0.25 ? 0.67 : z0 <= 0.45 ? 0.845 - 0.7 * z0 : 0.53;
    heq_max = std::max(heq_max, kappa_e * z0 + 0.05);
    const double full = 1.5 / (40 * heq_max + 1) + 0.5;
    const double CD = T <= 0.03 ? 1 : T <= 0.15 ? (T - 0.03) * (full - 1) / 0.12 + 1 : full;
    PGA_max = std::max(PGA_max, p.SA / C / CD);
    before = &p;
  }
  return PGA_max;
}

// The school with its stair core secondary. Without the list the calculation ends at the shear
// failure of W1 in the first story (roof displacement 9.019 mm, PGA(max) 0.3604 g). With it, that
// failure and the later ones of the stair walls are listed with mark x, and the calculation goes on
// to the next governing failure: the brick partitions B1 of the first story, at 62.074 mm.
TEST(SecondaryMembers, SchoolGoesPastItsStairCoreToTheNextGoverningFailure) {
  const fs::path plain = fresh_folder("secondary_plain"), marked = fresh_folder("secondary_marked");
  copy_example(plain);
  copy_example(marked);
  write_file(marked / "school.sec", kStairCore);
  const BuildingResult p = evaluate(plain.string() + "/school", quiet());
  Options with_report = quiet();
  with_report.report = true;
  const BuildingResult r = evaluate(marked.string() + "/school", with_report);
  ASSERT_TRUE(p.ok) << p.message;
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_FALSE(p.secondary.given());
  EXPECT_EQ(r.warnings, 0) << r.warning_lines << "each wall carries 19 to 22 % of its story's Qu";

  // the marked members, by story, with the titles of their member files
  ASSERT_EQ(r.secondary.members.size(), 6u);
  EXPECT_EQ(member_name(r.secondary.members[0]), "S1 wall 1 (O-O   W1 stair core 8/B-B')");
  EXPECT_EQ(member_name(r.secondary.members[5]), "S3 wall 2 (O-O   W2 stair core 9/B-B' (end))");

  // the result file: the same rows as without the list up to W1's failure, whose row carries x
  // instead of s; then the calculation goes on
  const std::string plain_rpd = read_file(plain / "school.rpd"),
                    rpd = read_file(marked / "school.rpd");
  const std::string w1_s = "       s         O-O   W1 stair core 8/B-B'\n";
  const size_t at = plain_rpd.find(w1_s);
  ASSERT_NE(at, std::string::npos);
  std::string expected_part = plain_rpd.substr(0, at + w1_s.size());
  expected_part[at + 7] = 'x';
  EXPECT_EQ(rpd.substr(0, expected_part.size()), expected_part);
  EXPECT_GT(rpd.size(), plain_rpd.size());

  const std::vector<Row> rows = rows_of(rpd);
  std::vector<size_t> events;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].mark != '-') events.push_back(i);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(rows[events[0]].mark, 'x');
  EXPECT_EQ(rows[events[0]].member, "O-O   W1 stair core 8/B-B'");
  EXPECT_EQ(rows[events[1]].mark, 'x');
  EXPECT_EQ(rows[events[1]].member, "O-O   W2 stair core 9/B-B' (end)");
  EXPECT_EQ(rows[events[2]].mark, 's');
  EXPECT_EQ(rows[events[2]].member, "B1 partition 3/A-B, 5/A-B, 7/A-B");
  EXPECT_EQ(events[2], rows.size() - 1) << "the table ends at the governing failure";
  EXPECT_DOUBLE_EQ(rows[events[2]].disp, 62.074);
  EXPECT_EQ(r.summary.stop_code, 'S');

  // PGA(max), worked out from the rows' SD and SA up to the governing failure (1165 rows): the
  // walk gives 0.71263 g, the program 0.71271 g (the rows print SD and SA rounded, so the walk's
  // damping comes out at 102.37 % where the program's is 102.52 %). At the row that reaches it
  // (65.546 mm: SD 50.597 mm, SA 0.6869 g, damping 102.5215 %) by hand:
  // T = 2 pi sqrt(0.050597 / (9.8 x 0.6869)) = 0.5447 s, C = 1.2 / 0.5447^(2/3) = 1.799,
  // CD = 1.5 / (40 x 1.025215 + 1) + 0.5 = 0.5357, PGA = 0.6869 / (1.799 x 0.5357) = 0.7127.
  EXPECT_NEAR(walked_PGA_max(rows, events[2]), r.summary.PGA_max, 2e-4);
  EXPECT_NEAR(1.5 / (40 * 1.025215 + 1) + 0.5, 0.5357, 1e-4);
  EXPECT_NEAR(0.6869 / (1.799 * (1.5 / (40 * 1.025215 + 1) + 0.5)), 0.7127, 1e-4);
  EXPECT_NEAR(r.summary.PGA_max, 0.7127, 5e-5) << "to the four decimals printed";
  // and up to W1's failure the same walk gives the answer without the list (0.36042 g)
  EXPECT_NEAR(walked_PGA_max(rows, events[0]), p.summary.PGA_max, 2e-4);

  // both answers: the one with every member governing is exactly the evaluation without the list
  ASSERT_TRUE(r.secondary.passed_over);
  EXPECT_EQ(r.secondary.PGA_max_governing, p.summary.PGA_max);
  EXPECT_EQ(r.secondary.ending.floor, 1);
  EXPECT_EQ(r.secondary.ending.member, p.summary.first_event);
  EXPECT_EQ(r.secondary.ending.disp, p.summary.first_event_disp);

  const std::string summary = summary_text(r);
  EXPECT_NE(summary.find("  PGA(max)       0.7127 g\n"), std::string::npos) << summary;
  EXPECT_NE(summary.find("  both answers   0.7127 g with the secondary members passed over, "
                         "0.3604 g with every member governing (ends at floor 1, O-O   W1 stair "
                         "core 8/B-B', at roof displacement 9.019 mm)\n"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("  secondary      S1 wall 1 (O-O   W1 stair core 8/B-B'); S1 wall 2"),
            std::string::npos);
  EXPECT_EQ(summary_text(p).find("both answers"), std::string::npos) << "nothing without a list";
  const std::string row = csv_row(r);
  // (the last field, the columns with biaxial bending, is empty here)
  EXPECT_EQ(row.substr(row.size() - 9), ",0.3604,\n") << row;
  EXPECT_NE(row.find(",S1 wall 1 (O-O   W1 stair core 8/B-B'); S1 wall 2 ("), std::string::npos);
  const std::string plain_row = csv_row(p);
  EXPECT_EQ(plain_row.substr(plain_row.size() - 10), ",,0.3604,\n") << "no members, the one answer";

  const std::string page = read_file(marked / "school.html");
  EXPECT_NE(page.find("<h2>Secondary members</h2>"), std::string::npos);
  EXPECT_NE(page.find("<td>Every member governing (the method's rule)</td><td "
                      "class=\"n\">0.3604</td>"),
            std::string::npos);
  EXPECT_NE(page.find("shear failure of a secondary member, passed over (x)"), std::string::npos)
      << "the failure sequence names them";
}

// Entries that do not fit the building stop it, naming the list's file, line and field.
TEST(SecondaryMembers, EntriesThatDoNotFitTheBuildingStopIt) {
  const fs::path dir = fresh_folder("secondary_entries");
  copy_example(dir);
  ASSERT_TRUE(evaluate(dir.string() + "/school", quiet()).ok);
  // S3 read as it stands: its member input taken away; S2 without brick walls
  for (const char* f : {"S3.col", "S3.wal", "S3.bwl"}) fs::remove(dir / f);
  fs::rename(dir / "S2.bwl", dir / "S2.bwl.away");
  struct Case {
    const char* list;
    const char* stop;  // stop_line of the result
  } cases[] = {
      {"S1 wal 1\n", "school.sec:1: kind: expected column, wall or brick, found 'wal'"},
      {"S1 wall 1\nS9 wall 1\n",
       "school.sec:2: story: the building has no story S9 (its story curves: S1.sum, S2.sum, "
       "S3.sum)"},
      {"S3 wall 1\n",
       "school.sec:1: story: story S3 has no member input beside school.idx: its story curve is "
       "used as it stands"},
      {"S2 brick 1\n", "school.sec:1: kind: story S2 has no brick walls (no S2.bwl)"},
      {"S1 wall 3\n",
       "storysum stopped on S1.sum: school.sec:1: members: '3' names no member of the story: S1 "
       "has 2 RC walls"},
      {"S1 column all\nS1 wall all\nS1 brick all\n",
       "storysum stopped on S1.sum: Error! school.sec marks every member of story S1 secondary: at "
       "least one member must govern the building's calculation."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    write_file(dir / "school.sec", c.list);
    const BuildingResult r = evaluate(dir.string() + "/school", quiet());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(stop_line(r), c.stop);
  }
}

// A column line of 7 exterior columns carries 1776.2 kN of the first story's Qu of 6627.8 kN: 27 %.
TEST(SecondaryMembers, ALargeSecondaryMemberIsWarnedAndComputedAsMarked) {
  const fs::path dir = fresh_folder("secondary_large");
  copy_example(dir);
  write_file(dir / "school.sec", "S1 column 1\nS1 wall 2\n");
  const BuildingResult r = evaluate(dir.string() + "/school", quiet());
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.warnings, 1);
  EXPECT_EQ(r.warning_lines,
            "storysum: warning: S1.cin: member 1 (C1 exterior A-2~A-8) is marked secondary in "
            "school.sec but carries up to 1776.2 kN, 27 % of the story's Qu of 6627.8 kN: a "
            "member that large is rarely secondary\n");
  EXPECT_EQ(r.secondary.members.size(), 2u);
}

}  // namespace
}  // namespace bldgeval
