#include <gtest/gtest.h>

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

TEST(ProgramInfo, SwitchesAnswerYesTheirAbsenceNo) {
  common::ProgramInfo info = program_info();
  common::Arguments a = common::parse_arguments(info, {"S1", "--bricks", "--columns"});
  EXPECT_EQ(info.answers(a), (std::vector<std::string>{"S1", "Y", "N", "Y"}));
  EXPECT_EQ(info.answers(common::parse_arguments(info, {"S1"})),
            (std::vector<std::string>{"S1", "N", "N", "N"}));
}

}  // namespace
}  // namespace storysum
