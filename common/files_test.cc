#include "common/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/stop.h"
#include "testing/support/support.h"

namespace common {
namespace {

namespace fs = std::filesystem;

// A scratch folder of its own for each test.
class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test programs running side by side out of each other's
    // folders.
    dir_ = fs::path(::testing::TempDir()) /
           ("files_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // One test makes the folder read-only; without write permission its entries could not be
    // removed.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> v;
    for (auto& e : fs::directory_iterator(dir_)) v.push_back(e.path().filename().string());
    // A directory iterator gives entries in no fixed order, so they are sorted before being
    // compared.
    std::sort(v.begin(), v.end());
    return v;
  }
  fs::path dir_;
};

// Returns a marker text when nothing is thrown, so a missing stop shows up as a mismatch in the
// comparison.
std::string stop_text(const std::function<void()>& f) {
  try {
    f();
  } catch (const Stop& e) {
    return e.what();
  }
  return "(no stop)";
}

TEST_F(OutputFileTest, AResultIsPutInPlaceOnlyWhenCommitted) {
  write("S1.cin", "good curve of yesterday\n");
  {
    OutputFile f(path("S1.cin"), OutputFile::result, "S1.cin");
    f.print("C %d:\n\n", 5);
    EXPECT_EQ(read("S1.cin"), "good curve of yesterday\n");  // nothing shows while it is written
    // the run stops here: the object goes without a commit
  }
  EXPECT_EQ(read("S1.cin"), "good curve of yesterday\n");
  EXPECT_EQ(names(), std::vector<std::string>{"S1.cin"});  // and no temporary is left
  {
    OutputFile f(path("S1.cin"), OutputFile::result, "S1.cin");
    f.print("C %d:\n\n", 5);
    f.commit();
  }
  EXPECT_EQ(read("S1.cin"), "C 5:\n\n");
  EXPECT_EQ(names(), std::vector<std::string>{"S1.cin"});
}

TEST_F(OutputFileTest, ACheckLogShowsHowFarTheRunGotAndWhyItStopped) {
  OutputFile log(path("S1.cck"), OutputFile::log, "S1.cck");
  OutputFile cin(path("S1.cin"), OutputFile::result, "S1.cin");
  EXPECT_THROW(with_check_logs({&log},
                               [&] {
                                 log.print("MATERIAL & SECTION FACTORS:\n");
                                 cin.print("C 1:\n\n");
                                 throw Stop("\nERROR!! Qy<Qcr!!   C1\n");
                               }),
               Stop);
  // The log is still open here; the text can be read because note_stop flushes it. The message
  // already ends with a line end, so no second one is added.
  EXPECT_EQ(read("S1.cck"), "MATERIAL & SECTION FACTORS:\n\nERROR!! Qy<Qcr!!   C1\n");
}

TEST_F(OutputFileTest, AResultKeepsThePermissionsOfTheFileItReplaces) {
  write("S1.sum", "old\n");
  fs::permissions(path("S1.sum"), fs::perms(0640));
  {
    OutputFile f(path("S1.sum"), OutputFile::result, "S1.sum");
    f.print("new\n");
    f.commit();
  }
  EXPECT_EQ(read("S1.sum"), "new\n");
  EXPECT_EQ(fs::status(path("S1.sum")).permissions() & fs::perms::all, fs::perms(0640));
}

// A result or check-log name that is a symbolic link (to a file elsewhere, or to nothing) is
// replaced by a regular file of its own: what the link pointed to is neither written nor created,
// and no temporary stays beside it.
TEST_F(OutputFileTest, ANameThatIsALinkIsReplacedNeverWrittenThrough) {
  fs::create_directories(path("victim"));
  struct Case {
    OutputFile::Kind kind;
    const char* target;  // relative to the link's folder
    bool target_exists;
  };
  const Case cases[] = {
      {OutputFile::result, "victim/.bashrc", true},
      {OutputFile::log, "victim/.bashrc", true},
      {OutputFile::result, "victim/new", false},
      {OutputFile::log, "victim/new", false},
  };
  for (const Case& c : cases) {
    fs::remove(path("victim/new"));
    write("victim/.bashrc", "alias ls='ls -F'\n");
    fs::remove(path("S1.cin"));
    fs::create_symlink(c.target, path("S1.cin"));
    {
      OutputFile f(path("S1.cin"), c.kind, "S1.cin");
      f.print("C %d:\n", 5);
      f.commit();
    }
    EXPECT_FALSE(fs::is_symlink(path("S1.cin"))) << c.target;
    EXPECT_EQ(read("S1.cin"), "C 5:\n") << c.target;
    EXPECT_EQ(read("victim/.bashrc"), "alias ls='ls -F'\n") << c.target;
    EXPECT_FALSE(fs::exists(path("victim/new"))) << c.target;
    EXPECT_EQ(names(), (std::vector<std::string>{"S1.cin", "victim"})) << c.target;
  }
}

// A result that does not end well leaves the link it was to replace as it was.
TEST_F(OutputFileTest, AStoppedResultLeavesALinkOfItsNameAlone) {
  write("real.sum", "old\n");
  fs::create_symlink("real.sum", path("S1.sum"));
  {
    OutputFile f(path("S1.sum"), OutputFile::result, "S1.sum");
    f.print("new\n");
  }
  EXPECT_TRUE(fs::is_symlink(path("S1.sum")));
  EXPECT_EQ(read("real.sum"), "old\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"S1.sum", "real.sum"}));
}

// A write-protected file of a result's or check log's name (chmod 444) is refused as a shell's
// redirection refuses it, and stays as it was with nothing beside it; with force it is replaced,
// keeping its permissions.
TEST_F(OutputFileTest, AWriteProtectedFileIsRefusedUnlessForced) {
  for (OutputFile::Kind kind : {OutputFile::result, OutputFile::log}) {
    for (bool force : {false, true}) {
      fs::remove(path("S1.cin"));
      write("S1.cin", "kept\n");
      fs::permissions(path("S1.cin"), fs::perms(0444));
      std::string reason;
      try {
        OutputFile f(path("S1.cin"), kind, "S1.cin", force);
        f.print("new\n");
        f.commit();
      } catch (const Stop& e) {
        EXPECT_STREQ(e.what(), "\n File <S1.cin> open failed.\n");
        reason = e.reason();
      }
      EXPECT_EQ(reason, force ? "" : "Permission denied (write-protected; --force replaces it)");
      EXPECT_EQ(read("S1.cin"), force ? "new\n" : "kept\n");
      EXPECT_EQ(fs::status(path("S1.cin")).permissions() & fs::perms::all, fs::perms(0444));
      EXPECT_EQ(names(), std::vector<std::string>{"S1.cin"});
    }
  }
}

TEST_F(OutputFileTest, AFullDiskStopsWithTheFileAndTheReason) {
  if (!test_support::make_full_device(path("S1.cin"))) GTEST_SKIP() << "cannot make a device";
  for (OutputFile::Kind kind : {OutputFile::result, OutputFile::log}) {
    EXPECT_EQ(stop_text([&] {
                OutputFile f(path("S1.cin"), kind, "S1.cin");
                f.print("C %d:\n\n", 5);
                f.commit();
              }),
              "\nS1.cin: cannot write: No space left on device");
  }
}

TEST_F(OutputFileTest, AFileSizeLimitStopsTheWriteInsteadOfCuttingTheFile) {
  write("S1.sum", "yesterday's story curve\n");
  // In a child, so that the limit and the signal disposition stay there.
  pid_t pid = ::fork();
  // The child leaves through _exit, so it neither runs the parent's exit handlers nor flushes
  // copies of its buffered output.
  if (pid == 0) {
    // By default this signal ends the process; once it is ignored, the write past the limit fails
    // with an error that can be reported.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim = {1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    std::string text = stop_text([&] {
      OutputFile f(path("S1.sum"), OutputFile::result, "S1.sum");
      // Each line has at least 43 characters, so the loop asks for over 43000 bytes against a
      // limit of 1000.
      for (int i = 0; i < 1000; ++i)
        f.print("    %.3f       %.3f       -        -----\n", i * 0.05, 1.0);
      f.commit();
    });
    ::_exit(text == "\nS1.sum: cannot write: File too large" ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read("S1.sum"), "yesterday's story curve\n");
  EXPECT_EQ(names(), std::vector<std::string>{"S1.sum"});
}

TEST_F(OutputFileTest, AFolderThatCannotBeWrittenGivesTheOpenMessageAndTheReason) {
  // Permissions bind only an ordinary user: as root the child drops to nobody first.
  fs::permissions(dir_, fs::perms(0555));
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    int code = 0;
    for (OutputFile::Kind kind : {OutputFile::result, OutputFile::log}) {
      try {
        OutputFile f(path("S1.cin"), kind, "S1.cin");
        code = 3;
      } catch (const Stop& e) {
        if (std::string(e.what()) != "\n File <S1.cin> open failed.\n" ||
            e.reason() != "Permission denied")
          code = 4;
      }
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(BaseName, TheProgramsOwnInputExtensionMayBeGiven) {
  EXPECT_EQ(base_name("S1", {".col"}), "S1");
  // base_name looks on the disk for "S1.col.col", so this expects no such file in the current
  // folder.
  EXPECT_EQ(base_name("S1.col", {".col"}), "S1");
  EXPECT_EQ(base_name("b12/S1.col", {".col"}), "b12/S1");
  EXPECT_EQ(base_name("S1.wal", {".col"}), "S1.wal");
  EXPECT_EQ(base_name(".col", {".col"}), ".col");  // nothing would be left of the name
  // The extensions are tried in order: ".cin" does not match, ".win" does and is dropped.
  EXPECT_EQ(base_name("S1.win", {".cin", ".win", ".bin"}), "S1");
}

}  // namespace
}  // namespace common
