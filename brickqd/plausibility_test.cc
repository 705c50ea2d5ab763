// Slips in a brick-wall input file: what stops, naming the file and the field, and what is warned
// and computed as given.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "brickqd/brickqd.h"
#include "common/stop.h"
#include "testing/support/support.h"

namespace brickqd {
namespace {

namespace fs = std::filesystem;

// The English-bond wall framed on four sides of the worked example, one line of the file per
// entry.
const std::vector<std::string> kWall = {
    "B 1:",                   // 1 header: 1 member
    "",                       // 2
    "1:E:4  worked example",  // 3 num, Laying index, Confinement index, title
    " 50 150",                // 4 fmc fbc
    " 20 300 250 10000 0",    // 5 t W H N fbs
    " 21 10 6 1 1",           // 6 Lb Wb Hb gh gv
};

// The wall with line `line` (from 1) replaced by `text`; line 0 changes nothing.
std::string wall_with(int line, const std::string& text) {
  std::string bwl;
  for (size_t i = 0; i < kWall.size(); ++i) bwl += (int(i) + 1 == line ? text : kWall[i]) + "\n";
  return bwl;
}

// The check-log block that starts with `heading` ("FACTORS:"), up to the next block.
std::string block(const std::string& bck, const std::string& heading) {
  size_t at = bck.find(heading);
  if (at == std::string::npos) return "";
  return bck.substr(at, bck.find("----", at) - at);
}

// Each run in a scratch folder of its own, as B.bwl.
class BrickWallFile : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = test_support::fresh_folder("brick_wall_file"); }

  // What a run left: the stop's message ("" for none), the warnings, the curve file ("" for none)
  // and the check log.
  struct Outcome {
    std::string stop, warnings, bin, bck;
  };
  Outcome run(const std::string& bwl) {
    fs::remove(dir_ / "B.bin");
    test_support::write_file(dir_ / "B.bwl", bwl);
    test_support::ProgramRun r = test_support::run_program("brickqd", dir_, {"B"}, brickqd::run);
    return {r.stop, r.warnings, test_support::read_file(dir_ / "B.bin"),
            test_support::read_file(dir_ / "B.bck")};
  }

  fs::path dir_;
};

// The formulas divide by the wall's and the bricks' sizes and take fractional powers of the
// strengths: a size or strength that is not positive stops the run (exit status 1) before the
// member is computed, and no curve file is written.
TEST_F(BrickWallFile, WhatTheFormulasCannotComputeStops) {
  struct Case {
    int line;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {4, " 0 150",
       "\nB.bwl:4: member 1 (worked example): fmc: 0 kgf/cm2 must be greater than 0 kgf/cm2 "
       "(mortar strength)"},
      {4, " -50 150",
       "\nB.bwl:4: member 1 (worked example): fmc: -50 kgf/cm2 must be greater than 0 kgf/cm2 "
       "(mortar strength)"},
      {4, " 50 0",
       "\nB.bwl:4: member 1 (worked example): fbc: 0 kgf/cm2 must be greater than 0 kgf/cm2 "
       "(brick strength)"},
      // the sizes the formulas divide by (the bricks' in any one unit: only their ratios count)
      {5, " 0 300 250 10000 0",
       "\nB.bwl:5: member 1 (worked example): t: 0 cm must be greater than 0 (the strength and "
       "stiffness formulas divide by it)"},
      {5, " 20 -300 250 10000 0",
       "\nB.bwl:5: member 1 (worked example): W: -300 cm must be greater than 0 (the strength and "
       "stiffness formulas divide by it)"},
      {5, " 20 300 0 10000 0",
       "\nB.bwl:5: member 1 (worked example): H: 0 cm must be greater than 0 (the strength and "
       "stiffness formulas divide by it)"},
      {6, " 0 10 6 1 1",
       "\nB.bwl:6: member 1 (worked example): Lb: 0 must be greater than 0 (the proportions of "
       "bricks and joints divide by it)"},
      {6, " 21 10 -6 1 1",
       "\nB.bwl:6: member 1 (worked example): Hb: -6 must be greater than 0 (the proportions of "
       "bricks and joints divide by it)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Outcome o = run(wall_with(c.line, c.text));
    EXPECT_EQ(o.stop, c.message);
    EXPECT_EQ(o.bin, "") << "a stopped run writes no curve file";
  }
}

// Strengths and sizes that are possible but most likely slips: warned on standard error, computed
// as given (the check log echoes them, the curve is theirs and differs from the wall as it was),
// and the check log and the curve say nothing of the warning.
TEST_F(BrickWallFile, LikelySlipsAreWarnedAndComputedAsGiven) {
  const Outcome as_given = run(wall_with(0, ""));
  ASSERT_EQ(as_given.stop, "");
  ASSERT_EQ(as_given.warnings, "");
  struct Case {
    int line;
    std::string text;
    std::string warning;  // after "brickqd: warning: B.bwl:LINE: member 1 (worked example): "
    std::string echo;     // what the check log shows of the value
  };
  const Case cases[] = {
      {4, " 3 150",
       "fmc 3 kgf/cm2 is below the plausible mortar strength of 5 kgf/cm2 (MPa typed for "
       "kgf/cm2?)",
       "fmc=3.00 "},
      {4, " 500 150",
       "fmc 500 kgf/cm2 is above the plausible mortar strength of 300 kgf/cm2 (a digit too "
       "many?)",
       "fmc=500.00 "},
      {4, " 50 15",
       "fbc 15 kgf/cm2 is below the plausible brick strength of 30 kgf/cm2 (MPa typed for "
       "kgf/cm2?)",
       "fbc=15.00\n"},
      {4, " 50 3000",
       "fbc 3000 kgf/cm2 is above the plausible brick strength of 1500 kgf/cm2 (a digit too "
       "many?)",
       "fbc=3000.00\n"},
      {5, " 2 300 250 10000 0",
       "t 2 cm is below the plausible member dimension of 5 cm (m typed for cm?)", " t=2.0 "},
      {5, " 20 30000 250 10000 0",
       "W 30000 cm is above the plausible member dimension of 2000 cm (mm typed for cm?)",
       " W=30000.0 "},
      {5, " 20 300 2.5 10000 0",
       "H 2.5 cm is below the plausible member dimension of 5 cm (m typed for cm?)", " H=2.5 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Outcome o = run(wall_with(c.line, c.text));
    EXPECT_EQ(o.stop, "");
    EXPECT_EQ(o.warnings,
              common::format("brickqd: warning: B.bwl:%d: member 1 (worked example): ", c.line) +
                  c.warning + "\n");
    EXPECT_NE(o.bck.find(c.echo), std::string::npos);
    EXPECT_NE(o.bin, as_given.bin) << "computed with the value as given";
    EXPECT_EQ(o.bin.find("warning"), std::string::npos);
    EXPECT_EQ(o.bck.find("warning"), std::string::npos);
  }
}

// An index outside the set that has a meaning is warned with what it is taken as, and computed
// exactly so; members after the header's count are warned and left unread.
TEST_F(BrickWallFile, IndicesAndUncountedMembersAreWarnedWithWhatIsComputed) {
  // a lower-case e is no English bond: the stretcher bond of S
  Outcome e = run(wall_with(3, "1:e:4  worked example"));
  EXPECT_EQ(e.warnings,
            "brickqd: warning: B.bwl:3: member 1 (worked example): Laying index 'e' is none of O, "
            "F, E, S: taken as S (stretcher bond, tan_thita from the brick sizes)\n");
  Outcome S = run(wall_with(3, "1:S:4  worked example"));
  EXPECT_EQ(S.warnings, "");
  EXPECT_EQ(block(e.bck, "FACTORS:"), block(S.bck, "FACTORS:"));
  EXPECT_EQ(e.bin.substr(e.bin.find("   0.000")), S.bin.substr(S.bin.find("   0.000")));

  // Confinement index 5: the ultimate shear and the modulus of 1
  Outcome five = run(wall_with(3, "1:E:5  worked example"));
  EXPECT_EQ(five.warnings,
            "brickqd: warning: B.bwl:3: member 1 (worked example): Confinement index 5 is none of "
            "1, 2, 3, 4: taken as 1 for the ultimate shear and the modulus, with the residual "
            "shear tau_f t W of 2 and 3\n");
  Outcome one = run(wall_with(3, "1:E:1  worked example"));
  EXPECT_EQ(block(five.bck, "FACTORS:"), block(one.bck, "FACTORS:"));
  EXPECT_EQ(block(five.bck, "ULTIMATE:"), block(one.bck, "ULTIMATE:"));

  // a second wall that the header's count leaves out
  const Outcome as_given = run(wall_with(0, ""));
  Outcome more = run(wall_with(0, "") +
                     "\n1:F:4  a second wall\n 50 150\n 20 300 250 10000 0\n"
                     " 21 10 6 1 1\n");
  EXPECT_EQ(more.warnings,
            "brickqd: warning: B.bwl: the header counts 1 member; line 8 starts a 2nd: it is not "
            "read\n");
  EXPECT_EQ(more.bin, as_given.bin);
  EXPECT_EQ(more.bck, as_given.bck);
}

}  // namespace
}  // namespace brickqd
