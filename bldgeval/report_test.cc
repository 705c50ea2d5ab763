// The example building evaluated with its report: the values the report adds, checked against
// arithmetic on the example's own files, and the page's handling of names from the input files.
#include "bldgeval/report.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "bldgeval/evaluate.h"
#include "bldgeval/summary.h"
#include "testing/support/support.h"

namespace fs = std::filesystem;

namespace bldgeval {
namespace {

using test_support::read_file;
using test_support::replace_in_file;

// A copy of the example building in a fresh folder; `kinds` are the member-file extensions copied.
fs::path example_copy(const std::string& name, std::vector<std::string> kinds) {
  fs::path dir = test_support::fresh_folder("bldgeval_report_" + name);
  kinds.push_back(".idx");
  for (const fs::directory_entry& e : fs::directory_iterator(RCQD_EXAMPLE))
    for (const std::string& k : kinds)
      if (e.path().extension() == k) fs::copy_file(e.path(), dir / e.path().filename());
  return dir;
}

BuildingResult evaluated(const fs::path& dir, double demand = 0) {
  Options o;
  o.plots = false;
  o.demand = demand;
  return evaluate((dir / "school").string(), o);
}

// school.idx: floors of 390, 390 and 370 t at levels 3.4, 6.8 and 10.2 m.
TEST(ExampleReport, DriftRatioAndQuOverWAsTheExampleFilesGiveThem) {
  fs::path dir = example_copy("values", {".col", ".wal", ".bwl"});
  BuildingResult r = evaluated(dir, 0.5);
  ASSERT_TRUE(r.ok) << r.message;
  const bldgpga::Summary& s = r.summary;
  // school.rpd: the PGA first reaches 0.3604 g in the row at 10.823 mm (row 125, SD 8.355 mm,
  // SA 0.5785 g, damping 23.9023 %); the next row, 9.019 mm after W1 fails, holds it.
  EXPECT_EQ(s.at_PGA_max.point, 125);
  EXPECT_NEAR(s.at_PGA_max.disp, 10.823, 0.0005);
  // T = 6.2831852 sqrt(SD / 1000 / (9.8 SA)) = 6.2831852 sqrt(0.008355 / 5.66930) = 0.24121 s
  EXPECT_NEAR(s.at_PGA_max.T, 0.24121, 0.0001);
  EXPECT_NEAR(s.at_PGA_max.damping, 0.239023, 0.0000005);
  // drift ratio = 10.823 mm / (10.2 m x 1000) = 0.0010611 = 0.1061 %, 1/942.4
  std::string text = summary_text(r);
  EXPECT_NE(text.find("  at PGA(max)    roof displacement 10.823 mm, drift ratio 0.1061 % (1/942), "
                      "T 0.2412 s, damping 23.9023 %\n"),
            std::string::npos)
      << text;
  // Qu from the story curves (S1.sum, S2.sum, S3.sum peaks), W = masses at and above x 9.8:
  //   story 1: 6627.768 / ((390 + 390 + 370) x 9.8 = 11270.0) = 0.588
  //   story 2: 6522.632 / ((390 + 370) x 9.8 = 7448.0) = 0.876
  //   story 3: 5524.190 / (370 x 9.8 = 3626.0) = 1.523
  EXPECT_NE(text.find("  Qu / W         0.588 smallest, story 1"), std::string::npos) << text;
  std::string page = read_file(dir / "school.html");
  for (
      const char* row :
      {"<td class=\"n\">1</td><td>S1.sum</td><td class=\"n\">390.000</td><td class=\"n\">3.400</td>"
       "<td class=\"n\">3.400</td><td class=\"n\">6627.768</td><td class=\"n\">11270.0</td>"
       "<td class=\"n\">0.588</td>",
       "<td class=\"n\">2</td><td>S2.sum</td><td class=\"n\">390.000</td><td class=\"n\">6.800</td>"
       "<td class=\"n\">3.400</td><td class=\"n\">6522.632</td><td class=\"n\">7448.0</td>"
       "<td class=\"n\">0.876</td>",
       "<td class=\"n\">3</td><td>S3.sum</td><td class=\"n\">370.000</td><td "
       "class=\"n\">10.200</td>"
       "<td class=\"n\">3.400</td><td class=\"n\">5524.190</td><td class=\"n\">3626.0</td>"
       "<td class=\"n\">1.523</td>"})
    EXPECT_NE(page.find(row), std::string::npos) << row;
  EXPECT_NE(page.find("<td>Drift ratio</td><td>0.1061 % (1/942)</td>"), std::string::npos);
  // a design PGA of 0.5 g: 0.3604 / 0.5 = 0.721
  EXPECT_NE(
      text.find("  demand         0.5000 g design PGA: capacity / demand 0.721, below demand"),
      std::string::npos);
  EXPECT_NE(page.find("design PGA 0.5000 g: capacity / demand = 0.721, <span class=\"below\">below "
                      "demand</span>"),
            std::string::npos);
  EXPECT_EQ(r.report_file, (dir / "school.html").string());
}

// Without walls and brick walls the example's columns carry the building to 142 mm; the period
// there is not the largest on the curve.
TEST(ExampleReport, PeriodIsThatOfThePointReachingPGAmaxNotTheLargest) {
  fs::path dir = example_copy("columns", {".col"});
  BuildingResult r = evaluated(dir);
  ASSERT_TRUE(r.ok) << r.message;
  // school.rpd: PGA first reaches 0.6797 g at 142.176 mm (SD 109.750 mm, SA 0.5749 g):
  //   T = 6.2831852 sqrt(0.10975 / (9.8 x 0.5749)) = 6.2831852 x 0.139570 = 0.87695 s,
  // while T(max) is 0.954 s (the point at 115.935 mm after C2's flexural failure).
  EXPECT_NEAR(r.summary.at_PGA_max.T, 0.87695, 0.0001);
  EXPECT_NEAR(r.summary.T_max, 0.954, 0.0005);
  EXPECT_NE(summary_text(r).find("T 0.8769 s"), std::string::npos) << summary_text(r);
  EXPECT_NE(csv_row(r).find(",142.176,1.3939,0.8769,"), std::string::npos) << csv_row(r);
  std::string page = read_file(dir / "school.html");
  EXPECT_NE(page.find("<td>Period T</td><td>0.8769 s</td>"), std::string::npos);
  EXPECT_NE(page.find("T(max) 0.954 s (the largest period on the curve)"), std::string::npos);
}

// The example's calculation ends at W1's shear failure, the first failure of S1.sum, at its story
// displacement of 6.250 mm: story 1's plot is drawn up to there, the rest faint, and the table
// beside it numbers every failure of S1.sum as the plot does (the first at 6.250 mm, 4466.966 kN).
TEST(ExampleReport, StoryPlotsAsFarAsTheRoofCurveWentWithTheirFailuresInATable) {
  fs::path dir = example_copy("stories", {".col", ".wal", ".bwl"});
  BuildingResult r = evaluated(dir);
  ASSERT_TRUE(r.ok) << r.message;
  std::string page = read_file(dir / "school.html");
  EXPECT_NE(page.find("beyond 6.250 mm (faint): not reached by the roof curve"), std::string::npos);
  size_t table = page.find("<caption>Failures of S1.sum, numbered as on the curve</caption>");
  ASSERT_NE(table, std::string::npos);
  EXPECT_EQ(page.find("<tr><td class=\"n\">1</td><td class=\"n\">6.250</td><td "
                      "class=\"n\">4466.966</td><td>W1 stair core 8/B-B&#39; (O-O)</td>",
                      table),
            page.find("<tr>", page.find("</tr>", table)))
      << page.substr(table, 600);
  EXPECT_NE(page.find("<caption>Failures of S3.sum", table), std::string::npos);
}

// Member names travel from the input files into the page: markup in them is shown as text.
TEST(ExampleReport, MarkupInMemberNamesIsTextAndThePageRunsNothing) {
  fs::path dir = example_copy("names", {".col", ".wal", ".bwl"});
  replace_in_file(dir / "S1.bwl", "B2 gable wall 1/A-B", "<img src=x onerror=alert(1)>");
  replace_in_file(dir / "S1.col", "C2a end B-1", "<script>alert(1)</script> \"C2a\" & 'end'");
  replace_in_file(dir / "S1.wal", "W1 stair core",
                  "W1 \xe6\xa5\xbc\xe6\xa2\xaf stair core");  // 楼梯
  BuildingResult r = evaluated(dir);
  ASSERT_TRUE(r.ok) << r.message;
  std::string page = read_file(dir / "school.html");
  EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt; &quot;C2a&quot; &amp; &#39;end&#39;"),
            std::string::npos);
  EXPECT_NE(page.find("floor 1: W1 \xe6\xa5\xbc\xe6\xa2\xaf stair core 8/B-B&#39; (O-O)"),
            std::string::npos);
  for (const char* tag : {"<img", "<script", "<iframe", "<object", "<link", "<a ", "src=\""})
    EXPECT_EQ(page.find(tag), std::string::npos) << tag;
  for (size_t at = page.find("url("); at != std::string::npos; at = page.find("url(", at + 1))
    EXPECT_EQ(page.compare(at, 5, "url(#"), 0) << page.substr(at, 40);  // the page's own clip paths
  EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                      "style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'\">"),
            std::string::npos);
}

// A member title written in the files' encoding is shown in UTF-8 in the members' table when the
// run is told that encoding, and with each byte that is not UTF-8 shown as '?' when it is not.
TEST(ExampleReport, MemberTitlesInTheGivenEncodingShownInUtf8) {
  struct Case {
    const char* encoding;
    const char* shown;
  };
  // 0x8a4b 0x9269 is "階段" (stair) in Shift_JIS
  for (const Case& c :
       {Case{"SHIFT_JIS", "C2a \xe9\x9a\x8e\xe6\xae\xb5 B-1"}, Case{"", "C2a ?K?i B-1"}}) {
    SCOPED_TRACE(c.encoding);
    fs::path dir = example_copy(std::string("encoding") + c.encoding, {".col", ".wal", ".bwl"});
    replace_in_file(dir / "S1.col", "C2a end B-1", "C2a \x8a\x4b\x92\x69 B-1");
    Options o;
    o.plots = false;
    o.encoding = c.encoding;
    BuildingResult r = evaluate((dir / "school").string(), o);
    ASSERT_TRUE(r.ok) << r.message;
    const std::string page = read_file(dir / "school.html");
    const size_t members = page.find("<section id=\"members\">");
    ASSERT_NE(members, std::string::npos);
    EXPECT_NE(page.find(std::string("<td>") + c.shown + "</td>", members), std::string::npos);
  }
}

TEST(ReportFiles, OnePageBesideTheResult) {
  EXPECT_EQ(report_files("school"), std::vector<std::string>{"school.html"});
}

}  // namespace
}  // namespace bldgeval
