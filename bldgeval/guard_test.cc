// What bldgeval refuses, and what it leaves on disk then: a command line whose option took a
// building, buildings and story files that are not where they should be. Each case runs the whole
// program and checks the status, the message and every file that must stay as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bldgeval/command.h"
#include "bldgeval/test_helpers.h"
#include "testing/support/support.h"

namespace fs = std::filesystem;

namespace bldgeval {
namespace {

using test_helpers::copy_example;
using test_helpers::ends_within_seconds;
using test_helpers::running;

using test_support::fresh_folder;
using test_support::names_in;
using test_support::read_file;
using test_support::replace_in_file;
using test_support::write_file;

struct Ran {
  int status = 0;
  std::string out, err;
};

// The whole program on `args` (after the program name).
Ran bldgeval_on(const std::vector<std::string>& args) {
  std::vector<char*> argv = {const_cast<char*>("bldgeval")};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Ran r;
  r.status = main_of(int(argv.size()), argv.data());
  r.out = testing::internal::GetCapturedStdout();
  r.err = testing::internal::GetCapturedStderr();
  return r;
}

// An option that names a file to write, given without its value, takes the next argument: that
// is refused whenever it is a building, a folder or a file of the suite, before anything is read
// or written.
TEST(Guard, AnOptionThatTookABuildingIsAUsageErrorAndNoFileChanges) {
  fs::path dir = fresh_folder("option-took-building");
  copy_example(dir / "b1");
  const std::string b1 = (dir / "b1").string();
  const std::vector<std::string> before = names_in(dir / "b1");
  const std::string idx = read_file(dir / "b1" / "school.idx");
  struct Case {
    std::vector<std::string> args;
    std::string refused;
  };
  const Case cases[] = {
      {{"--summary", b1 + "/school.idx", b1}, "the building or curve file '" + b1 + "/school.idx'"},
      {{"--summary", b1 + "/school", b1}, "the building '" + b1 + "/school'"},
      {{"--summary", b1, b1 + "/school"}, "the folder '" + b1 + "'"},
      {{"--summary", b1 + "/S1.sum", b1}, "the building or curve file '" + b1 + "/S1.sum'"},
      {{"--summary=", b1}, "the folder '" + b1 + "'"},  // an empty value takes the next one
      {{"--summary=", b1 + "/school"}, "the building '" + b1 + "/school'"},
  };
  fs::create_directories(dir / "yard");  // a building whose name reads as a yes
  fs::copy_file(dir / "b1" / "school.idx", dir / "yard" / "school.idx");
  const std::string yard = (dir / "yard").string();
  {
    Ran r = bldgeval_on({"--biaxial", yard, b1});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              "bldgeval: option '--biaxial' takes Y or N, not the building '" + yard + "'");
    EXPECT_FALSE(fs::exists(dir / "b1" / "school.rpd"));
  }
  for (const Case& c : cases) {
    Ran r = bldgeval_on(c.args);
    EXPECT_EQ(r.status, 2) << c.args[1];
    EXPECT_EQ(r.out, "") << c.args[1];
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              "bldgeval: --summary takes the name of a file to write, not " + c.refused +
                  " (give the value right after '--summary=')");
    EXPECT_EQ(read_file(dir / "b1" / "school.idx"), idx);
    EXPECT_EQ(names_in(dir / "b1"), before) << c.args[1];
  }
}

// A building file that is not there: nothing ran, so no program is named, and the results of an
// earlier run under that name are not touched (they are not this run's to judge).
TEST(Guard, NoBuildingFileIsSaidSoAndNothingOfTheNameIsRemoved) {
  fs::path dir = fresh_folder("no-building-file");
  fs::create_directories(dir);
  write_file(dir / "offce.rpd", "an earlier result");
  const std::string given = (dir / "offce").string();
  Ran r = bldgeval_on({"--no-plots", given});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "bldgeval: " + given + ": no building file " + given + ".idx\n");
  EXPECT_EQ(r.out,
            "\n" + given + ": stopped: no building file " + given + ".idx\n  warnings       0\n");
  EXPECT_EQ(read_file(dir / "offce.rpd"), "an earlier result");
}

// A second run on a building that is being evaluated waits for the first, saying so, and touches
// nothing until then; it leaves no lock file behind.
TEST(Guard, ASecondRunOnABuildingBeingEvaluatedWaitsForTheFirst) {
  fs::path dir = fresh_folder("locked");
  copy_example(dir);
  const fs::path lock = dir / ".bldgeval.lock";
  int held = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC,
                    0644);  // the first run, as it holds the lock
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  pid_t second = ::fork();
  if (second == 0) {
    ::alarm(30);
    std::freopen((dir / "err").c_str(), "w", stderr);
    std::freopen("/dev/null", "w", stdout);
    ::execl(RCQD_BLDGEVAL, "bldgeval", "--no-plots", "--no-report", (dir / "school").c_str(),
            static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  ASSERT_GT(second, 0);
  for (int i = 0; i < 1000 && read_file(dir / "err").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(read_file(dir / "err"),
            "bldgeval: " + (dir / "school").string() +
                ": waiting for another run that evaluates a building in its folder (" +
                lock.string() + " is locked)\n");
  EXPECT_FALSE(fs::exists(dir / "school.rpd"));
  EXPECT_FALSE(fs::exists(dir / "S1.cin"));
  ::unlink(lock.c_str());  // the first run ends
  ::close(held);
  int status = 0;
  ASSERT_EQ(::waitpid(second, &status, 0), second);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(fs::exists(dir / "school.rpd"));
  EXPECT_FALSE(fs::exists(lock));
}

// Every file under `dir` with its bytes, to see that a run left a folder as it was.
std::map<std::string, std::string> tree(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
    files[e.path().lexically_relative(dir).string()] =
        e.is_regular_file() ? read_file(e.path()) : "";
  return files;
}

// The whole program in a child process that a hang cannot hold for ever (a FIFO read blocks):
// standard output and error kept in dir/out and dir/err.
Ran bounded_run(const fs::path& dir, const std::vector<std::string>& args) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(30);
    std::freopen((dir / "out").c_str(), "w", stdout);
    std::freopen((dir / "err").c_str(), "w", stderr);
    std::vector<char*> argv = {const_cast<char*>("bldgeval")};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(RCQD_BLDGEVAL, argv.data());
    std::_Exit(127);
  }
  Ran r;
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = read_file(dir / "out");
  r.err = read_file(dir / "err");
  fs::remove(dir / "out");
  fs::remove(dir / "err");
  return r;
}

// Story curves named outside the building's folder, by a name that climbs out or an absolute
// one, are read as they stand and said so; no program runs there, nothing is drawn or removed
// there, and a file that is no story curve (/etc/passwd) lends none of its bytes to the table.
TEST(Guard, StoriesOutsideTheFolderAreOnlyRead) {
  fs::path top = fresh_folder("outside");
  copy_example(top / "b");
  copy_example(top / "other");
  const std::string other = (top / "other").string();
  ASSERT_EQ(bldgeval_on({"--no-report", "--no-plots", other}).status, 0);
  for (const char* f : {"S1.sum.png", "S2.sum.svg", "school.html"})
    write_file(top / "other" / f, "an earlier file of the other building");
  const std::map<std::string, std::string> other_before = tree(top / "other");
  struct Case {
    std::string s1, s2;  // the names of the first two floors' story curves
    int status;
    std::string stop;  // the end of the building's line on standard error
  };
  const std::string w = ": warning: story curve ";
  const std::string said =
      " lies outside the building's folder: read as it stands; no program runs for it and "
      "nothing is drawn or removed there (--shared-stories allows it)\n";
  const Case cases[] = {
      {"../other/S1.sum", other + "/S2.sum", 0, ""},
      {"../other/../other/S1.sum", "S2.sum", 0, ""},
      {"S1.sum", "/etc/passwd", 1,
       "bldgpga stopped on school.idx: /etc/passwd:1: count line: expected the point count (a "
       "whole number), found '...'\n"},
  };
  for (const Case& c : cases) {
    fs::remove_all(top / "b");
    copy_example(top / "b");
    replace_in_file(top / "b" / "school.idx", " S1.sum", " " + c.s1);
    replace_in_file(top / "b" / "school.idx", " S2.sum", " " + c.s2);
    const std::string b = (top / "b").string();
    Ran r = bldgeval_on({"--summary=" + (top / "t.csv").string(), b});
    EXPECT_EQ(r.status, c.status) << c.s1 << " " << c.s2;
    const std::string lead = "bldgeval: " + b + "/school";
    std::string expected;
    for (const std::string& s : {c.s1, c.s2})
      if (!s.starts_with("S")) expected += lead + w + s + said;
    if (!c.stop.empty()) expected += lead + ": " + c.stop;
    EXPECT_EQ(r.err, expected);
    EXPECT_EQ(tree(top / "other"), other_before) << c.s1 << " " << c.s2;
    std::string csv = read_file(top / "t.csv");
    EXPECT_EQ(csv.find("root:"), std::string::npos) << csv;
  }
}

// With --shared-stories the story curves of a shared folder are made there from their member
// files, as those of the building's own folder.
TEST(Guard, SharedStoriesAreMadeInTheirFolderWhenAllowed) {
  fs::path top = fresh_folder("shared");
  copy_example(top / "b");
  copy_example(top / "common");
  replace_in_file(top / "b" / "school.idx", " S1.sum", " ../common/S1.sum");
  Ran r = bldgeval_on({"--shared-stories", "--no-plots", "--no-report", (top / "b").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(fs::exists(top / "common" / "S1.cin"));
  EXPECT_TRUE(fs::exists(top / "common" / "S1.sum"));
  EXPECT_FALSE(fs::exists(top / "common" / "S2.cin"));
  EXPECT_FALSE(fs::exists(top / "b" / "S1.cin"));
  EXPECT_FALSE(fs::exists(top / "common" / ".bldgeval.lock"));
}

// What is not a regular file where an input belongs is refused before any program runs: a FIFO
// would block the reader for ever.
TEST(Guard, AFifoWhereAnInputBelongsIsRefusedBeforeAnythingRuns) {
  for (const char* name : {"S2.sum", "S1.col", "S3.wal", "S1.biax", "school.idx", "school.sec"}) {
    fs::path dir = fresh_folder(std::string("fifo-") + name);
    copy_example(dir);
    fs::remove(dir / name);  // (the example has no optional lists: .sec, .biax)
    ASSERT_EQ(::mkfifo((dir / name).c_str(), 0644), 0);
    Ran r = bounded_run(dir, {"--no-plots", (dir / "school").string()});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.err,
              "bldgeval: " + (dir / "school").string() + ": " + name + ": not a regular file\n");
    EXPECT_FALSE(fs::exists(dir / "S1.cin")) << name;
    EXPECT_FALSE(fs::exists(dir / "school.rpd")) << name;
  }
}

// A re-run that does not write the report or the plots again removes those of the earlier run
// (a page that says 0.7569 g beside a result of 0.4956 g is worse than none) and says so; what it
// writes again stays.
TEST(Guard, ARerunRemovesTheEarlierReportAndPlotsItDoesNotWriteAgain) {
  struct Case {
    std::vector<std::string> options;
    bool page_written;
  };
  const Case cases[] = {{{"--no-plots"}, true}, {{"--no-plots", "--no-report"}, false}};
  const std::vector<std::string> pictures = {"school.rpd.pga.png", "school.rpd.pushover.svg",
                                             "school.rpd.spectrum.gp", "S1.sum.png"};
  for (const Case& c : cases) {
    fs::path dir = fresh_folder("rerun" + std::to_string(c.options.size()));
    copy_example(dir);
    for (const std::string& f : pictures) write_file(dir / f, "an earlier picture");
    write_file(dir / "school.html", "an earlier page: PGA(max) 0.7569 g");
    std::vector<std::string> args = c.options;
    args.push_back((dir / "school").string());
    Ran r = bldgeval_on(args);
    EXPECT_EQ(r.status, 0) << r.err;
    size_t note = r.out.find("  note           removed ");
    ASSERT_NE(note, std::string::npos) << r.out;
    std::string line = r.out.substr(note, r.out.find('\n', note) - note);
    EXPECT_TRUE(line.ends_with(" (an earlier run's, not written again)")) << line;
    std::vector<std::string> gone = pictures;
    if (!c.page_written) gone.push_back("school.html");
    for (const std::string& f : gone) {
      EXPECT_FALSE(fs::exists(dir / f)) << f;
      EXPECT_NE(line.find(" " + (dir / f).string() + " "), std::string::npos) << f << line;
    }
    if (c.page_written) {
      EXPECT_EQ(line.find("school.html"), std::string::npos) << line;
    }
    EXPECT_EQ(fs::exists(dir / "school.html"), c.page_written);
    EXPECT_EQ(read_file(dir / "school.html").find("0.7569"), std::string::npos);
  }
}

// A gnuplot of the test's own on PATH that says it started (its pid and its parent's) and then
// waits: the run is caught while it draws.
class SlowGnuplot {
 public:
  explicit SlowGnuplot(const fs::path& dir) : dir_(dir), old_(std::getenv("PATH")) {
    fs::create_directories(dir / "bin");
    write_file(dir / "bin" / "gnuplot",
               "#!/bin/sh\necho $$ $PPID >> '" + (dir / "started").string() + "'\nexec sleep 60\n");
    fs::permissions(dir / "bin" / "gnuplot", fs::perms::owner_all);
    ::setenv("PATH", ((dir / "bin").string() + ":" + old_).c_str(), 1);
  }
  ~SlowGnuplot() { ::setenv("PATH", old_.c_str(), 1); }
  // The (gnuplot, its parent) pairs once `n` have started.
  std::vector<std::pair<pid_t, pid_t>> started(size_t n) const {
    std::vector<std::pair<pid_t, pid_t>> pids;
    for (int i = 0; i < 3000 && pids.size() < n; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      pids.clear();
      std::istringstream lines(read_file(dir_ / "started"));
      for (pid_t g, p; lines >> g >> p;) pids.push_back({g, p});
    }
    return pids;
  }

 private:
  fs::path dir_;
  std::string old_;
};

// Killed (SIGKILL) while its plots are drawn, the run leaves the new roof result without the
// earlier page beside it, and the gnuplot it started ends with it; a batch killed so takes its
// workers and their gnuplots with it.
TEST(Guard, AKilledRunShowsNoEarlierPageBesideTheNewResultAndLeavesNothingRunning) {
  for (const std::vector<std::string>& buildings :
       std::vector<std::vector<std::string>>{{"a"}, {"a", "b"}}) {
    fs::path dir = fresh_folder("killed" + std::to_string(buildings.size()));
    SlowGnuplot gnuplot(dir);
    for (const std::string& b : buildings) {
      copy_example(dir / b);
      write_file(dir / b / "school.html", "an earlier page");
      write_file(dir / b / "school.rpd", "an earlier result");
    }
    pid_t run = ::fork();
    if (run == 0) {
      ::alarm(60);
      if (::chdir(dir.c_str()) != 0) std::_Exit(126);
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      std::vector<const char*> argv = {"bldgeval", "--jobs=2"};
      for (const std::string& b : buildings) argv.push_back(b.c_str());
      argv.push_back(nullptr);
      ::execv(RCQD_BLDGEVAL, const_cast<char**>(argv.data()));
      std::_Exit(127);
    }
    ASSERT_GT(run, 0);
    std::vector<std::pair<pid_t, pid_t>> drawing = gnuplot.started(buildings.size());
    ASSERT_EQ(drawing.size(), buildings.size());
    ::kill(run, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(run, &status, 0), run);
    for (const std::string& b : buildings) {
      EXPECT_FALSE(fs::exists(dir / b / "school.html")) << b;
      EXPECT_NE(read_file(dir / b / "school.rpd"), "an earlier result") << b;
    }
    for (auto [g, parent] : drawing) {
      EXPECT_TRUE(ends_within_seconds(g, 5)) << "gnuplot " << g;
      EXPECT_TRUE(ends_within_seconds(parent, 5)) << "its parent " << parent;
    }
  }
}

// A building file that gives the pushover curve itself is curvepga's: bldgeval runs curvepga on
// it (its result and check log byte for byte as curvepga writes them alone), draws and reports
// it; when curvepga stops, bldgeval says so in curvepga's words.
TEST(Guard, ABuildingFileWithASuppliedPushoverCurveRunsCurvepga) {
  const fs::path fixtures = fs::path(RCQD_EXAMPLE) / ".." / ".." / "curvepga" / "fixtures";
  {
    fs::path dir = fresh_folder("supplied");
    fs::create_directories(dir);
    const fs::path given = fixtures / "same_curve_as_bldgpga";
    fs::copy_file(given / "same.idx", dir / "same.idx");
    for (const char* f : {"same.rpd", "same.ack", "same.rpd.pga.png", "same.html"})
      write_file(dir / f, "an earlier file");
    Ran r = bldgeval_on({"--no-plots", (dir / "same").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(dir / "same.rpd"), read_file(given / "expected" / "same.rpd"));
    EXPECT_EQ(read_file(dir / "same.ack"), read_file(given / "expected" / "same.ack"));
    EXPECT_NE(r.out.find("\n  PGA(max)       0.3814 g\n"), std::string::npos) << r.out;
    EXPECT_NE(read_file(dir / "same.html").find("0.3814 g"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "same.rpd.pga.png"));  // not drawn again: said in a note
  }
  {
    fs::path dir = fresh_folder("supplied-stop");
    fs::create_directories(dir);
    fs::copy_file(fixtures / "stop_curve_ends_early" / "b.idx", dir / "b.idx");
    Ran r = bldgeval_on({"--no-plots", (dir / "b").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "bldgeval: " + (dir / "b").string() +
                         ": curvepga stopped on b.idx: b.idx:8: curve point 3: expected the roof "
                         "displacement (a number) after the base shear on line 7, found end of "
                         "file\n");
    EXPECT_FALSE(fs::exists(dir / "b.rpd"));
  }
}

// The index page goes beside the summary table as index.html only over nothing or over an index
// page bldgeval wrote; an unrelated index.html there stays as it was, and --index names another.
TEST(Guard, AnUnrelatedIndexBesideTheTableIsNotReplaced) {
  fs::path dir = fresh_folder("index");
  copy_example(dir / "a");
  copy_example(dir / "b");
  const std::string site =
      "<!DOCTYPE html>\n<html><head><title>The office's start page</title></head></html>\n";
  const std::string index = (dir / "out" / "index.html").string();
  const std::string table = "--summary=" + (dir / "out" / "t.csv").string();
  const std::string a = (dir / "a").string(), b = (dir / "b").string();
  fs::create_directories(dir / "out");
  struct Case {
    std::string before;  // index.html beside the table before the run; "-": none
    std::vector<std::string> extra;
    int status;
    bool replaced;  // index.html beside the table is a new index page
  };
  const Case cases[] = {
      {"-", {}, 0, true},
      {"bldgeval's", {}, 0, true},  // the page of the case before
      {site, {}, 1, false},
      {site, {"--index=" + (dir / "out" / "buildings.html").string()}, 0, false},
  };
  for (const Case& c : cases) {
    fs::remove(dir / "out" / "buildings.html");
    if (c.before == "-") fs::remove(index);
    if (c.before == site) write_file(index, site);
    std::vector<std::string> args = {"--no-plots", table};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    args.insert(args.end(), {a, b});
    Ran r = bldgeval_on(args);
    EXPECT_EQ(r.status, c.status) << c.before << r.err;
    if (c.replaced) {
      EXPECT_NE(read_file(index).find("<title>Seismic capacity of 2 buildings</title>"),
                std::string::npos);
      EXPECT_NE(r.out.find("\nindex: " + index + "\n"), std::string::npos) << r.out;
    } else {
      EXPECT_EQ(read_file(index), site);
    }
    if (c.status == 1) {
      EXPECT_EQ(r.err, "bldgeval: " + index +
                           ": not replaced: it is not an index page that bldgeval wrote (name the "
                           "index with --index=FILE)\n");
    }
    EXPECT_EQ(fs::exists(dir / "out" / "buildings.html"), !c.extra.empty());
  }
}

}  // namespace
}  // namespace bldgeval
