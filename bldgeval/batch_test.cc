// The batch's worker pool, its summary table and its command line.
#include "bldgeval/batch.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "bldgeval/command.h"
#include "bldgeval/test_helpers.h"
#include "common/stop.h"
#include "testing/support/support.h"

namespace fs = std::filesystem;

namespace bldgeval {
namespace {

using test_helpers::ends_within_seconds;
using test_helpers::running;

using test_support::fresh_folder;
using test_support::read_file;

// TMPDIR pointed at a folder of the test's own while it lives, to see what the pool leaves there.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const fs::path& dir) : dir_(dir) {
    const char* old = std::getenv("TMPDIR");
    had_ = old != nullptr;
    if (had_) old_ = old;
    fs::create_directories(dir);
    ::setenv("TMPDIR", dir.c_str(), 1);
  }
  ~TemporaryFolder() {
    if (had_)
      ::setenv("TMPDIR", old_.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  bool empty() const { return fs::is_empty(dir_); }

 private:
  fs::path dir_;
  std::string old_;
  bool had_ = false;
};

Outcome lost_outcome(size_t, const std::string& why) {
  Outcome o;
  o.summary = "lost: " + why;
  return o;
}

// Seven buildings in five folders, two workers at a time: the outcomes come in the order given,
// one worker does a folder's buildings and those that share a story file with them (folders c, d
// and e through s1 and s2), and never more than two run at once (each counts the markers of the
// running ones while it holds its own).
TEST(Workers, OutcomesInTheOrderGivenOneWorkerPerFolderOrSharedStoryAtMostJobsAtOnce) {
  fs::path dir = fresh_folder("pool");
  TemporaryFolder tmp(dir / "tmp");
  const std::vector<std::vector<std::string>> keys = {
      {"a"}, {"b"}, {"a"}, {"c", "s1"}, {"b"}, {"d", "s2"}, {"e", "s2", "s1"}};
  auto work = [&](size_t i) {
    fs::path mine = dir / ("running." + std::to_string(i));
    std::ofstream(mine) << i;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    size_t running = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
      running += e.path().filename().string().rfind("running.", 0) == 0;
    fs::remove(mine);
    Outcome o;
    o.ok = true;
    o.summary = std::to_string(::getpid());
    o.row = std::to_string(running);
    return o;
  };
  std::vector<size_t> order;
  std::vector<Outcome> got;
  run_workers(keys, 2, work, lost_outcome, [&](size_t i, const Outcome& o) {
    order.push_back(i);
    got.push_back(o);
  });
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(got.size(), 7u);
  for (const Outcome& o : got) {
    EXPECT_TRUE(o.ok) << o.summary;
    EXPECT_LE(std::stoi(o.row), 2) << "workers running at once";
    EXPECT_NE(o.summary, std::to_string(::getpid()));  // done in a worker, not here
  }
  EXPECT_EQ(got[0].summary, got[2].summary);  // folder a: one worker
  EXPECT_EQ(got[1].summary, got[4].summary);  // folder b
  EXPECT_NE(got[0].summary, got[1].summary);
  EXPECT_NE(got[0].summary, got[3].summary);
  EXPECT_EQ(got[3].summary, got[5].summary);  // c and d through e
  EXPECT_EQ(got[3].summary, got[6].summary);
  EXPECT_NE(got[1].summary, got[3].summary);
  EXPECT_TRUE(tmp.empty());
}

// A worker killed in its first building loses that one and the next of its folder; one whose
// outcome cannot be passed back loses that one; the others come through, and the scratch folder
// is gone in every case.
TEST(Workers, ADeadWorkerLosesOnlyItsOwnBuildingsAndNoScratchFileStays) {
  fs::path dir = fresh_folder("dead");
  TemporaryFolder tmp(dir / "tmp");
  const std::vector<std::vector<std::string>> keys = {
      {"a"}, {"killed"}, {"killed"}, {"throws"}, {"b"}};
  auto work = [&](size_t i) -> Outcome {
    if (i == 1) ::raise(SIGKILL);
    if (i == 3) throw std::runtime_error("no outcome");
    Outcome o;
    o.ok = true;
    o.summary = "evaluated " + std::to_string(i);
    return o;
  };
  std::vector<Outcome> got;
  run_workers(keys, 3, work, lost_outcome, [&](size_t, const Outcome& o) { got.push_back(o); });
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].summary, "evaluated 0");
  const std::string killed =
      "lost: the evaluation ended abnormally: its worker was ended by signal 9 (Killed)";
  EXPECT_EQ(got[1].summary, killed);
  EXPECT_EQ(got[2].summary, killed);
  EXPECT_EQ(got[3].summary,
            "lost: the evaluation ended abnormally: its worker could not pass its result back "
            "(exit status 1)");
  EXPECT_EQ(got[4].summary, "evaluated 4");
  EXPECT_TRUE(tmp.empty());
}

// A batch that is killed, by SIGTERM or by SIGKILL that nothing can catch, takes its workers with
// it, and leaves nothing in the temporary folder.
TEST(Workers, KilledBatchTakesItsWorkersWithItAndLeavesNothingOnDisk) {
  for (int sig : {SIGTERM, SIGKILL}) {
    fs::path dir = fresh_folder("killed" + std::to_string(sig));
    TemporaryFolder tmp(dir / "tmp");
    pid_t batch = ::fork();
    if (batch == 0) {
      run_workers(
          {{"a"}, {"b"}}, 2,
          [&](size_t i) {
            std::ofstream(dir / ("worker." + std::to_string(i))) << ::getpid();
            std::this_thread::sleep_for(std::chrono::seconds(30));
            return Outcome{};
          },
          lost_outcome, [](size_t, const Outcome&) {});
      std::_Exit(0);
    }
    ASSERT_GT(batch, 0);
    for (int i = 0; i < 500 && !(fs::exists(dir / "worker.0") && fs::exists(dir / "worker.1")); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // both pids written
    ::kill(batch, sig);
    int status = 0;
    ASSERT_EQ(::waitpid(batch, &status, 0), batch);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    for (const char* w : {"worker.0", "worker.1"}) {
      pid_t worker = std::stoi(read_file(dir / w));
      EXPECT_TRUE(ends_within_seconds(worker, 5)) << w << " still running after signal " << sig;
    }
    EXPECT_TRUE(tmp.empty());
  }
}

// A batch that ends early (here the caller's own code throws) ends each worker's process group:
// also what a worker started (a gnuplot; here a sleep) is gone.
TEST(Workers, ABatchThatEndsEarlyEndsWhatItsWorkersStarted) {
  fs::path dir = fresh_folder("group");
  const fs::path started = dir / "started";
  auto work = [&](size_t i) -> Outcome {
    if (i == 1) {
      pid_t p = ::fork();
      if (p == 0) {
        ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        std::_Exit(127);
      }
      std::ofstream(started) << p;
      std::this_thread::sleep_for(std::chrono::seconds(30));
    }
    return Outcome{};
  };
  auto ready = [&](size_t i, const Outcome&) {
    for (int k = 0; k < 500 && read_file(started).empty(); ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (i == 0) throw std::runtime_error("the caller gives up");
  };
  EXPECT_THROW(run_workers({{"a"}, {"b"}}, 2, work, lost_outcome, ready), std::runtime_error);
  ASSERT_FALSE(read_file(started).empty());
  EXPECT_TRUE(ends_within_seconds(std::stoi(read_file(started)), 5));
}

// Started with SIGCHLD ignored, the system reaps the workers itself: the outcomes still come
// (through the pipes), a dead worker is still told apart, and the batch ends.
TEST(Workers, OutcomesComeWithSigchldIgnored) {
  fs::path dir = fresh_folder("sigign");
  pid_t batch = ::fork();
  if (batch == 0) {
    std::signal(SIGCHLD, SIG_IGN);
    ::alarm(60);  // a hang is a failure, not a test that never ends
    std::string got;
    run_workers(
        {{"a"}, {"b"}, {"c"}}, 2,
        [](size_t i) {
          if (i == 1) ::raise(SIGKILL);
          Outcome o;
          o.ok = true;
          o.summary = "evaluated " + std::to_string(i);
          return o;
        },
        lost_outcome, [&](size_t, const Outcome& o) { got += o.summary + "\n"; });
    test_support::write_file(dir / "got", got);
    std::_Exit(0);
  }
  ASSERT_GT(batch, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(batch, &status, 0), batch);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(read_file(dir / "got"),
            "evaluated 0\n"
            "lost: the evaluation ended abnormally: its result did not come back whole\n"
            "evaluated 2\n");
}

// The keys that keep buildings apart from each other in a batch: two folders whose building
// files name one story curve (by different names) share its key, and so one worker.
TEST(Workers, BuildingsThatNameOneStoryCurveShareAKey) {
  fs::path dir = fresh_folder("keys");
  fs::create_directories(dir / "common");
  fs::create_directories(dir / "b1");
  fs::create_directories(dir / "b2");
  test_support::write_file(dir / "b1" / "x.idx", "1\n ../common/S1.sum 390 3.4\n 0.67 5 1\n");
  test_support::write_file(dir / "b2" / "y.idx",
                           "1\n " + (dir / "common" / "S1.sum").string() + " 390 3.4\n 0.67 5 1\n");
  test_support::write_file(dir / "b2" / "z.idx", "1\n S1.sum 390 3.4\n 0.67 5 1\n");
  std::vector<std::string> k1 = building_keys((dir / "b1" / "x").string());
  std::vector<std::string> k2 = building_keys((dir / "b2" / "y").string());
  std::vector<std::string> k3 = building_keys((dir / "b2" / "z").string());
  const std::string story = fs::weakly_canonical(dir / "common" / "S1.sum").string();
  EXPECT_EQ(k1, (std::vector<std::string>{fs::weakly_canonical(dir / "b1").string(), story}));
  EXPECT_EQ(k2[1], story);
  EXPECT_EQ(k2[0], k3[0]);  // one folder
  EXPECT_NE(k3[1], story);
}

TEST(SummaryTable, HeadingAndRowsAndATableThatCannotBeWrittenNamesTheFile) {
  fs::path dir = fresh_folder("table");
  Outcome o;
  o.row = "school,ok\n";
  write_table((dir / "t.csv").string(), {o});
  EXPECT_EQ(read_file(dir / "t.csv").substr(0, 9), "building,");
  EXPECT_NE(read_file(dir / "t.csv").find("\nschool,ok\n"), std::string::npos);
  try {
    write_table((dir / "none" / "t.csv").string(), {o});
    FAIL() << "a table in a folder that is not there";
  } catch (const common::Stop& e) {
    EXPECT_NE(std::string(e.what()).find("<" + (dir / "none" / "t.csv").string() + ">"),
              std::string::npos)
        << e.what();
  }
}

common::Arguments args(std::vector<std::string> a) {
  return common::parse_arguments(program_info(), a);
}

// The options in every GNU form, and the values refused.
TEST(CommandLine, GnuFormsOfTheOptionsAndWrongValuesAreUsageErrors) {
  for (const std::vector<std::string>& forms : std::vector<std::vector<std::string>>{
           {"-j4", "b"}, {"-j", "4", "b"}, {"--jobs=4", "b"}, {"--jobs", "4", "b"}})
    EXPECT_EQ(command_of(args(forms)).jobs, 4) << forms[0];
  Command c = command_of(args({"--biaxial", "Yes", "--demand=0.5", "--summary", "s.csv",
                               "--no-plots", "--no-report", "--verbose", "b1", "b2/"}));
  EXPECT_EQ(c.options.biaxial, 'Y');
  EXPECT_DOUBLE_EQ(c.options.demand, 0.5);
  EXPECT_EQ(c.summary, "s.csv");
  EXPECT_FALSE(c.options.plots);
  EXPECT_FALSE(c.options.report);
  EXPECT_TRUE(c.verbose);
  EXPECT_EQ(c.buildings, (std::vector<std::string>{"b1", "b2/"}));

  const std::vector<std::vector<std::string>> wrong = {
      {"--jobs=0", "b"},      {"--jobs=257", "b"}, {"-jmany", "b"},
      {"--demand=-0.1", "b"}, {"--demand=x", "b"}, {"--biaxial=maybe", "b"},
      {"--frobnicate", "b"},  {"--jobs"},          {"--no-plots"},  // no building
  };
  for (const std::vector<std::string>& w : wrong)
    EXPECT_THROW(command_of(args(w)), common::UsageError) << w[0];
}

TEST(CommandLine, HelpFitsIn80ColumnsAndEndsWithTheExitStatus) {
  std::vector<char*> argv = {const_cast<char*>("bldgeval"), const_cast<char*>("--help")};
  testing::internal::CaptureStdout();
  int status = main_of(2, argv.data());
  std::string help = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_NE(help.find("\nExit status:\n  0  every building was evaluated"), std::string::npos);
  EXPECT_EQ(help.find("asks for the base name"), std::string::npos);  // it has no dialogue
}

// A building whose story file name is 5000 characters long stops with a clear message and the
// batch evaluates the next one, in this process and in workers alike.
TEST(Batch, GoesOnPastABuildingWhoseStoryFileNameIsTooLong) {
  for (const char* jobs : {"--jobs=1", "--jobs=2"}) {
    fs::path dir = fresh_folder(std::string("long") + jobs[7]);
    for (const char* b : {"long", "good"}) {
      fs::create_directories(dir / b);
      for (const fs::directory_entry& e : fs::directory_iterator(RCQD_EXAMPLE))
        if (e.path().extension() != ".md") fs::copy_file(e.path(), dir / b / e.path().filename());
    }
    std::string idx = read_file(dir / "long" / "school.idx");
    idx.replace(idx.find(" S2.sum"), 7, " " + std::string(5000, 'S') + ".sum");
    test_support::write_file(dir / "long" / "school.idx", idx);
    const std::string table = "--summary=" + (dir / "t.csv").string();
    const std::string b1 = (dir / "long" / "school").string(), b2 = (dir / "good/").string();
    std::vector<const char*> argv = {"bldgeval",    jobs,       "--no-plots", "--no-report",
                                     table.c_str(), b1.c_str(), b2.c_str()};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = main_of(int(argv.size()), const_cast<char**>(argv.data()));
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << jobs;
    EXPECT_NE(err.find("bldgeval: " + b1 + ": bldgpga stopped on school.idx: File <SSS"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find(".sum> open failed: File name too long\n"), std::string::npos) << err;
    EXPECT_NE(out.find("\n" + b1 + ": stopped in bldgpga on school.idx\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("\n" + b2 + "school: 3 floors"), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with("1 evaluated, 1 stopped\n")) << out;
    std::string rows = read_file(dir / "t.csv");
    EXPECT_NE(rows.find("\n" + b2 + "school,ok,3,"), std::string::npos) << rows;
  }
}

// The program itself, started with SIGCHLD ignored (as some shells and daemons start their
// children), evaluates a batch in workers to its end.
TEST(Batch, JobsRunToTheirEndWhenStartedWithSigchldIgnored) {
  fs::path dir = fresh_folder("sigchld");
  for (const char* b : {"a", "b"}) {
    fs::create_directories(dir / b);
    for (const fs::directory_entry& e : fs::directory_iterator(RCQD_EXAMPLE))
      if (e.path().extension() != ".md") fs::copy_file(e.path(), dir / b / e.path().filename());
  }
  pid_t run = ::fork();
  if (run == 0) {
    std::signal(SIGCHLD, SIG_IGN);  // kept across exec
    ::alarm(120);                   // a hang is a failure, not a test that never ends
    if (::chdir(dir.c_str()) != 0) std::_Exit(126);
    std::freopen("out", "w", stdout);
    ::execl(RCQD_BLDGEVAL, "bldgeval", "--jobs=2", "--no-plots", "--no-report", "a", "b",
            static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  ASSERT_GT(run, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(run, &status, 0), run);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::string out = read_file(dir / "out");
  EXPECT_NE(out.find("\na/school: 3 floors"), std::string::npos) << out;
  EXPECT_NE(out.find("\nb/school: 3 floors"), std::string::npos) << out;
  EXPECT_TRUE(out.ends_with("2 evaluated, 0 stopped\n")) << out;
}

}  // namespace
}  // namespace bldgeval
