/*
 * Checks the readers and label helpers of rcplot/curves.h against expected values and stop
 * messages. Input comes either from sample files under RCPLOT_TESTDATA or from short texts that a
 * test writes to a scratch folder, so each test builds its own input and none depends on another
 * having run. The reading tests look at single fields of the returned records, the malformed-file
 * table compares whole messages, and the last test feeds byte strings straight to label_text.
 * ASSERT is used on sizes before elements are indexed, EXPECT for the values themselves.
 */
#include "rcplot/curves.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "common/reader.h"
#include "common/stop.h"
#include "formats/story_file.h"
#include "testing/support/support.h"

namespace rcplot {
namespace {

// RCPLOT_TESTDATA is a macro that the build must define as a string; it is joined to the name with
// a slash.
std::string sample(const char* name) { return std::string(RCPLOT_TESTDATA) + "/" + name; }

// Writes `text` to a file of that name in a scratch folder and returns its path.
std::string scratch_file(const std::string& name, const std::string& text) {
  std::string path = (test_support::process_folder() / name).string();
  test_support::write_file(path, text);
  return path;
}

TEST(MemberCurves, ColumnFileGivesEveryMemberWithItsPointsModeAndPosition) {
  MemberCurves c = read_member_curves(sample("S1.cin"), MemberKind::column);
  ASSERT_EQ(c.members.size(), 3u);
  // The middle one of three members is checked in full, so a reader that lost its place after the
  // first member would show it here.
  const Member& m = c.members[1];
  EXPECT_EQ(m.num, 2);
  EXPECT_EQ(m.fields, "2:M:R");
  EXPECT_EQ(m.title, "C2 interior");
  ASSERT_EQ(m.points.size(), 5u);
  EXPECT_EQ(m.points[0].D, 0.0f);
  // Exact comparison with a float literal works because the printed text and the literal round to
  // the same float. A reader that went through other arithmetic could miss by the last bit.
  EXPECT_EQ(m.points[4].D, 33.35f);
  EXPECT_EQ(m.points[4].Q, 88.72f);
  EXPECT_EQ(m.Failmode, 'm');
  EXPECT_EQ(m.Fail_position, 'M');
  EXPECT_EQ(c.members[2].fields, "1:F:T");
}

TEST(MemberCurves, WallFileKeepsTheShapeCodeAndTheBrickFileFailsInShear) {
  MemberCurves w = read_member_curves(sample("S1.win"), MemberKind::rc_wall);
  ASSERT_EQ(w.members.size(), 2u);
  EXPECT_EQ(w.members[0].fields, "1:M:O-O");
  EXPECT_EQ(w.members[0].title, "W1 north");
  EXPECT_EQ(w.members[1].Failmode, 's');
  EXPECT_EQ(w.members[1].points[2].D, w.members[1].points[3].D);  // shear-only: no yield point

  MemberCurves b = read_member_curves(sample("S1.bin"), MemberKind::brick_wall);
  ASSERT_EQ(b.members.size(), 2u);
  EXPECT_EQ(b.members[1].fields, "3:O:1");
  EXPECT_EQ(b.members[1].num, 3);
  // A brick wall's curve has one point fewer than the five of columns and RC walls, the origin
  // included in both.
  EXPECT_EQ(b.members[1].points.size(), 4u);
  // Member starts out with Failmode 's', so this holds whether the reader sets the mode or leaves
  // the default.
  EXPECT_EQ(b.members[1].Failmode, 's');
}

TEST(MemberCurves, HeaderWithCountZeroHasNoMembers) {
  // The header letter is lower case here and must be accepted like the capital one. A count of 0
  // is a valid, empty file, whereas -1 stops the reader (count.bin below).
  EXPECT_TRUE(read_member_curves(scratch_file("empty.bin", "b 0:\n\n"), MemberKind::brick_wall)
                  .members.empty());
}

TEST(StoryCurve, FailuresOfOneStepShareTheirPointAndBrickWallLinesSkipTheirEmptyLine) {
  StoryCurve s = read_story_for_plot(sample("S1.sum"));
  EXPECT_EQ(s.count, 821);
  // The origin and 821 steps: one point per step, however many members fail in it.
  EXPECT_EQ(s.points.size(), 822u);
  // Seven failures are listed although the curve has exactly one point per step: an event refers
  // to a point by index and adds none of its own when it shares a step.
  ASSERT_EQ(s.events.size(), 7u);
  EXPECT_EQ(s.events[0].mode, 's');
  EXPECT_EQ(s.events[0].member, "W2 stair");
  EXPECT_EQ(s.events[1].member, "B2 infill B");
  EXPECT_EQ(s.events[2].member, "B1 infill A");
  EXPECT_EQ(s.events[6].member, "C3 with wall strip");
  EXPECT_EQ(s.points[s.events[6].point].Q, 0.0f);  // the closing zero-shear line
  EXPECT_EQ(s.points[s.events[1].point].D, 9.05f);
}

// The building program keeps the point lines it read for the plots and the report: the curve made
// of them is the curve read from the file.
TEST(StoryCurve, LinesKeptByTheBuildingProgramGiveTheCurveOfTheFile) {
  // Reads the file through the formats reader alone, which leaves the raw lines and the count;
  // story_curve_of then has to do the rest of what read_story_for_plot does.
  common::TextReader in(sample("S1.sum"));
  std::vector<formats::StoryLine> lines;
  int count = 0;
  formats::read_story_curve(in, &lines, &count);
  // The name serves messages only, so the bare file name will do where the other call needs the
  // full path.
  StoryCurve kept = story_curve_of("S1.sum", count, lines),
             read = read_story_for_plot(sample("S1.sum"));
  EXPECT_EQ(kept.count, read.count);
  // Has to be an ASSERT: the loop indexes both curves by the length of one, and would run past the
  // end of a shorter one.
  ASSERT_EQ(kept.points.size(), read.points.size());
  for (size_t i = 0; i < read.points.size(); ++i) {
    EXPECT_EQ(kept.points[i].D, read.points[i].D) << i;
    EXPECT_EQ(kept.points[i].Q, read.points[i].Q) << i;
  }
  ASSERT_EQ(kept.events.size(), read.events.size());
  for (size_t k = 0; k < read.events.size(); ++k) {
    EXPECT_EQ(kept.events[k].point, read.events[k].point);
    EXPECT_EQ(kept.events[k].mode, read.events[k].mode);
    EXPECT_EQ(kept.events[k].member, read.events[k].member);
  }
}

TEST(StoryCurve, TwoMembersFailingInOneStepAreTwoEventsAtOnePoint) {
  StoryCurve s =
      read_story_for_plot(scratch_file("two.sum",
                                       "3:                   Fail Mode    Failed Member\n"
                                       "    0.000       0.000       -        -----\n"
                                       "    0.050      10.000       -        -----\n"
                                       "    0.100      12.000       s          C1\n"
                                       "    0.100      12.000       f          C2\n"
                                       "    0.150       0.000       s         B1\n\n"));
  // Five lines make four points: the two lines at 0.100 mm merge into point 2, which carries the
  // events of C1 and C2, and the closing line of B1 becomes point 3. The count line's 3 leaves out
  // the origin.
  ASSERT_EQ(s.points.size(), 4u);
  ASSERT_EQ(s.events.size(), 3u);
  EXPECT_EQ(s.events[0].point, 2u);
  EXPECT_EQ(s.events[1].point, 2u);
  EXPECT_EQ(s.events[1].mode, 'f');
  EXPECT_EQ(s.events[2].point, 3u);
}

// Titles saved as Shift_JIS read as their characters when their encoding is named, in member
// curves and in story curves alike; without it the bytes that are not UTF-8 show as '?'.
TEST(Encoding, TitlesOfANamedEncodingReadAsUtf8) {
  // Kept as raw bytes, so the test does not depend on the encoding in which this source is saved.
  const std::string column = "\x92\x8c";  // U+67F1 in Shift_JIS
  const std::string cin = "C 1:\n\n1:s:R  C1 " + column +
                          "\n   0.000       0.000\n   1.000     100.000\n   2.000     150.000\n"
                          "   5.000     200.000\n   8.000      50.000\nFailmode: s   Fail "
                          "position: E\n\n";
  const std::string cin_path = scratch_file("sjis.cin", cin);
  // U+67F1 is the three bytes e6 9f b1 in UTF-8. Using at(0) makes a missing member throw instead
  // of reading past the vector's end.
  EXPECT_EQ(read_member_curves(cin_path, MemberKind::column, "SHIFT_JIS").members.at(0).title,
            "C1 \xe6\x9f\xb1");
  // Neither 0x92 nor 0x8c can begin a UTF-8 character, so each byte gives a '?' of its own: two
  // marks for one character.
  EXPECT_EQ(read_member_curves(cin_path, MemberKind::column).members.at(0).title, "C1 ??");
  const std::string sum = scratch_file("sjis.sum",
                                       "2:                   Fail Mode    Failed Member\n"
                                       "    0.000       0.000       -        -----\n"
                                       "    0.050       0.000       s         C1 " +
                                           column + "\n");
  EXPECT_EQ(read_story_for_plot(sum, "SHIFT_JIS").events.at(0).member, "C1 \xe6\x9f\xb1");
}

TEST(ResultFile, RowsEventsMaximaAndClosingMessage) {
  ResultFile r = read_result(sample("B1.rpd"));
  // The count is 31 but only 21 plain rows are read, so code that walks the rows must go by
  // rows.size() and not by count.
  EXPECT_EQ(r.count, 31);
  EXPECT_TRUE(r.with_events);
  ASSERT_EQ(r.rows.size(), 21u);
  ASSERT_EQ(r.events.size(), 5u);
  EXPECT_EQ(r.events[0].point, 8u);
  EXPECT_EQ(r.events[0].member, "C3 with wall strip");
  // Two failures at row 13 remain two events with the same index, as in a story curve.
  EXPECT_EQ(r.events[1].point, 13u);
  EXPECT_EQ(r.events[2].point, 13u);
  EXPECT_EQ(r.events[4].mode, 's');
  EXPECT_EQ(r.events[4].member, "W2 stair");
  EXPECT_EQ(r.rows[20].PGA, 0.6349f);
  EXPECT_EQ(r.rows[20].damping, 35.5374f);
  EXPECT_EQ(r.PGA_max, 0.6349f);
  EXPECT_EQ(r.T_max, 0.374f);
  // The message is kept with the file's own spelling; closing_line corrects the word when it is
  // wanted for a title.
  EXPECT_EQ(r.closing, "Caculation terminated by Shear Failure.");
}

TEST(ResultFile, RowsWithoutMarkColumnsAndNoClosingMessage) {
  // This text has neither mark nor member columns, and it ends right after the maxima, without a
  // newline or a closing message. Both must be read as a complete file.
  ResultFile r = read_result(scratch_file(
      "curve.rpd",
      "2:\n disp.(mm)  Base Shear(kN)    SD(mm)    SA(g)   T(sec)    C(g)   damping(%)   CD     "
      "PGA(g)\n"
      "    0.000      0.000          0.000   0.0000   0.0000    1.000    5.0000     1.000   "
      "0.0000\n"
      "    5.000    800.000          4.000   0.3000   0.2300    2.500    9.0000     0.800   "
      "0.1500\n"
      "====================\n     Q(max)   SA(max)   PGA(max)   T(max)   damping(max)\n"
      "   800.0000   0.3000     0.1500    0.230      9.0000"));
  // with_events is true by default, so false shows that the reader recognised the layout.
  EXPECT_FALSE(r.with_events);
  EXPECT_EQ(r.rows.size(), 2u);
  EXPECT_TRUE(r.events.empty());
  EXPECT_EQ(r.PGA_max, 0.15f);
  EXPECT_EQ(r.closing, "");
}

TEST(BuildingFile, FloorsDampingAndSpectrumOfBothLayouts) {
  BuildingInput b = read_building_input(sample("B1.idx"), true);
  ASSERT_EQ(b.floors.size(), 3u);
  // Floors are stored from the lowest up, so index 2 is the top floor of the three.
  EXPECT_EQ(b.floors[2].file, "S3.sum");
  EXPECT_EQ(b.floors[2].m, 95.0f);
  EXPECT_EQ(b.floors[2].H, 9.6f);
  const DemandInput& d = b.demand;
  EXPECT_EQ(d.kappa, 1.0f);
  // h0 is a ratio, unlike the damping of the result file, which is in percent.
  EXPECT_EQ(d.h0, 0.05f);
  EXPECT_EQ(d.spectra_index, 1);
  EXPECT_TRUE(d.pairs.empty());

  // curvepga's layout: mass and shape value a floor, the pushover curve after the spectrum
  BuildingInput p = read_building_input(
      scratch_file(
          "table.idx",
          "2\n 50.0 1.0\n 40.0 2.0\n0.67 5 0\n3\n0.0 1.0\n0.5 2.5\n3.0 1.0\n--\n2:\n0 0\n5 800\n"),
      false);
  // The two floor lines hold numbers only. Read with story_files true, the first value of each
  // would be taken for a file name.
  ASSERT_EQ(p.floors.size(), 2u);
  EXPECT_EQ(p.floors[1].file, "");
  EXPECT_EQ(p.floors[1].m, 40.0f);
  EXPECT_EQ(p.floors[1].H, 2.0f);
  const DemandInput& t = p.demand;
  EXPECT_EQ(t.spectra_index, 0);
  // The 3 after the damping line is the number of pairs. Reading must end there, so that the
  // pushover points after the "--" line do not join the spectrum.
  ASSERT_EQ(t.pairs.size(), 3u);
  EXPECT_EQ(t.pairs[1].T, 0.5f);
  EXPECT_EQ(t.pairs[2].C, 1.0f);
}

// A malformed file stops with the message of its writer's reader, which names the file, the line
// and what was expected; a number that cannot be drawn (inf, nan) stops too. {dir} stands for the
// scratch folder.
TEST(MalformedFiles, MessageNamesFileLineAndWhatWasExpected) {
  // Each message must contain {dir} once: the loop below replaces the first one, and
  // std::string::replace throws if find returns npos.
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  };
  const char* const rpd_heading =
      "1:\n disp.(mm)  Base Shear(kN)    SD(mm)    SA(g)   T(sec)    C(g)   damping(%)   CD     "
      "PGA(g)\n"
      "    0.000      0.000          0.000   0.0000   0.0000    1.000    5.0000     1.000   0.0000 "
      "      -        -----\n";
  const std::string closing =
      std::string(rpd_heading) +
      "====================\n     Q(max)   SA(max)   PGA(max)   T(max)   damping(max)\n"
      "     0.0000   0.0000     0.0000    0.000      5.0000\n"
      " Calculation stopped by the user.\n";
  const Case cases[] = {
      {"kind.cin", "W 1:\n\n", "Member Type ERROR!! <{dir}kind.cin>"},
      {"count.bin", "B -1:\n\n",
       "{dir}count.bin:1: header: expected a member count of 0 or more, found -1"},
      {"shear.cin", "C 1:\n\n1:S:R  C1\n   0.000       0.000\n   0.812      4,265\n",
       "{dir}shear.cin:5: member 1: the shear of point 1: '4,265' is not a number"},
      {"short.cin",
       "C 2:\n\n1:S:R  C1\n   0.000       0.000\n   1.000      10.000\n   2.000      20.000\n"
       "   3.000      25.000\n   4.000      12.000\nFailmode: s   Fail position: E\n\n",
       "{dir}short.cin:11: member 2: expected num (a number) after the shear of point 4 on line 8, "
       "found end of file"},
      {"mode.win",
       "W 1:R\n\n1:M:---  W1\n   0.000       0.000\n   1.000      10.000\n   2.000      20.000\n"
       "   3.000      25.000\n   4.000      12.000\n\n",
       "{dir}mode.win:10: member 1: expected the mode line 'Failmode: ' after the shear of point 4 "
       "on line 8, found end of file"},
      // named at the line where the value stands
      {"nan.win",
       "W 1:R\n\n1:M:---  W1\n   0.000       0.000\n   1.000      10.000\n   2.000         nan\n"
       "   3.000      25.000\n   4.000      12.000\nFailmode: f\n\n",
       "{dir}nan.win:6: member 1: the shear of point 2: 'nan' is not a finite number"},
      {"text.sum", "2:\n    0.000       0.000       -        -----\n    abc\n",
       "{dir}text.sum:3: point 2: expected the displacement (a number) after the shear on line 2, "
       "found 'abc'"},
      {"nan.sum", "1:\n    0.000       nan       -        -----\n",
       "{dir}nan.sum:2: point 1: the shear: 'nan' is not a finite number"},
      {"noend.rpd", rpd_heading,
       "{dir}noend.rpd:4: row 2: expected a result row or the '====================' line, found "
       "end of file"},
      {"heading.rpd", "1:\nsomething else\n",
       "{dir}heading.rpd:2: heading: expected the column heading ( disp.(mm)  Base Shear(kN) ...), "
       "found another line"},
      {"closing.rpd", closing.c_str(),
       "{dir}closing.rpd:7: maxima: expected a closing message ( Caculation terminated ...), found "
       "another line"},
      {"mass.idx", "2\nS1.sum 120 3.2\nS2.sum heavy 6.4\n1.0 5 1\n",
       "{dir}mass.idx:3: floor 2: expected the floor mass (a number), found 'heavy'"},
      {"level.idx", "1\nS1.sum 120 inf\n1.0 5 1\n",
       "{dir}level.idx:2: floor 1: the floor height: 'inf' is not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = scratch_file(c.name, c.text);
    // Cutting the file name off the path leaves the folder with its trailing separator, which is
    // why the messages have {dir} directly before the name.
    std::string folder = path.substr(0, path.size() - std::string(c.name).size());
    std::string message = c.message;
    message.replace(message.find("{dir}"), 5, folder);
    try {
      // The last four characters choose the reader, so a new case needs a three-letter extension
      // from the list below; with another, no reader runs and the case fails with "no stop".
      std::string ext = path.substr(path.size() - 4);
      if (ext == ".cin") read_member_curves(path, MemberKind::column);
      if (ext == ".win") read_member_curves(path, MemberKind::rc_wall);
      if (ext == ".bin") read_member_curves(path, MemberKind::brick_wall);
      if (ext == ".sum") read_story_for_plot(path);
      if (ext == ".rpd") read_result(path);
      if (ext == ".idx") read_building_input(path, true);
      ADD_FAILURE() << "no stop";
    } catch (const common::Stop& e) {
      // The text of a Stop begins with a newline, which the table leaves out. Only common::Stop is
      // caught, so an exception of another type fails the whole test.
      EXPECT_EQ(std::string(e.what()), "\n" + message);
    }
  }
}

TEST(LabelText, TrimsBlanksAndReplacesControlCharactersAndBrokenUtf8) {
  EXPECT_EQ(label_text("  C1 exterior\r\n"), "C1 exterior");
  // The literal is split because a hex escape takes in every hex digit after it: "\x01c" would be
  // one character, not 0x01 followed by c.
  EXPECT_EQ(label_text("a\tb\x01"
                       "c"),
            "a b c");
  EXPECT_EQ(label_text("W\xc3\xa4nde \xe6\x9f\xb1"),
            "W\xc3\xa4nde \xe6\x9f\xb1");         // valid UTF-8 kept
  EXPECT_EQ(label_text("\xa4\xa4 C1"), "?? C1");  // a legacy double-byte name
  // The character needs a third byte. Both bytes present are replaced one by one, so a broken
  // sequence keeps its length in bytes.
  EXPECT_EQ(label_text("x\xe6\x9f"), "x??");      // sequence cut short
  // 0xc0 0xaf would be '/' written in two bytes where one is enough, a form UTF-8 forbids.
  EXPECT_EQ(label_text("\xc0\xaf"), "??");        // overlong form
}

}  // namespace
}  // namespace rcplot
