#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <csignal>
#include <filesystem>
#include <sstream>

#include "common/folder.h"
#include "common/stop.h"
#include "formats/story_file.h"
#include "storysum/storysum.h"
#include "testing/support/support.h"

namespace storysum {
namespace {
namespace fs = std::filesystem;

using test_support::read_file;
using test_support::write_file;

class InProcess : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = test_support::fresh_folder("storysum_in_process"); }
  // A stop passes on to the test.
  void run_story(const std::vector<std::string>& answers) {
    test_support::run_program("storysum", dir_, answers, storysum::run,
                              test_support::Stops::passed_on);
  }
  // The file NAME of the story's folder.
  fs::path at(const char* name) const { return dir_ / name; }
  fs::path dir_;
};

// The one-command building evaluation calls run() many times in one process: nothing may carry
// over from one story to the next.
TEST_F(InProcess, RunsTwiceWithTheSameResult) {
  write_file(at("S.cin"),
             "C 1:\n\n1:s:R  C1\n   0.000       0.000\n   0.500      10.000\n"
             "   1.000      20.000\n   2.000      30.000\n   2.000      30.000\n"
             "Failmode: s   Fail position: E\n\n");
  run_story({"S", "Y", "N", "N"});
  std::string sum = read_file(at("S.sum")), sck = read_file(at("S.sck"));
  run_story({"S", "Y", "N", "N"});
  EXPECT_EQ(read_file(at("S.sum")), sum);
  EXPECT_EQ(read_file(at("S.sck")), sck);
  EXPECT_NE(sum.find("       s          C1\n"), std::string::npos);
}

// The nth line of a file, from 1, without its line end.
std::string line_of(const std::string& text, int n) {
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i < n; ++i) std::getline(in, line);
  return line;
}

// A story step worked by hand. The story: one line of 2 like columns, one RC wall, one line of 3
// like brick walls (cubic rise, Confinement index 1). Shears as stored, that is times num:
//   C1  num 2: (1.0, 2 x 50 = 100) (2.0, 2 x 75 = 150) (5.0, 200) (8.0, 50)
//   W1  num 1: (0.5, 200) (1.0, 300) (3.0, 350) (6.0, 100)
//   BW1 num 3: (2.0, 3 x 40 = 120) (4.0, 60) (10.0, 60)
// Step 15: delta = 0.75 (the running float sum is 0.75000012; the shear below moves by about
// 370 kN/mm x 1.2e-7 mm, far below the printed 0.001).
//   C1  below its first point, on the secant:  0.75 / 1.0 x 100            =  75
//   W1  between points 1 and 2:  (300 - 200) x (0.75 - 0.5) / (1.0 - 0.5) + 200 = 250
//   BW1 rising branch, x = 0.75 / 2.0 = 0.375:
//       120 x (1 - (1 - 0.375)^3) = 120 x (1 - 0.244140625) = 120 x 0.755859375 = 90.703125
//   Qsum = 75 + 250 + 90.703125 = 415.703125                     -> "   0.750     415.703"
// Step 30: delta = 1.5 (float sum 1.49999964):
//   C1  between points 1 and 2:  (150 - 100) x (1.5 - 1.0) / (2.0 - 1.0) + 100 = 125
//   W1  between points 2 and 3:  (350 - 300) x (1.5 - 1.0) / (3.0 - 1.0) + 300 = 312.5
//   BW1 x = 0.75: 120 x (1 - 0.25^3) = 120 x 0.984375 = 118.125
//   Qsum = 125 + 312.5 + 118.125 = 555.625                       -> "   1.500     555.625"
// Dmax = 10.0 (the brick wall), so 201 steps; no member fails before 6 mm (the wall).
TEST_F(InProcess, StoryShearOfAStepWorkedByHand) {
  write_file(at("H.cin"),
             "C 1:\n\n2:s:R  C1\n   0.000       0.000\n   1.000      50.000\n"
             "   2.000      75.000\n   5.000     100.000\n   8.000      25.000\n"
             "Failmode: f   Fail position: E\n\n");
  write_file(at("H.win"),
             "W 1:R\n\n1:M:---  W1\n   0.000       0.000\n   0.500     200.000\n"
             "   1.000     300.000\n   3.000     350.000\n   6.000     100.000\n"
             "Failmode: f\n\n");
  write_file(at("H.bin"),
             "B 1:\n\n3:E:1  BW1\n   0.000       0.000\n   2.000      40.000\n"
             "   4.000      20.000\n  10.000      20.000\n\n");
  run_story({"H", "Y", "Y", "Y"});
  const std::string sum = read_file(at("H.sum"));
  EXPECT_EQ(line_of(sum, 1), "201:                   Fail Mode    Failed Member");
  // line 2 is the origin, step s is line s + 2
  EXPECT_EQ(line_of(sum, 17), "    0.750     415.703       -        -----");
  EXPECT_EQ(line_of(sum, 32), "    1.500     555.625       -        -----");
  // the check log shows the shears times num
  EXPECT_NE(read_file(at("H.sck")).find("    1.000    100.000\n    2.000    150.000\n"),
            std::string::npos);
}

TEST_F(InProcess, StopCarriesTheConsoleMessage) {
  try {
    run_story({"S", "n", "N", "n"});
    FAIL() << "no stop";
  } catch (const common::Stop& e) {
    EXPECT_STREQ(e.what(), "\n No input file!!");
  }
}

// A story curve that cannot be written whole (here a file-size limit) stops the run naming the
// file; the story curve of the earlier run stays as it was and the check log ends with the reason.
TEST_F(InProcess, StoryCurveCutByAFileSizeLimitStopsAndKeepsTheEarlierOne) {
  // failure at 100 mm: 2001 steps of about 44 bytes, far beyond the 16 kB allowed below
  write_file(at("S.cin"),
             "C 1:\n\n1:s:R  C1\n   0.000       0.000\n   0.500      10.000\n"
             "   1.000      20.000\n   2.000      30.000\n 100.000      30.000\n"
             "Failmode: s   Fail position: E\n\n");
  run_story({"S", "Y", "N", "N"});
  const std::string earlier = read_file(at("S.sum"));
  ASSERT_GT(earlier.size(), 80000u);
  write_file(at("S.cin"), read_file(at("S.cin")) + "\n");  // the same story, run again
  pid_t pid = ::fork();
  if (pid == 0) {  // the limit and the signal disposition stay in the child
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim = {16384, 16384};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    try {
      run_story({"S", "Y", "N", "N"});
    } catch (const common::Stop& e) {
      ::_exit(std::string(e.what()) == "\nS.sum: cannot write: File too large" ? 0 : 1);
    }
    ::_exit(2);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_file(at("S.sum")), earlier);
  const std::string sck = read_file(at("S.sck")),
                    reason = "\nS.sum: cannot write: File too large\n";
  EXPECT_EQ(sck.substr(sck.size() - reason.size()), reason);
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 3u) << "S.cin, S.sum and S.sck, no temporary";
}

// The story curve handed over in memory is the curve the building's calculation reads back from the
// file the same run writes: point for point, every number, mark and member text; and the file it
// writes on demand has the same bytes.
TEST(HandOver, TheCurveIsTheOneReadBackFromTheStoryFile) {
  const fs::path example = RCQD_EXAMPLE_STORIES;
  // three columns that fail in the same step (three lines, three pairs in the count, so the count
  // runs past the last line) and one that fails later
  const std::string column = "   0.000       0.000\n   0.500      10.000\n   1.000      20.000\n";
  const std::string same =
      "C 4:\n\n1:s:R  C1\n" + column + "   2.000      30.000\n   2.000      30.000\n" +
      "Failmode: s   Fail position: E\n\n1:s:R  C2\n" + column +
      "   2.000      30.000\n   2.000      30.000\nFailmode: f   Fail position: E\n\n1:s:R  C3\n" +
      column + "   2.000      30.000\n   2.000      30.000\nFailmode: s   Fail position: E\n\n" +
      "1:s:R  C4\n" + column + "   2.000      30.000\n   3.000      30.000\n" +
      "Failmode: s   Fail position: E\n\n";
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> answers;
  };
  std::vector<Case> cases;
  for (const char* s : {"S1", "S2", "S3"}) {
    Case c{s, {}, {s, "Y", "Y", "Y"}};
    for (const char* ext : {".cin", ".win", ".bin"})
      c.files.emplace_back(s + std::string(ext), read_file(example / (s + std::string(ext))));
    cases.push_back(c);
  }
  cases.push_back({"T", {{"T.cin", same}}, {"T", "Y", "N", "N"}});

  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    common::MemoryFolder text, memory;
    for (const auto& [name, content] : c.files) {
      text.put(name, content);
      memory.put(name, content);
    }
    common::Console by_file(c.answers, out);
    storysum::run(by_file, text);
    const std::string sum = c.name + ".sum";
    const std::vector<formats::StoryPoint> read = formats::read_story_curve(*text.open(sum));

    formats::StoryCurveHandOver h;
    common::Console handing_over(c.answers, out);
    storysum::run_handing_over(handing_over, memory, nullptr, h);
    EXPECT_FALSE(memory.exists(sum)) << "no file written";
    ASSERT_EQ(h.curves.count(sum), 1u);
    const std::optional<std::vector<formats::StoryPoint>> got = h.curves.at(sum).curve();
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->size(), read.size());
    for (size_t i = 0; i < read.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(std::bit_cast<std::uint32_t>((*got)[i].disp),
                std::bit_cast<std::uint32_t>(read[i].disp));
      EXPECT_EQ(std::bit_cast<std::uint32_t>((*got)[i].Q), std::bit_cast<std::uint32_t>(read[i].Q));
      EXPECT_EQ((*got)[i].fail_mode, read[i].fail_mode);
      EXPECT_EQ((*got)[i].failed_member, read[i].failed_member);
    }
    h.write_files(memory);
    ASSERT_NE(memory.find(sum), nullptr);
    EXPECT_EQ(*memory.find(sum), *text.find(sum));
  }
  std::fclose(out);
}

TEST(ProgramInfo, SwitchesAnswerYesTheirAbsenceNo) {
  common::ProgramInfo info = program_info();
  common::Arguments a = common::parse_arguments(info, {"S1", "--bricks", "--columns"});
  EXPECT_EQ(info.answers(a), (std::vector<std::string>{"S1", "Y", "N", "Y"}));
  EXPECT_EQ(info.answers(common::parse_arguments(info, {"S1"})),
            (std::vector<std::string>{"S1", "N", "N", "N"}));
}

}  // namespace
}  // namespace storysum
