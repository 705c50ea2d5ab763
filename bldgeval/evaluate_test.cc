// The evaluation of one building: how it is named, what a stop leaves, and that nothing it meets
// ends the process.
#include "bldgeval/evaluate.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "bldgeval/outcome.h"
#include "bldgeval/summary.h"
#include "bldgeval/test_helpers.h"
#include "common/stop.h"
#include "testing/support/support.h"

namespace fs = std::filesystem;

namespace bldgeval {
namespace {

using test_helpers::copy_example;
using test_helpers::quiet;

using test_support::fresh_folder;
using test_support::read_file;
using test_support::replace_in_file;
using test_support::write_file;

// Every way of naming a building, from the folder above it ("TOP" stands for it).
TEST(LocateBuilding, NameWithOrWithoutItsExtensionOrTheFolderHoldingIt) {
  fs::path top = fresh_folder("names");
  write_file(top / "b1.idx", "");
  fs::create_directories(top / "one");
  write_file(top / "one" / "b2.idx", "");
  write_file(top / "one" / "b2.sum", "");  // other files in the folder do not count
  fs::create_directories(top / "b1");      // a folder named as a building file beside it
  write_file(top / "b1" / "x.idx", "");
  const std::string t = top.string() + "/";
  struct Case {
    std::string given, folder, name;
  };
  const Case cases[] = {
      {t + "b1", t, "b1"},                   // NAME: the building file beside the folder b1
      {t + "b1.idx", t, "b1"},               // NAME.idx
      {t + "one/b2", t + "one/", "b2"},      // the folder in front
      {t + "one/b2.idx", t + "one/", "b2"},  //
      {t + "one", t + "one/", "b2"},         // the folder holding one building file
      {t + "one/", t + "one/", "b2"},        //
      {t + "b1/", t + "b1/", "x"},           // dir/ is always the folder
      {t + "missing", t, "missing"},         // not there: the building program says so
  };
  for (const Case& c : cases) {
    BuildingPath b = locate_building(c.given);
    EXPECT_EQ(b.folder, c.folder) << c.given;
    EXPECT_EQ(b.name, c.name) << c.given;
  }
  {
    BuildingPath here = locate_building("bldgeval-test-building-here");  // in the current folder
    EXPECT_EQ(here.folder, "");
    EXPECT_EQ(here.shown(), "bldgeval-test-building-here");
  }

  write_file(top / "one" / "a1.idx", "");
  try {
    locate_building(t + "one");
    FAIL() << "a folder with two building files";
  } catch (const common::Stop& e) {
    EXPECT_EQ(stop_text(e), "folder <" + t +
                                "one/> holds several building files (a1.idx, "
                                "b2.idx): name one, e.g. " +
                                t + "one/a1");
  }
  fs::create_directories(top / "none");
  EXPECT_THROW(locate_building(t + "none/"), common::Stop);
  try {
    locate_building(t + "absent/");
    FAIL() << "a folder that is not there";
  } catch (const common::Stop& e) {
    EXPECT_EQ(stop_text(e), "Folder <" + t + "absent/> open failed: No such file or directory");
  }
}

// The programs run for a building in another folder as they run inside it: the working directory
// stays, the story files named by absolute path are found, and the results are named from here.
TEST(Evaluate, BuildingInAnotherFolderWithoutChangingTheWorkingDirectory) {
  fs::path top = fresh_folder("folder");
  copy_example(top / "b");
  const std::string abs = (top / "b").string();
  replace_in_file(top / "b" / "school.idx", " S3.sum", " " + abs + "/S3.sum");
  fs::path here = fs::current_path();
  BuildingResult r = evaluate(abs + "/", quiet());
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(fs::current_path(), here);
  EXPECT_EQ(r.building, abs + "/school");
  EXPECT_EQ(r.story_files,
            (std::vector<std::string>{abs + "/S1.sum", abs + "/S2.sum", abs + "/S3.sum"}));
  EXPECT_EQ(r.result_files, (std::vector<std::string>{abs + "/school.rpd", abs + "/school.ack"}));
  // the check logs name the files as inside the folder
  EXPECT_NE(read_file(top / "b" / "S1.sck").find("Summation of S1\n"), std::string::npos);
  EXPECT_NE(read_file(top / "b" / "school.ack").find(" " + abs + "/S3.sum  370.000  10.20\n"),
            std::string::npos);
  EXPECT_NEAR(r.summary.PGA_max, 0.3604, 0.00005);
}

// A report page that cannot be written leaves the building's result standing, says so, and makes
// the run end with exit status 1 (every file a run is to write is written, or it says not).
TEST(Evaluate, AReportPageThatCannotBeWrittenIsNotASilentSuccess) {
  fs::path dir = fresh_folder("report");
  copy_example(dir);
  fs::create_directories(dir / "school.html");  // a folder where the page belongs
  Options o = quiet();
  o.report = true;
  BuildingResult r = evaluate((dir / "school").string(), o);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_FALSE(r.complete);
  ASSERT_EQ(r.notes.size(), 1u);
  EXPECT_EQ(r.notes[0].rfind("report not written: ", 0), 0u) << r.notes[0];
  EXPECT_NEAR(r.summary.PGA_max, 0.3604, 0.00005);
  std::optional<Outcome> back = deserialized(serialized(outcome_of(r)));
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(back->ok);
  EXPECT_FALSE(back->complete);
}

// After a stop nothing of an earlier run presents its result as current: the roof result, its
// plots, the report and the story plots go, and the summary, the error line and the table row say
// which program stopped on which file. Member and story files keep what their programs left.
TEST(Evaluate, StopRemovesTheEarlierRoofResultPlotsAndReportAndSaysSo) {
  fs::path dir = fresh_folder("stale");
  copy_example(dir);
  Options o = quiet();
  o.report = true;
  ASSERT_TRUE(evaluate((dir / "school").string(), o).ok);
  // an earlier run's plots (as rcplot names them)
  for (const char* f : {"school.rpd.pga.png", "school.rpd.pga.gp", "S1.sum.svg", "S3.sum.png"})
    write_file(dir / f, "an earlier picture");
  const std::string S3_sum = read_file(dir / "S3.sum");
  replace_in_file(dir / "S2.col", "C 5:", "X 5:");

  BuildingResult r = evaluate((dir / "school").string(), o);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failed_step.program, "colqd");
  EXPECT_EQ(r.failed_step.file, "S2.col");
  const std::string d = dir.string() + "/";
  EXPECT_EQ(r.removed,
            (std::vector<std::string>{d + "school.rpd", d + "school.ack", d + "school.rpd.pga.png",
                                      d + "school.rpd.pga.gp", d + "school.html", d + "S1.sum.svg",
                                      d + "S3.sum.png"}));
  for (const std::string& f : r.removed) EXPECT_FALSE(fs::exists(f)) << f;
  EXPECT_TRUE(fs::exists(dir / "S1.sum"));       // this run's
  EXPECT_EQ(read_file(dir / "S3.sum"), S3_sum);  // not reached: as its program left it
  EXPECT_TRUE(fs::exists(dir / "S2.cck"));

  std::string summary = summary_text(r);
  EXPECT_EQ(summary.substr(0, summary.find('\n', 1) + 1),
            "\n" + d + "school: stopped in colqd on S2.col\n");
  EXPECT_NE(summary.find("  removed        " + d + "school.rpd " + d + "school.ack "),
            std::string::npos)
      << summary;
  EXPECT_EQ(error_lines(r),
            "bldgeval: " + d + "school: colqd stopped on S2.col: Member Type ERROR!!\n");
  EXPECT_NE(csv_row(r).find(",error,"), std::string::npos);
  EXPECT_NE(csv_row(r).find(",colqd stopped on S2.col: Member Type ERROR!!,"), std::string::npos)
      << csv_row(r);
}

// The building program's check log of this run tells why it stopped, so it stays: here the result
// file is a full device, and the write that fails comes after the check log is begun.
TEST(Evaluate, CheckLogTheBuildingProgramWroteBeforeItsStopStays) {
  fs::path dir = fresh_folder("ack");
  copy_example(dir);
  ASSERT_TRUE(evaluate((dir / "school").string(), quiet()).ok);
  fs::remove(dir / "school.rpd");
  if (!test_support::make_full_device(dir / "school.rpd")) GTEST_SKIP() << "cannot make a device";
  BuildingResult r = evaluate((dir / "school").string(), quiet());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failed_step.program, "bldgpga");
  EXPECT_EQ(r.message, "school.rpd: cannot write: No space left on device") << r.message;
  ASSERT_TRUE(fs::exists(dir / "school.ack"));
  EXPECT_NE(read_file(dir / "school.ack").find("school.rpd: cannot write"), std::string::npos);
  EXPECT_EQ(r.removed, std::vector<std::string>{(dir / "school.rpd").string()});
}

// A story file name of 5000 characters: the file system refuses it, and the evaluation says so
// instead of ending the process.
TEST(Evaluate, OverlongStoryFileNameIsAClearStop) {
  fs::path dir = fresh_folder("long");
  copy_example(dir);
  const std::string name(5000, 'S');
  replace_in_file(dir / "school.idx", " S2.sum", " " + name + ".sum");
  BuildingResult r = evaluate((dir / "school").string(), quiet());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failed_step.program, "bldgpga");
  EXPECT_EQ(r.message, "File <" + name + ".sum> open failed: File name too long");
}

// The programs' warnings are counted for the building and shown with it on standard error.
TEST(Evaluate, WarningsOfTheProgramsAreCountedAndShownWithTheBuilding) {
  fs::path dir = fresh_folder("warnings");
  copy_example(dir);
  replace_in_file(dir / "school.idx", " 0.67  5  1",
                  " 0.67  0.5  1");  // damping typed as a fraction
  BuildingResult r = evaluate((dir / "school").string(), quiet());
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.warnings, 1);
  const std::string lead =
      "bldgeval: " + dir.string() + "/school: bldgpga: warning: school.idx:5: ";
  EXPECT_EQ(error_lines(r).rfind(lead, 0), 0u) << error_lines(r);
  EXPECT_NE(summary_text(r).find("  warnings       1\n"), std::string::npos);
}

}  // namespace
}  // namespace bldgeval
