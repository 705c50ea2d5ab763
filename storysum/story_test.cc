#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/stop.h"
#include "storysum/storysum.h"

namespace storysum {
namespace {
namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class InProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("storysum_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  void run_story(const std::vector<std::string>& answers) {
    std::FILE* out = std::tmpfile();
    common::Console console(answers, out);
    storysum::run(console);
    std::fclose(out);
  }
  fs::path dir_, old_;
};

// The one-command building evaluation calls run() many times in one process: nothing may carry
// over from one story to the next.
TEST_F(InProcess, RunsTwiceWithTheSameResult) {
  std::ofstream("S.cin") << "C 1:\n\n1:s:R  C1\n   0.000       0.000\n   0.500      10.000\n"
                            "   1.000      20.000\n   2.000      30.000\n   2.000      30.000\n"
                            "Failmode: s   Fail position: E\n\n";
  run_story({"S", "Y", "N", "N"});
  std::string sum = slurp("S.sum"), sck = slurp("S.sck");
  run_story({"S", "Y", "N", "N"});
  EXPECT_EQ(slurp("S.sum"), sum);
  EXPECT_EQ(slurp("S.sck"), sck);
  EXPECT_NE(sum.find("       s          C1\n"), std::string::npos);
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
  std::ofstream("S.cin") << "C 1:\n\n1:s:R  C1\n   0.000       0.000\n   0.500      10.000\n"
                            "   1.000      20.000\n   2.000      30.000\n 100.000      30.000\n"
                            "Failmode: s   Fail position: E\n\n";
  run_story({"S", "Y", "N", "N"});
  const std::string earlier = slurp("S.sum");
  ASSERT_GT(earlier.size(), 80000u);
  std::ofstream("S.cin", std::ios::app) << "\n";  // the same story, run again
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
  EXPECT_EQ(slurp("S.sum"), earlier);
  const std::string sck = slurp("S.sck"), reason = "\nS.sum: cannot write: File too large\n";
  EXPECT_EQ(sck.substr(sck.size() - reason.size()), reason);
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 3u) << "S.cin, S.sum and S.sck, no temporary";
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
