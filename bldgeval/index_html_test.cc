/*
 * Checks the order of the index and the HTML of its page, using entries made by hand, so no
 * building is evaluated. The page tests search the finished text for exact fragments, so a change
 * to the markup of a cell, a number format or the wording of the tally shows up here.
 */
#include "bldgeval/index_html.h"

#include <gtest/gtest.h>

namespace bldgeval {
namespace {

// A stopped entry gets no floors, no report and a stop message as its closing text, so one helper
// serves both kinds of row.
IndexEntry entry(const char* name, bool ok, float PGA) {
  IndexEntry e;
  e.building = name;
  e.ok = ok;
  e.floors = ok ? 3 : 0;
  e.control_floor = ok ? 1 : 0;
  e.PGA_max = PGA;
  e.closing = ok ? "Caculation terminated by Shear Failure." : "colqd stopped on S1.col: ...";
  e.report = ok ? std::string("blocks/") + name + ".html" : "";
  return e;
}

// A building's cell in the index.
std::string building(const std::string& name) {
  // Matching the whole cell keeps a search for "annex1" from hitting the link "blocks/annex1.html"
  // instead.
  return "<td><span class=\"path\">" + name + "</span></td>";
}

// The weakest building first; equal PGA(max) in the order given; stopped ones last.
TEST(Index, RanksByPGAmaxLowestFirstAndStoppedBuildingsLast) {
  std::vector<IndexEntry> e = {entry("annex1", true, 0.9530f), entry("gone", false, 0),
                               entry("school", true, 0.3604f), entry("annex2", true, 1.0023f),
                               entry("twin", true, 0.9530f)};
  // 0.3604 is at index 2; the two at 0.9530 follow as 0 and 4, in the order given; then 1.0023 at
  // 3, and the stopped one at 1, although its PGA(max) of 0 is the lowest number.
  EXPECT_EQ(ranking(e), (std::vector<size_t>{2, 0, 4, 3, 1}));
}

TEST(Index, FlagsTheBuildingsBelowTheDemandInWordsAndLinksEachReport) {
  std::vector<IndexEntry> e = {entry("annex1", true, 0.9530f), entry("school", true, 0.3604f),
                               entry("annex2", true, 1.0023f), entry("gone", false, 0)};
  std::string page = index_page(e, 0.5, "");
  size_t school = page.find(building("school")), annex1 = page.find(building("annex1")),
         annex2 = page.find(building("annex2")), gone = page.find(building("gone"));
  ASSERT_NE(school, std::string::npos);
  EXPECT_LT(school, annex1);
  EXPECT_LT(annex1, annex2);
  EXPECT_LT(annex2, gone);
  // 0.3604 / 0.5 = 0.721: below; 0.9530 / 0.5 = 1.906 and 1.0023 / 0.5 = 2.005 meet it
  EXPECT_NE(page.find("<td class=\"n\">0.3604</td><td class=\"n\">0.721</td><td><span "
                      "class=\"below\">below demand</span></td>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<td class=\"n\">1.906</td><td>meets the demand</td>"), std::string::npos);
  size_t below = 0;
  // The closing </td> in the pattern leaves out the introduction, which has the same marked words
  // followed by a full stop.
  for (size_t at = page.find("below demand</span></td>"); at != std::string::npos;
       at = page.find("below demand</span></td>", at + 1))
    ++below;
  EXPECT_EQ(below, 1u);  // only one building below
  EXPECT_NE(page.find("<a class=\"path\" href=\"blocks/school.html\">blocks/school.html</a>"),
            std::string::npos);
  EXPECT_NE(page.find("3 evaluated, 1 stopped, 1 below demand"), std::string::npos);
  EXPECT_EQ(index_page(e, 0, "").find("demand"), std::string::npos);  // no design PGA given
}

TEST(Index, LinksAreRelativeToTheIndexAndEncoded) {
  std::vector<IndexEntry> e = {entry("b #1?", true, 0.5f)};
  // The report lies in "blocks" and so does the index, so the folder drops out of the link.
  std::string page = index_page(e, 0, "blocks");
  EXPECT_NE(page.find("<a class=\"path\" href=\"b%20%231%3F.html\">b #1?.html</a>"),
            std::string::npos)
      << page;
}

}  // namespace
}  // namespace bldgeval
