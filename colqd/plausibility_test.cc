// Slips in a column input file: what stops before the member is computed, what is warned and
// computed as given, and what the method gives a meaning to and so passes without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "colqd/colqd.h"
#include "testing/support/support.h"

namespace colqd {
namespace {

namespace fs = std::filesystem;

// The school's column C1 (40 x 50 cm, fcp 210, bars #8 at 5, 25 and 45 cm, 51 t), or the winged
// column W1 (T), with one part changed. Lines: 3 the member line, 4 the materials, 5 the section,
// 6 the hoops, 7 the number of bar groups, 8 on the groups.
struct Member {
  std::string model = "M", section = "R", title = "C1", material = "210 4200 5460 2800";
  std::string dims = "40 50 5 290 51000", hoops = "3 20 25 2 2";
  std::string bars = " *3\n 5 3) 8 8 8\n 25 2) 8 8\n 45 3) 8 8 8";
  std::string text() const {
    return "7:" + model + ":" + section + "  " + title + "\n " + material + "\n " + dims + "\n " +
           hoops + "\n" + bars + "\n";
  }
};

Member winged() {
  Member m;
  m.section = "T";
  m.title = "W1";
  m.material = "210 4200 5460 2800 2800";
  m.dims = "40 50 5 290 20000 80 15";
  m.hoops = "3 10 10 2 2 25 3";
  m.bars = " *2\n 5 3) 8 8 8\n 45 3) 8 8 8";
  return m;
}

class ColumnFile : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = test_support::fresh_folder("column_file"); }

  // Runs colqd on `col` as t.col: the stop's message ("" for none), the warnings and the files.
  struct Outcome {
    std::string stop, warnings, cin, cck;
  };
  Outcome run(const std::string& col) {
    fs::remove(dir_ / "t.cin");
    fs::remove(dir_ / "t.cck");
    test_support::write_file(dir_ / "t.col", col);
    test_support::ProgramRun r = test_support::run_program("colqd", dir_, {"t", "N"}, colqd::run);
    return {r.stop, r.warnings, test_support::read_file(dir_ / "t.cin"),
            test_support::read_file(dir_ / "t.cck")};
  }
  Outcome run(const Member& m) { return run("C 1:\n\n" + m.text()); }

  fs::path dir_;
};

// What the formulas cannot compute stops (exit status 1) before anything of the member is
// computed or echoed: the message names the file, the line of the number, the member and the
// field, and the check log holds only the message.
TEST_F(ColumnFile, ImpossibleValuesStopNamingFileLineAndField) {
  struct Case {
    Member m;
    const char* message;
  };
  auto with = [](std::string Member::*part, const char* value, Member m = Member()) {
    m.*part = value;
    return m;
  };
  const Case cases[] = {
      {with(&Member::material, "0 4200 5460 2800"),
       "t.col:4: member 1 (C1): fcp: 0 kgf/cm2 must be greater than 0 kgf/cm2 (concrete "
       "strength)"},
      {with(&Member::material, "210 -4200 5460 2800"),
       "t.col:4: member 1 (C1): fy: -4200 kgf/cm2 must be greater than 0 kgf/cm2 (steel "
       "strength)"},
      // a number on the next line is reported on its own line
      {with(&Member::material, "210 4200\n 0 2800"),
       "t.col:5: member 1 (C1): fu: 0 kgf/cm2 must be greater than 0 kgf/cm2 (steel strength)"},
      {with(&Member::material, "210 4200 5460 -100000"),
       "t.col:4: member 1 (C1): fyh: -100000 kgf/cm2 must be at least 0 (the yield strength of "
       "the hoops; 0 for hoops that add no strength)"},
      {with(&Member::dims, "0 50 5 290 51000"),
       "t.col:5: member 1 (C1): b: 0 cm must be greater than 0 cm (member dimension)"},
      {with(&Member::dims, "40 -50 5 290 51000"),
       "t.col:5: member 1 (C1): h: -50 cm must be greater than 0 cm (member dimension)"},
      {with(&Member::dims, "40 50 -1 290 51000"),
       "t.col:5: member 1 (C1): dp: -1 cm must be at least 0 (the cover to the bar centres; 0 "
       "for none)"},
      {with(&Member::dims, "40 50 20 290 51000"),
       "t.col:5: member 1 (C1): dp: 20 cm leaves no core: b - 2 dp = 0 cm must be greater than "
       "0 (the hoops' volumetric ratio divides by the core's width and depth)"},
      {with(&Member::dims, "60 50 25 290 51000"),
       "t.col:5: member 1 (C1): dp: 25 cm leaves no core: h - 2 dp = 0 cm must be greater than "
       "0 (the hoops' volumetric ratio divides by the core's width and depth)"},
      {with(&Member::dims, "40 50 5 0 51000"),
       "t.col:5: member 1 (C1): H: 0 cm must be greater than 0 cm (member dimension)"},
      // 35 Ag = 35 x 2000 = 70000 kgf
      {with(&Member::dims, "40 50 5 290 -80000"),
       "t.col:5: member 1 (C1): N: a tension of 80000 kgf exceeds 35 Ag = 70000 kgf, where the "
       "axial factor (1 + N / (35 Ag))^0.3333 of the shear-cracking strength has no value"},
      {with(&Member::hoops, "3 0 25 2 2"),
       "t.col:6: member 1 (C1): She: 0 cm must be greater than 0 (the hoops' volumetric ratio "
       "and the end regions' shear strength divide by it)"},
      {with(&Member::hoops, "3 20 -10 2 2"),
       "t.col:6: member 1 (C1): Shm: -10 cm must be greater than 0 (the mid-height shear "
       "strength divides by it)"},
      {with(&Member::hoops, "3 20 25 2 -2"),
       "t.col:6: member 1 (C1): numh_h: -2 must be at least 0 (the number of hoop legs along h; "
       "the drift at axial failure divides by their area)"},
      {with(&Member::hoops, "3 10 10 2 2 0 3", winged()),
       "t.col:6: member 1 (W1): Ss_w: 0 cm must be greater than 0 (the wall's vertical bars are "
       "lumped into one bar of wall length / Ss_w bars)"},
      {with(&Member::bars, " *2\n 5 3) 0 0 0\n 45 3) 0 0 0"),
       "t.col:7: member 1 (C1): the bars have an area of 0 cm2; it must be greater than 0 (the "
       "plastic centroid divides by it)"},
  };
  for (const Case& c : cases) {
    Outcome o = run(c.m);
    EXPECT_EQ(o.stop, std::string("\n") + c.message) << c.m.text();
    EXPECT_EQ(o.cin, "") << "no curve file from a stopped run";
    EXPECT_EQ(o.cck, std::string("\n") + c.message + "\n") << "nothing of the member computed";
  }
}

// Likely slips are warned on standard error and computed as given: the run ends normally, the
// check log echoes the value as read, and neither file carries the warning.
TEST_F(ColumnFile, SlipsAreWarnedAndComputedAsGiven) {
  struct Case {
    std::string col;
    const char* echo;  // the check-log text of the value as given
    const char* warnings;
  };
  auto one = [](std::string Member::*part, const char* value, Member m = Member()) {
    m.*part = value;
    return "C 1:\n\n" + m.text();
  };
  const Case cases[] = {
      {one(&Member::material, "21 4200 5460 2800"), " fcp=21.0 ",
       // MPa typed: the load is then also beyond 0.85 x 21 x 2000 = 35700 kgf
       "colqd: warning: t.col:4: member 1 (C1): fcp 21 kgf/cm2 is below the plausible concrete "
       "strength of 70.4 kgf/cm2 (MPa typed for kgf/cm2?)\n"
       "colqd: warning: t.col:5: member 1 (C1): N 51000 kgf is above 0.85 fcp Ag = 35700 kgf, "
       "the crushing load of the concrete section (axial load ratio 1.43, plausible up to 1; N "
       "(newtons) typed for kgf?)\n"
       // so heavy a load makes the section compression-controlled: slip from the bar's strain
       "colqd: warning: t.col: member 1 (C1): bar slip at yield taken from the yield bar's strain "
       "es=1.113e-03, not from the moment ratio: the yield moment is reached with the compression "
       "face at ecu\n"
       "colqd: warning: t.col: member 1 (C1): bar slip at ultimate taken from the yield bar's "
       "strain es=1.480e-03, not from the moment ratio: the yield moment is reached with the "
       "compression face at ecu\n"},
      {one(&Member::material, "2100 4200 5460 2800"), " fcp=2100.0 ",
       "colqd: warning: t.col:4: member 1 (C1): fcp 2100 kgf/cm2 is above the plausible "
       "concrete strength of 1000 kgf/cm2 (a digit too many?)\n"},
      {one(&Member::material, "210 420 5460 2800"), " fy=420.0 ",
       "colqd: warning: t.col:4: member 1 (C1): fy 420 kgf/cm2 is below the plausible steel "
       "strength of 1500 kgf/cm2 (MPa typed for kgf/cm2?)\n"},
      {one(&Member::material, "210 4200 4000 2800"), " fu=4000.0 ",
       "colqd: warning: t.col:4: member 1 (C1): fu 4000 kgf/cm2 is below fy 4200 kgf/cm2 (a "
       "tensile strength is at least the yield strength: swapped?); computed as given\n"},
      {one(&Member::material, "210 4200 5460 280"), " fyh=280.0\n",
       "colqd: warning: t.col:4: member 1 (C1): fyh 280 kgf/cm2 is below the plausible steel "
       "strength of 1500 kgf/cm2 (MPa typed for kgf/cm2?)\n"},
      {one(&Member::dims, "4 50 1 290 5100"), " b=4.0 ",
       "colqd: warning: t.col:5: member 1 (C1): b 4 cm is below the plausible member dimension "
       "of 5 cm (m typed for cm?)\n"},
      {one(&Member::dims, "40 50 5 2900 51000"), " H=2900.0 ",
       "colqd: warning: t.col:5: member 1 (C1): H 2900 cm is above the plausible member "
       "dimension of 2000 cm (mm typed for cm?)\n"
       // so slender a column loses all its shear to P-delta on its falling branch
       "colqd: warning: t.col: member 1 (C1): the failure point's shear after the P-delta loss "
       "is negative; the failure point moved to zero shear at 166.410 cm (was 205.250 cm)\n"},
      // 0.85 x 210 x 2000 = 357000 kgf; the shear model needs no section search
      {[] {
         Member m;
         m.model = "S";
         m.dims = "40 50 5 290 400000";
         m.hoops = "3 10 10 2 2";
         return "C 1:\n\n" + m.text();
       }(),
       " N=400000.00\n",
       "colqd: warning: t.col:5: member 1 (C1): N 400000 kgf is above 0.85 fcp Ag = 357000 kgf, "
       "the crushing load of the concrete section (axial load ratio 1.12, plausible up to 1; N "
       "(newtons) typed for kgf?)\n"},
      {one(&Member::model, "X"), " SMindex:(X) ",
       "colqd: warning: t.col:3: member 1 (C1): SMindex 'X' is none of S, F, M (in either "
       "case): its cracking and deformations are computed as for M, its ultimate strength and "
       "failure mode as for S\n"},
      {one(&Member::bars, " *3\n 5 3) 8 8 8\n 25 2) 8 8\n 55 3) 8 8 8"), "As8(5.07,55.00)",
       "colqd: warning: t.col:10: member 1 (C1): the depth of bar group 3: 55 cm lies outside "
       "the section (depths 0 to h = 50 cm); computed as given\n"},
      // listed from the far face inwards, three bars at each depth: the yield bar is bar 6 at 5 cm
      {one(&Member::bars, " *2\n 45 3) 8 8 8\n 5 3) 8 8 8"), " bar_y=6\n",
       "colqd: warning: t.col:7: member 1 (C1): the yield bar, bar 6 at a depth of 5 cm, is not "
       "the deepest bar (bar 1 at 45 cm): the bars are taken as listed from the compression face "
       "outwards, the yield bar being the last before the depths turn back; computed as given\n"
       // a yield bar near the compression face is not in tension: it does not slip
       "colqd: warning: t.col: member 1 (C1): bar slip at yield taken from the yield bar's strain "
       "es=-9.249e-04, not from the moment ratio: the yield moment is reached with the "
       "compression face at ecu; the bar is not in tension: no slip\n"
       "colqd: warning: t.col: member 1 (C1): bar slip at ultimate taken from the yield bar's "
       "strain es=-1.609e-03, not from the moment ratio: the yield moment is reached with the "
       "compression face at ecu; the bar is not in tension: no slip\n"},
      {one(&Member::dims, "40 50 5 290 20000 0 15", winged()), " wall length=0.00 ",
       "colqd: warning: t.col:5: member 1 (W1): wall length 0 cm is not a positive size; "
       "computed as given\n"},
      // a member the header's count leaves out
      {"C 1:\n\n" + Member().text() + "\n" + Member().text(), " fcp=210.0 ",
       "colqd: warning: t.col: the header counts 1 member; line 12 starts a 2nd: it is not "
       "read\n"},
  };
  for (const Case& c : cases) {
    Outcome o = run(c.col);
    EXPECT_EQ(o.stop, "") << c.col;
    EXPECT_EQ(o.warnings, c.warnings) << c.col;
    EXPECT_NE(o.cck.find(c.echo), std::string::npos) << c.col;
    EXPECT_NE(o.cck.find("AFTER P_DELTA:"), std::string::npos) << c.col;
    EXPECT_EQ(o.cin.rfind("7:", 0), std::string::npos) << "the header first";
    EXPECT_EQ(o.cin.find("Failmode:"), o.cin.rfind("Failmode:")) << "one member's curve";
    EXPECT_NE(o.cin.find("Failmode:"), std::string::npos) << c.col;
    EXPECT_EQ(o.cck.find("warning"), std::string::npos) << "no warning in the check log";
    EXPECT_EQ(o.cin.find("warning"), std::string::npos) << "no warning in the curve file";
  }
  // bars at the compression face only: warned, then computed until the section proves unable to
  // carry the cracking moment
  Member at_face;
  at_face.bars = " *1\n 0 3) 8 8 8";
  Outcome o = run(at_face);
  EXPECT_EQ(
      o.warnings,
      "colqd: warning: t.col:7: member 1 (C1): the yield bar, bar 3, lies at a depth of 0 cm, "
      "at or above the compression face; computed as given\n");
  EXPECT_NE(o.cck.find("CRACKING:"), std::string::npos);
  EXPECT_NE(o.stop.find("exceeds what the section carries"), std::string::npos) << o.stop;
}

// No cover, no axial load, tension, hoops of no strength or no hoops, and the model letters in
// lower case have a meaning in the method: they pass without a word.
TEST_F(ColumnFile, ValuesTheMethodGivesAMeaningPassSilently) {
  auto one = [](std::string Member::*part, const char* value, Member m = Member()) {
    m.*part = value;
    return m;
  };
  const Member cases[] = {
      one(&Member::dims, "40 50 0 290 51000"),   // no cover (bars at the faces)
      one(&Member::dims, "40 50 5 290 -20000"),  // tension within 35 Ag
      one(&Member::material, "210 4200 5460 0"),
      one(&Member::hoops, "0 20 25 2 2"),
      one(&Member::hoops, "3 20 25 2 0"),
      one(&Member::model, "f"),
      one(&Member::model, "s"),
      one(&Member::model, "m"),
  };
  for (const Member& m : cases) {
    Outcome o = run(m);
    EXPECT_EQ(o.warnings, "") << m.text();
    EXPECT_EQ(o.stop.find("t.col:"), std::string::npos) << m.text() << o.stop;
  }
}

}  // namespace
}  // namespace colqd
