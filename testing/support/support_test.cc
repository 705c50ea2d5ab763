#include "testing/support/support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "common/stop.h"

namespace fs = std::filesystem;

namespace test_support {
namespace {

// A forked child that ends normally runs the process's exit handlers: the scratch folder stays its
// parent's, made once and removed only by the parent.
TEST(ProcessFolder, OutlivesAForkedChildThatEndsNormally) {
  const fs::path dir = process_folder();
  write_file(dir / "kept", "x");
  pid_t child = ::fork();
  if (child == 0) {
    bool same = process_folder() == dir;
    std::exit(same ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(read_file(dir / "kept"), "x");
  EXPECT_NE(dir.filename().string().rfind("rcqd_tests_", 0), std::string::npos) << dir;
}

// The program's files are opened in the folder given while the working directory stays; its
// console text, its warnings (led by the program's name) and its stop come back apart; a file that
// is no regular file reads as "" (a link to /dev/full is not read without end).
TEST(RunProgram, FolderConsoleWarningsAndStopApart) {
  const fs::path dir = fresh_folder("run");
  const fs::path here = fs::current_path();
  std::string opened;
  ProgramRun r = run_program("prog", dir, {"base"}, [&](common::Console& c, common::Folder& f) {
    std::string base = c.ask_word("\nName:", "the name");
    opened = dynamic_cast<common::DiskFolder&>(f).path(base + ".txt");
    write_file(opened, "written");
    std::fputs("on the console\n", c.out());
    c.warn("a slip");
    throw common::Stop("\nstopped");
  });
  EXPECT_EQ(fs::current_path(), here);
  EXPECT_EQ(opened, (dir / "base.txt").string());
  EXPECT_EQ(read_file(dir / "base.txt"), "written");
  EXPECT_EQ(r.console, "on the console\n");
  EXPECT_EQ(r.warnings, "prog: warning: a slip\n");
  EXPECT_EQ(r.stop, "\nstopped");
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"base.txt"});
  EXPECT_EQ(fresh_folder("run"), dir);
  EXPECT_TRUE(fs::is_empty(dir));
  if (fs::exists("/dev/full")) {
    fs::create_symlink("/dev/full", dir / "full");
    EXPECT_EQ(read_file(dir / "full"), "");
  }
}

}  // namespace
}  // namespace test_support
