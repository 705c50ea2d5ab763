// Slips in a wall input file: what stops, naming the file, line and field, and what is warned and
// computed as given.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/stop.h"
#include "testing/support/support.h"
#include "wallqd/wallqd.h"

namespace wallqd {
namespace {

namespace fs = std::filesystem;

// A wall of a boundary column (40 x 40 cm, hoops of bar 3 at 10 cm) and a panel 15 cm thick and
// 260 cm long, one line of the file per entry.
const std::vector<std::string> kWall = {
    "W 1:N",                             //  1 header: 1 member, hcode N
    "",                                  //  2
    "1:M:O--  W1 end column and panel",  //  3 num, Shear-Mix index, shape, title
    " 210 2800 3640 4200 5460 2800",     //  4 fcp wfy wfu cfy cfu cfyh
    " 280 280 30000 1.2",                //  5 Hn H N ss
    "C: 40 40 5",                        //  6 column: b h dp
    " 3 10 2",                           //  7 nh Sh numh
    " *2",                               //  8 bar groups
    " 5 3) 8 8 8",                       //  9
    " 35 3) 8 8 8",                      // 10
    "W: 15 260",                         // 11 panel: b h
    " 1 3 20",                           // 12 numhw nhw Ssh
    " 1 3 20 10",                        // 13 numvw nvw Ssv d1v
};

// The wall with line `line` (from 1) replaced by `text`; line 0 changes nothing.
std::string wall_with(int line, const std::string& text) {
  std::string wal;
  for (size_t i = 0; i < kWall.size(); ++i) wal += (int(i) + 1 == line ? text : kWall[i]) + "\n";
  return wal;
}

// Each run in a scratch folder of its own, as T.wal.
class WallFile : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = test_support::fresh_folder("wall_file"); }

  // What a run left: the stop's message ("" for none), the warnings, the curve file ("" for none)
  // and the check log.
  struct Outcome {
    std::string stop, warnings, win, wck;
  };
  Outcome run(const std::string& wal) {
    fs::remove(dir_ / "T.win");
    test_support::write_file(dir_ / "T.wal", wal);
    test_support::ProgramRun r = test_support::run_program("wallqd", dir_, {"T"}, wallqd::run);
    return {r.stop, r.warnings, test_support::read_file(dir_ / "T.win"),
            test_support::read_file(dir_ / "T.wck")};
  }

  fs::path dir_;
};

TEST_F(WallFile, AsGivenItRunsWithoutAWord) {
  Outcome o = run(wall_with(0, ""));
  EXPECT_EQ(o.stop, "");
  EXPECT_EQ(o.warnings, "");
  EXPECT_NE(o.win.find("Failmode: "), std::string::npos);
}

// Lengths, areas and strengths that the formulas divide by or take the root of: each stops the
// run (exit status 1) before the member is computed, naming the file, the line and the field, and
// no curve file is written.
TEST_F(WallFile, WhatTheFormulasCannotComputeStops) {
  const std::string member = "\nT.wal:%d: member 1 (W1 end column and panel)";
  struct Case {
    int line;
    std::string text;
    std::string message;  // after "T.wal:LINE: member 1 (W1 end column and panel)"
  };
  const Case cases[] = {
      {4, " 0 2800 3640 4200 5460 2800",
       ": fcp: 0 kgf/cm2 must be greater than 0 kgf/cm2 (concrete strength)"},
      {4, " -210 2800 3640 4200 5460 2800",
       ": fcp: -210 kgf/cm2 must be greater than 0 kgf/cm2 (concrete strength)"},
      {4, " 210 0 3640 4200 5460 2800",
       ": wfy: 0 kgf/cm2 must be greater than 0 kgf/cm2 (steel strength)"},
      {4, " 210 2800 3640 4200 -5460 2800",
       ": cfu: -5460 kgf/cm2 must be greater than 0 kgf/cm2 (steel strength)"},
      {4, " 210 2800 3640 4200 5460 -2800",
       ": cfyh: -2800 kgf/cm2 must be greater than 0 kgf/cm2 (steel strength)"},
      {5, " 0 280 30000 1.2", ": Hn: 0 cm must be greater than 0 cm (member dimension)"},
      {5, " 280 280 30000 0",
       ": ss: 0 must be greater than 0 (the shears at the yield and ultimate moments divide by ss "
       "Hn)"},
      {6, "C: 0 40 5", " section[1]: b: 0 cm must be greater than 0 cm (member dimension)"},
      {6, "C: 40 40 -1",
       " section[1]: dp: -1 cm must be at least 0 (the cover to the bar centres)"},
      {6, "C: 40 40 20",
       " section[1]: dp: 20 cm leaves no core: b - 2 dp = 0 cm must be greater than 0 (the hoops' "
       "volumetric ratio divides by the core's width and depth)"},
      {7, " 3 0 2",
       " section[1]: Sh: 0 cm must be greater than 0 (the hoops' volumetric ratio divides by their "
       "spacing)"},
      {11, "W: 15 -260", " section[2]: h: -260 cm must be greater than 0 cm (member dimension)"},
      {12, " 1 3 0",
       " section[2]: Ssh: 0 cm must be greater than 0 (the horizontal bar sets are counted over "
       "the height by it)"},
      {13, " 1 3 0 10",
       " section[2]: Ssv: 0 cm must be greater than 0 (the vertical bars are counted along the "
       "panel by it)"},
      // the ties' strains at the ultimate shear divide by their areas
      {12, " 1 3 300",
       " section[2]: Ssh: 300 cm is wider than Hn = 280 cm: no horizontal bar of the tie lies "
       "within the height (the tie's strain at the ultimate shear divides by its area)"},
      {12, " 0 3 20",
       " section[2]: numhw: the horizontal bars have an area Ash = 0 cm2 (nhw 3, numhw 0); it must "
       "be greater than 0 (the tie's strain at the ultimate shear divides by its area)"},
      {13, " 1 0 20 10",
       " section[2]: nvw: the vertical bars have an area As = 0 cm2 (nvw 0, numvw 1); it must be "
       "greater than 0 (the tie's strain at the ultimate shear divides by its area)"},
      {13, " 1 3 20 300",
       " section[2]: d1v: the first vertical bar at 300 cm lies beyond the panel's length h = 260 "
       "cm: the vertical tie has no bar (the tie's strain at the ultimate shear divides by its "
       "area)"},
      // one vertical bar, its spacing wider than the panel
      {13, " 1 3 300 10",
       " section[2]: Ssv: the vertical bars' spacing 300 cm is wider than the strut's base Ln = "
       "260 cm: no vertical bar of the tie lies within it (the tie's strain at the ultimate shear "
       "divides by its area)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Outcome o = run(wall_with(c.line, c.text));
    EXPECT_EQ(o.stop, common::format(member.c_str(), c.line) + c.message);
    EXPECT_EQ(o.win, "") << "a stopped run writes no curve file";
  }
}

// Values that are possible but most likely slips: warned on standard error, computed as given
// (the check log echoes them, the curve is theirs and differs from the wall as it was), and the
// check log and the curve say nothing of the warning.
TEST_F(WallFile, LikelySlipsAreWarnedAndComputedAsGiven) {
  const Outcome as_given = run(wall_with(0, ""));
  const std::string warning = "wallqd: warning: T.wal:%d: member 1 (W1 end column and panel)";
  struct Case {
    int line;
    std::string text;
    std::string warning;  // the first warning, after "... member 1 (W1 end column and panel)"
    std::string echo;     // what the check log shows of the value
  };
  const Case cases[] = {
      {4, " 21 2800 3640 4200 5460 2800",
       ": fcp 21 kgf/cm2 is below the plausible concrete strength of 70.4 kgf/cm2 (MPa typed for "
       "kgf/cm2?)\n",
       " fcp=21.0 "},
      {4, " 2100 2800 3640 4200 5460 2800",
       ": fcp 2100 kgf/cm2 is above the plausible concrete strength of 1000 kgf/cm2 (a digit too "
       "many?)\n",
       " fcp=2100.0 "},
      {4, " 210 2800 2000 4200 5460 2800",
       ": wfu 2000 kgf/cm2 is below wfy 2800 kgf/cm2 (a tensile strength is at least the yield "
       "strength: swapped?); computed as given\n",
       " wfu=2000.0 "},
      {4, " 210 2800 3640 420 5460 2800",
       ": cfy 420 kgf/cm2 is below the plausible steel strength of 1500 kgf/cm2 (MPa typed for "
       "kgf/cm2?)\n",
       " cfy=420.0 "},
      {4, " 210 2800 3640 4200 5460 0",
       ": cfyh 0 kgf/cm2: the hoops add no strength to the cores (Kf = 1)\n", " cfyh=0.0\n"},
      {5, " 280 2.8 30000 1.2",
       ": H 2.8 cm is below the plausible member dimension of 5 cm (m typed for cm?)\n", " H=2.8 "},
      {5, " 280 0 30000 1.2", ": H 0 cm is not a positive height; computed as given\n", " H=0.0 "},
      {6, "C: 40 4000 5",
       " section[1]: h 4000 cm is above the plausible member dimension of 2000 cm (mm typed for "
       "cm?)\n",
       " h=4000.0 "},
      {11, "W: 4 260",
       " section[2]: b 4 cm is below the plausible member dimension of 5 cm (m typed for cm?)\n",
       " b=4.0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Outcome o = run(wall_with(c.line, c.text));
    EXPECT_EQ(o.stop, "");
    const std::string first = common::format(warning.c_str(), c.line) + c.warning;
    EXPECT_EQ(o.warnings.substr(0, first.size()), first);
    EXPECT_NE(o.wck.find(c.echo), std::string::npos);
    EXPECT_NE(o.win, as_given.win) << "computed with the value as given";
    EXPECT_EQ(o.win.find("warning"), std::string::npos);
    EXPECT_EQ(o.wck.find("warning"), std::string::npos);
  }
}

// A code letter outside its set is warned with what it is taken as, and the wall is computed
// exactly as with that letter; members after the header's count are warned and left unread.
TEST_F(WallFile, CodeLettersAndUncountedMembersAreWarnedWithWhatIsComputed) {
  auto replaced = [](std::string s, const std::string& from, const std::string& to) {
    size_t at = s.find(from);
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
  };
  const Outcome as_given = run(wall_with(0, ""));
  struct Case {
    std::string wal;
    std::string warning;
    std::string letter_as_read, letter_taken;  // in the curve file and the check log
  };
  const std::string second_member =
      "\n1:M:---  W2 a second wall the count leaves out\n 210 2800 3640\n 280 280 30000 1.0\n"
      "W: 15 300\n 1 3 20\n 1 3 20 10\n";
  const Case cases[] = {
      {wall_with(3, "1:s:O--  W1 end column and panel"),
       "wallqd: warning: T.wal:3: member 1 (W1 end column and panel): Shear-Mix index 's' is "
       "neither S nor M: taken as M (flexure and shear)\n",
       ":s:", ":M:"},
      {wall_with(1, "W 1:r"),
       "wallqd: warning: T.wal:1: header: hcode 'r' is neither R nor N: taken as N (the "
       "strut-depth factor 0.2)\n",
       "W 1:r", "W 1:N"},
      {wall_with(0, "") + second_member,
       "wallqd: warning: T.wal: the header counts 1 member; line 15 starts a 2nd: it is not read\n",
       "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    Outcome o = run(c.wal);
    EXPECT_EQ(o.stop, "");
    EXPECT_EQ(o.warnings, c.warning);
    EXPECT_EQ(replaced(o.win, c.letter_as_read, c.letter_taken), as_given.win);
    EXPECT_EQ(replaced(o.wck, "index:(s)", "index:(M)"), as_given.wck);
  }
}

}  // namespace
}  // namespace wallqd
