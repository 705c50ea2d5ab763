// Slips in a building file: what stops, what is warned, and that a warned value is computed as
// given.
#include <gtest/gtest.h>

#include <filesystem>

#include "bldgpga/bldgpga.h"
#include "common/stop.h"
#include "testing/support/support.h"

namespace bldgpga {
namespace {

namespace fs = std::filesystem;

// The school building of the example (three stories of 390, 390 and 370 t at levels 3.4, 6.8 and
// 10.2 m; kappa 0.67, 5 % damping, spectrum 1) with one change, run in a scratch folder.
class BuildingFile : public ::testing::Test {
 protected:
  static std::string school(const std::string& floors, const std::string& damping) {
    return "3\n" + floors + " " + damping + "\n";
  }
  // The unchanged floors, for the cases that alter only the damping line.
  static constexpr const char* kFloors =
      " S1.sum  390.0  3.4\n S2.sum  390.0  6.8\n S3.sum  370.0  10.2\n";

  // Only the story curves are copied; run() writes the building file itself, so each case can
  // supply its own.
  void SetUp() override {
    dir_ = test_support::fresh_folder("building_file");
    for (const char* s : {"S1.sum", "S2.sum", "S3.sum"})
      fs::copy_file(fs::path(BLDGPGA_FIXTURES) / "school_three_stories" / s, dir_ / s);
  }

  // Runs bldgpga on `idx`: the stop's message ("" for none), the warnings, PGA(max).
  struct Outcome {
    std::string stop, warnings;
    float PGA_max = 0;
  };
  Outcome run(const std::string& idx) {
    test_support::write_file(dir_ / "b.idx", idx);
    Outcome o;
    test_support::ProgramRun r = test_support::run_program(
        "bldgpga", dir_, {"b"},
        [&](common::Console& c, common::Folder& f) { o.PGA_max = bldgpga::run(c, f).PGA_max; });
    o.stop = r.stop;
    o.warnings = r.warnings;
    return o;
  }

  fs::path dir_;
};

TEST_F(BuildingFile, ImpossibleValuesStopNamingFileLineAndField) {
  struct Case {
    std::string idx;
    const char* message;
  };
  const Case cases[] = {
      {school(" S1.sum  -390.0  3.4\n S2.sum  390.0  6.8\n S3.sum  370.0  10.2\n", "0.67 5 1"),
       "\nb.idx:2: floor 1: the floor mass: -390 t must be greater than 0 t (floor mass)"},
      {school(" S1.sum  390.0  3.4\n S2.sum  0  6.8\n S3.sum  370.0  10.2\n", "0.67 5 1"),
       "\nb.idx:3: floor 2: the floor mass: 0 t must be greater than 0 t (floor mass)"},
      // story heights typed where the floor levels belong
      {school(" S1.sum  390.0  3.4\n S2.sum  390.0  3.4\n S3.sum  370.0  3.4\n", "0.67 5 1"),
       "\nb.idx:3: floor 2: the floor height: 3.4 does not rise above the 3.4 of floor 1 (heights "
       "are the floors' levels above the base, not story heights)"},
      {school(" S1.sum  390.0  0\n S2.sum  390.0  6.8\n S3.sum  370.0  10.2\n", "0.67 5 1"),
       "\nb.idx:2: floor 1: the floor height: 0 must be greater than 0 (heights are the floors' "
       "levels above the base)"},
      {school(kFloors, "6.7 5 1"),
       "\nb.idx:5: damping line: kappa: 6.7 must be between 0 and 1 (damping modification kappa)"},
      {school(kFloors, "0.67 -5 1"),
       "\nb.idx:5: damping line: the initial damping: -5% must be at least 0% (initial damping)"},
  };
  for (const Case& c : cases) {
    Outcome o = run(c.idx);
    EXPECT_EQ(o.stop, c.message) << c.idx;
    // The cases share one folder, so this also relies on no earlier case having left a result file
    // there.
    EXPECT_FALSE(fs::exists(dir_ / "b.rpd")) << "nothing is written before the input is accepted";
  }
}

TEST_F(BuildingFile, SlipsAreWarnedAndComputedAsGiven) {
  // As given in the example: PGA(max) 0.3604 g, no warning.
  Outcome school_as_given = run(school(kFloors, "0.67 5 1"));
  EXPECT_EQ(school_as_given.warnings, "");
  // The tolerance is half a unit of the fourth decimal, the precision to which 0.3604 is given.
  EXPECT_NEAR(school_as_given.PGA_max, 0.3604f, 5e-5);
  struct Case {
    std::string idx;
    const char* warning;
  };
  // The first case expects three warnings in floor order: unlike a stop, a warning lets the checks
  // go on to the next floor. In the second, 0.05 is taken as 0.05 percent and is not converted
  // from a fraction.
  const Case cases[] = {
      {school(" S1.sum  390000  3.4\n S2.sum  390000  6.8\n S3.sum  370000  10.2\n", "0.67 5 1"),
       "bldgpga: warning: b.idx:2: floor 1: the floor mass 390000 t is above the plausible floor "
       "mass of 20000 t (kg typed for t?)\n"
       "bldgpga: warning: b.idx:3: floor 2: the floor mass 390000 t is above the plausible floor "
       "mass of 20000 t (kg typed for t?)\n"
       "bldgpga: warning: b.idx:4: floor 3: the floor mass 370000 t is above the plausible floor "
       "mass of 20000 t (kg typed for t?)\n"},
      {school(kFloors, "0.67 0.05 1"),
       "bldgpga: warning: b.idx:5: damping line: the initial damping 0.05% is below the plausible "
       "initial damping of 1% (percent, not a fraction?)\n"},
  };
  for (const Case& c : cases) {
    Outcome o = run(c.idx);
    EXPECT_EQ(o.stop, "");
    EXPECT_EQ(o.warnings, c.warning);
    EXPECT_GT(o.PGA_max, 0);
    // A result equal to the unchanged building's would mean that the doubtful value had been
    // replaced or ignored.
    EXPECT_NE(o.PGA_max, school_as_given.PGA_max) << "the value is computed as given";
  }
}

// A building named with its folder from outside it: its story files are not found beside it, and
// the stop says that their names are taken relative to the current folder.
TEST(BuildingName, StoryFilesOfABuildingInAnotherFolderAreNamedFromTheCurrentFolder) {
  fs::path dir = test_support::fresh_folder("building_elsewhere");
  fs::create_directories(dir / "office");
  fs::copy_file(fs::path(BLDGPGA_FIXTURES) / "one_floor_degrading" / "S1.sum",
                dir / "office" / "S1.sum");
  test_support::write_file(dir / "office" / "office.idx", "1\n S1.sum  420.0  3.3\n 0.67  5  1\n");
  std::string reason;
  try {
    test_support::run_program(
        "bldgpga", dir, {"office/office"}, [](common::Console& c, common::Folder& f) { run(c, f); },
        test_support::Stops::passed_on);
  } catch (const common::Stop& e) {
    EXPECT_STREQ(e.what(), "\n File <S1.sum> open failed.\n");
    reason = e.reason();
  }
  EXPECT_EQ(reason,
            "No such file or directory (the story files office/office.idx names are taken relative "
            "to the current folder, not to office/)");
  EXPECT_EQ(test_support::names_in(dir / "office"),
            (std::vector<std::string>{"S1.sum", "office.idx"}));
}

}  // namespace
}  // namespace bldgpga
