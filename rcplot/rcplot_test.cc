// End-to-end drawing with gnuplot: skipped where gnuplot is not installed.
#include "rcplot/rcplot.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/stop.h"
#include "rcplot/gnuplot.h"
#include "testing/support/support.h"

namespace fs = std::filesystem;

namespace rcplot {
namespace {

bool have_gnuplot() {
  // getenv gives null when PATH is unset, and a std::string must not be built from null.
  const char* path = std::getenv("PATH");
  return !find_on_path("gnuplot", path == nullptr ? "" : path).empty();
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would end only the helper and the test would go on.
#define REQUIRE_GNUPLOT()                                                    \
  if (!have_gnuplot())                                                       \
  GTEST_SKIP() << "gnuplot is not on PATH (rcplot/install-deps.sh installs " \
                  "it)"

using test_support::read_file;

// A fresh folder holding copies of the sample files.
fs::path scratch(const std::string& name) {
  // plot_file writes beside its input, so each test works on copies and the test data folder gains
  // no pictures or scripts.
  fs::path dir = test_support::fresh_folder(name);
  for (const char* f : {"S1.cin", "S1.win", "S1.bin", "S1.sum", "B1.rpd", "B1.idx"})
    fs::copy_file(fs::path(RCPLOT_TESTDATA) / f, dir / f);
  return dir;
}

// Compares the eight-byte PNG signature; rfind with position 0 tests the start of the string only
// and does not search the rest.
bool is_png(const std::string& bytes) { return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

// One case of the test below. svg is an index into pictures, so it must point at a name ending in
// .svg; a file with several figures needs one case for each SVG whose texts are checked.
struct Expected {
  const char* file;
  std::vector<std::string> pictures;  // file names written, in order
  size_t svg;                         // which of them holds the texts
  std::vector<std::string> texts;     // must stand in that SVG (axis titles, failure labels)
};

// B1.rpd stands in the table twice with the same six pictures: index 1 checks the texts of the
// pushover SVG and index 3 those of the spectrum SVG.
TEST(PlotFile, EachKindOfFileGivesPngSvgAndScriptWithItsAxisTitlesAndFailureLabels) {
  REQUIRE_GNUPLOT();
  const Expected cases[] = {
      {"S1.cin",
       {"S1.cin.png", "S1.cin.svg"},
       1,
       {"Lateral displacement (mm)", "Lateral shear (kN)",
        "C1 exterior: shear failure (s), at the end",
        "C2 interior (x2): flexure, then shear failure (m), at mid-height",
        "C3 with wall strip: flexural failure (f), at the end"}},
      {"S1.win",
       {"S1.win.png", "S1.win.svg"},
       1,
       {"Lateral displacement (mm)", "Lateral shear (kN)", "W1 north: flexural failure (f)",
        "W2 stair (x2): shear failure (s)"}},
      {"S1.bin",
       {"S1.bin.png", "S1.bin.svg"},
       1,
       {"B1 infill A: shear failure (s)", "B2 infill B (x3): shear failure (s)"}},
      {"S1.sum",
       {"S1.sum.png", "S1.sum.svg"},
       1,
       {"Story displacement (mm)", "Story shear (kN)", "1  W2 stair: shear failure (s) at 5.950 mm",
        "2  B2 infill B: shear failure (s) at 9.050 mm",
        "3  B1 infill A: shear failure (s) at 12.000 mm",
        "4  W1 north: flexural failure (f) at 14.200 mm",
        "5  C1 exterior: shear failure (s) at 18.750 mm",
        "6  C2 interior: flexure, then shear failure (m) at 33.350 mm",
        "7  C3 with wall strip: flexural failure (f) at 41.050 mm"}},
      {"B1.rpd",
       {"B1.rpd.pushover.png", "B1.rpd.pushover.svg", "B1.rpd.spectrum.png", "B1.rpd.spectrum.svg",
        "B1.rpd.pga.png", "B1.rpd.pga.svg"},
       1,
       {"Roof displacement (mm)", "Base shear (kN)",
        "Drift ratio (%): roof displacement / roof level 9.600 m above the base",
        "point reaching PGA(max) = 0.6349 g: roof displacement 40.000 mm, base shear 2371.815 kN",
        "5  W2 stair: shear failure (s) at 40.000 mm"}},
      {"B1.rpd",
       {"B1.rpd.pushover.png", "B1.rpd.pushover.svg", "B1.rpd.spectrum.png", "B1.rpd.spectrum.svg",
        "B1.rpd.pga.png", "B1.rpd.pga.svg"},
       3,
       {"Spectral displacement SD (mm)", "Spectral acceleration SA (g)", "capacity spectrum",
        "demand spectrum at PGA(max) = 0.6349 g, elastic (CD = 1)",
        "demand spectrum at PGA(max), reduced for damping 35.54 % (CD = 0.599 at T = 0.3831 s)",
        "point reaching PGA(max): SD = 31.496 mm, SA = 0.8646 g, T = 0.3831 s, roof displacement "
        "40.000 mm"}},
  };
  // The cases share one folder, so the second B1.rpd case also covers drawing over pictures that
  // already exist.
  fs::path dir = scratch("kinds");
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> written = plot_file((dir / c.file).string());
    // An ASSERT, because the loop and c.svg below index both lists and need them to be equally
    // long.
    ASSERT_EQ(written.size(), c.pictures.size());
    for (size_t i = 0; i < written.size(); ++i) {
      EXPECT_EQ(written[i], (dir / c.pictures[i]).string());
      std::string bytes = read_file(written[i]);
      if (written[i].ends_with(".png")) {
        EXPECT_TRUE(is_png(bytes));
      }
      if (written[i].ends_with(".svg")) {
        EXPECT_NE(bytes.find("<svg"), std::string::npos);
        EXPECT_NE(bytes.find("</svg>"), std::string::npos);
        // Cutting the four characters of ".svg" leaves the stem: B1.rpd.spectrum.svg belongs to
        // the script B1.rpd.spectrum.gp.
        std::string script = written[i].substr(0, written[i].size() - 4) + ".gp";
        EXPECT_TRUE(fs::exists(script)) << script;
      }
    }
    std::string svg = read_file(written[c.svg]);
    for (const std::string& t : c.texts) EXPECT_NE(svg.find(t), std::string::npos) << t;
  }
}

// Events 2 and 3 share 26.000 mm, and 4 and 5 share 40.000 mm; each must keep its own number and
// line. Member C3 fails twice, at 16.000 and at 40.000 mm, and must appear both times.
TEST(PlotFile, PgaPictureNamesEveryEventAndTheClosingReason) {
  REQUIRE_GNUPLOT();
  fs::path dir = scratch("pga");
  plot_file((dir / "B1.rpd").string());
  std::string svg = read_file(dir / "B1.rpd.pga.svg");
  for (const char* t :
       {"Roof displacement (mm)", "PGA (g)", "Calculation terminated by Shear Failure.",
        "PGA(max) = 0.6349 g at 40.000 mm",
        "1  C3 with wall strip: flexural failure (f) at 16.000 mm",
        "2  C2 interior: flexure, then shear failure (m) at 26.000 mm",
        "3  W1 north: flexural failure (f) at 26.000 mm",
        "4  C3 with wall strip: flexural failure (f) at 40.000 mm",
        "5  W2 stair: shear failure (s) at 40.000 mm"})
    EXPECT_NE(svg.find(t), std::string::npos) << t;
}

// A result of a supplied pushover curve: rows without mark columns, no closing message, a building
// file whose floor lines hold mass and shape value only, and a supplied spectrum table.
TEST(PlotFile, PushoverResultWithSuppliedSpectrumTable) {
  REQUIRE_GNUPLOT();
  fs::path dir = scratch("pushover");
  // The P1 files are copied here because scratch brings only the S1 and B1 samples.
  fs::copy_file(fs::path(RCPLOT_TESTDATA) / "P1.rpd", dir / "P1.rpd");
  fs::copy_file(fs::path(RCPLOT_TESTDATA) / "P1.idx", dir / "P1.idx");
  std::vector<std::string> written = plot_file((dir / "P1.rpd").string());
  // Three figures, each as PNG and SVG.
  ASSERT_EQ(written.size(), 6u);
  std::string svg = read_file(dir / "P1.rpd.spectrum.svg");
  for (const char* t :
       {"demand spectrum at PGA(max) = 0.3854 g, elastic (CD = 1)",
        "demand spectrum at PGA(max), reduced for damping 34.77 % (CD = 0.601 at T = 0.5361 s)"})
    EXPECT_NE(svg.find(t), std::string::npos) << t;
  EXPECT_NE(read_file(dir / "P1.rpd.pga.svg").find("26 points, no closing message"),
            std::string::npos);
}

TEST(PlotFile, ScriptRedrawsThePicturesWhenRunAgainInItsFolder) {
  REQUIRE_GNUPLOT();
  fs::path dir = scratch("redraw");
  // The first drawing is only there to produce the script. Its pictures are removed next, so the
  // ones checked at the end can only come from the second run.
  plot_file((dir / "S1.sum").string());
  fs::remove(dir / "S1.sum.png");
  fs::remove(dir / "S1.sum.svg");
  const char* path = std::getenv("PATH");
  // run_gnuplot makes the script's folder the working directory and passes the bare script name,
  // just as a user would run it by hand.
  run_gnuplot(find_on_path("gnuplot", path), dir.string(), "S1.sum.gp");
  EXPECT_TRUE(is_png(read_file(dir / "S1.sum.png")));
  EXPECT_TRUE(fs::exists(dir / "S1.sum.svg"));
}

// Names and member texts reach gnuplot only inside single-quoted strings and as "./NAME": a quote,
// a leading hyphen, blanks or a command in backquotes are drawn as text and never run.
TEST(PlotFile, OddFileNamesAndMemberTextsAreOnlyText) {
  REQUIRE_GNUPLOT();
  fs::path dir = scratch("odd");
  // The name joins a leading hyphen, a single quote, backquotes, blanks and an @, each of which
  // could mean something to a command line or a gnuplot script if it were not quoted.
  std::string odd = "-it's `touch pwned` @x.bin";
  // The stream is a temporary that is closed at the end of the statement, so the file is complete
  // before plot_file reads it.
  std::ofstream(dir / odd)
      << "B 1:\n\n1:F:2  `touch pwned2` it's $(id) \\\n   0.000       0.000\n"
         "   2.000      98.000\n   4.500      39.200\n  12.000      39.200\n\n";
  std::vector<std::string> written = plot_file((dir / odd).string());
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0], (dir / (odd + ".png")).string());
  EXPECT_TRUE(is_png(read_file(written[0])));
  // The member's text must come through unchanged, followed by its failure label; the doubled
  // backslash is a single one in the file and in the SVG.
  EXPECT_NE(read_file(written[1]).find("`touch pwned2` it's $(id) \\: shear failure (s)"),
            std::string::npos)
      << read_file(written[1]);
  // touch would create its file in the working folder of the process that ran it, so the second
  // name is looked for in the script's folder and in the test's own.
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_FALSE(fs::exists(dir / "pwned2"));
  EXPECT_FALSE(fs::exists("pwned2"));
}

TEST(PlotFile, MemberFileWithoutMembersGivesAnEmptyPlotSayingSo) {
  REQUIRE_GNUPLOT();
  fs::path dir = scratch("nomembers");
  // A header announcing zero members is valid input: the file is still drawn, and the picture
  // carries a note in place of curves.
  std::ofstream(dir / "E.bin") << "B 0:\n\n";
  std::vector<std::string> written = plot_file((dir / "E.bin").string());
  ASSERT_EQ(written.size(), 2u);
  EXPECT_NE(read_file(written[1]).find("the file lists no members"), std::string::npos);
}

TEST(PlotFile, FileInTheCurrentFolderIsDrawnThere) {
  REQUIRE_GNUPLOT();
  fs::path dir = scratch("cwd");
  // The current folder belongs to the whole process, so it is put back right after the drawing and
  // before the checks, where a failed ASSERT would leave the test early.
  fs::path before = fs::current_path();
  fs::current_path(dir);
  std::vector<std::string> written = plot_file("S1.bin");
  fs::current_path(before);
  ASSERT_EQ(written.size(), 2u);
  // Without a slash in the path the prefix is empty, and the returned name has no folder either.
  EXPECT_EQ(written[0], "S1.bin.png");
  EXPECT_TRUE(is_png(read_file(dir / "S1.bin.png")));
}

TEST(CommandLine, DrawsEveryFileGivenAndGoesOnPastOneThatCannotBeDrawn) {
  REQUIRE_GNUPLOT();
  fs::path dir = scratch("several");
  // The strings are kept in variables because argv holds only pointers into them, which must stay
  // valid during both calls.
  std::string sum = (dir / "S1.sum").string(), missing = (dir / "S9.sum").string(),
              bin = (dir / "S1.bin").string();
  const char* argv[] = {"rcplot", sum.c_str(), missing.c_str(), bin.c_str()};
  // The missing file stands between two good ones: the status must be 1, yet the file after it
  // must still be drawn.
  EXPECT_EQ(command_line(4, const_cast<char**>(argv)), 1);
  EXPECT_TRUE(is_png(read_file(dir / "S1.sum.png")));
  EXPECT_TRUE(is_png(read_file(dir / "S1.bin.png")));
  // With the missing file left out the same files give 0, drawn over the pictures of the first
  // run.
  const char* good[] = {"rcplot", sum.c_str(), bin.c_str()};
  EXPECT_EQ(command_line(3, const_cast<char**>(good)), 0);
}

// The help within 80 columns with the exit status; a wrong option or no file is a usage error
// (2), while a file named like an option after "--" is a file to draw.
TEST(CommandLine, HelpWithin80ColumnsAndUsageErrors) {
  // The array is const while command_line takes main's char**, hence the const_cast; the arguments
  // are only read.
  const char* help[] = {"rcplot", "--help"};
  testing::internal::CaptureStdout();
  EXPECT_EQ(command_line(2, const_cast<char**>(help)), 0);
  std::string text = testing::internal::GetCapturedStdout();
  std::istringstream lines(text);
  // getline drops the line end, so the 80 columns count the visible bytes only.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_NE(text.find("\nExit status:\n  0  every file was drawn\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("asks for the base name"), std::string::npos);  // it has no dialogue

  testing::internal::CaptureStderr();
  const char* unknown[] = {"rcplot", "-x", "S1.sum"};
  EXPECT_EQ(command_line(3, const_cast<char**>(unknown)), 2);
  const char* none[] = {"rcplot"};
  EXPECT_EQ(command_line(1, const_cast<char**>(none)), 2);
  const char* dashed[] = {"rcplot", "--", "-x.sum"};
  // No such file exists in the test's folder, so reading it stops the run before gnuplot is looked
  // for. The test therefore needs no gnuplot.
  EXPECT_EQ(command_line(3, const_cast<char**>(dashed)), 1);
  // The three messages stand in the order of the three calls. The first two are usage errors with
  // the usage line and the hint; the third comes from reading a file and has neither.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "rcplot: unknown option '-x'\nUsage: rcplot FILE...\n"
            "Try 'rcplot --help' for more information.\n"
            "rcplot: missing the file to draw\nUsage: rcplot FILE...\n"
            "Try 'rcplot --help' for more information.\n"
            "rcplot: File <-x.sum> open failed: No such file or directory\n");
}

// Run with SIGCHLD ignored, the system would reap the plotting program itself and its end could
// not be known: rcplot keeps SIGCHLD at its default while it runs, so the end is known, and a
// failure is a stop, never a success (here the program is `false`, which fails).
TEST(RunGnuplot, WithSigchldIgnoredAFailureIsNoSuccess) {
  fs::path dir = scratch("sigchld");
  // Searched in two fixed folders and not on PATH, so that the result does not depend on the
  // environment of the test run.
  const std::string program = find_on_path("false", "/usr/bin:/bin");
  ASSERT_FALSE(program.empty());
  // The signal setting is changed in a forked child, so the test process keeps its own and can
  // still wait for the child below.
  pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGCHLD, SIG_IGN);
    try {
      run_gnuplot(program, dir.string(), "x.gp");
    } catch (const common::Stop& e) {
      // The child reports through its exit status: 0 for a stop with the expected message, 2 for a
      // stop with another one, 1 when run_gnuplot returned normally. _Exit keeps the child from
      // running on into the rest of the tests or the parent's exit handlers.
      std::_Exit(std::string(e.what()).rfind(
                     "\nrcplot: gnuplot failed on " + dir.string() + "/x.gp (exit status 1)", 0) ==
                         0
                     ? 0
                     : 2);
    }
    std::_Exit(1);  // taken for a success
  }
  int status = 0;
  // Checked before the status is used, which means something only if waitpid returned this very
  // child.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(RunGnuplot, FailingScriptStopsWithGnuplotsOwnMessage) {
  REQUIRE_GNUPLOT();
  fs::path dir = scratch("broken");
  // The script plots a data block that was never defined, which gnuplot refuses with an error
  // naming the line.
  std::ofstream(dir / "broken.gp") << "plot $nothing using 1:2\n";
  const char* path = std::getenv("PATH");
  try {
    run_gnuplot(find_on_path("gnuplot", path), dir.string(), "broken.gp");
    ADD_FAILURE() << "no stop";
  } catch (const common::Stop& e) {
    std::string m = e.what();
    EXPECT_EQ(
        m.rfind("\nrcplot: gnuplot failed on " + dir.string() + "/broken.gp (exit status 1):\n", 0),
        0u)
        << m;
    EXPECT_NE(m.find("line 1"), std::string::npos) << m;
  }
}

TEST(PlotFile, MissingGnuplotIsSaidClearlyAndNothingIsWritten) {
  fs::path dir = scratch("nognuplot");
  fs::create_directories(dir / "empty");
  const char* old = std::getenv("PATH");
  // Copied before setenv is called, since the pointer from getenv may no longer hold the old value
  // afterwards.
  std::string saved = old == nullptr ? "" : old;
  // The folder is empty, so the search fails even on a machine where gnuplot is installed, and the
  // test runs everywhere.
  setenv("PATH", (dir / "empty").c_str(), 1);
  try {
    plot_file((dir / "S1.sum").string());
    ADD_FAILURE() << "no stop";
  } catch (const common::Stop& e) {
    EXPECT_NE(std::string(e.what()).find("gnuplot was not found on PATH"), std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("install-deps.sh"), std::string::npos) << e.what();
  }
  // PATH is shared by the whole process; without this the later tests would find no gnuplot and be
  // skipped.
  setenv("PATH", saved.c_str(), 1);
  // The script is checked too: draw_figures looks for gnuplot before it writes its first file.
  EXPECT_FALSE(fs::exists(dir / "S1.sum.gp"));
  EXPECT_FALSE(fs::exists(dir / "S1.sum.png"));
}

// Needs no gnuplot: the building file is read while the figures are being made up, before
// draw_figures is called.
TEST(PlotFile, ResultWithoutItsBuildingFileNamesTheMissingFile) {
  fs::path dir = scratch("noidx");
  fs::remove(dir / "B1.idx");
  try {
    plot_file((dir / "B1.rpd").string());
    ADD_FAILURE() << "no stop";
  } catch (const common::Stop& e) {
    EXPECT_EQ(std::string(e.what()), "\n File <" + (dir / "B1.idx").string() + "> open failed.\n");
  }
}

TEST(PlotFile, FileOfAnotherKindIsRefused) {
  try {
    // The kind is decided by the extension, so the file need not exist for the refusal.
    plot_file("school.idx");
    ADD_FAILURE() << "no stop";
  } catch (const common::Stop& e) {
    EXPECT_NE(std::string(e.what()).find("<school.idx> is not a file rcplot draws"),
              std::string::npos);
  }
}

// Runs `body` in a child process and returns what it wrote to the pipe it is given; the child
// ends with exit status 0 when body returns.
std::string in_child(const std::function<void(int)>& body) {
  // p[0] is the end the parent reads and p[1] the end the child writes.
  int p[2];
  if (::pipe(p) != 0) return "pipe failed";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(p[0]);
    body(p[1]);
    ::_exit(0);
  }
  ::close(p[1]);
  std::string out;
  char buf[4096];
  // read returns 0 only once no process holds the write end, which is why the parent has closed
  // its own copy first; otherwise this loop would never end. Reading before waitpid also keeps a
  // child with much output from blocking on a full pipe.
  for (ssize_t n; (n = ::read(p[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
  ::close(p[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return out;
}

// For use inside in_child only, since a failed write ends the whole process.
void send(int fd, const std::string& text) {
  if (::write(fd, text.data(), text.size()) < 0) ::_exit(3);
}

// The pictures left in `dir` beside the sample files (temporaries included).
std::vector<std::string> pictures_in(const fs::path& dir) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string n = e.path().filename().string();
    // The extension is matched anywhere in the name, so a temporary that adds something after
    // ".png" or ".svg" is counted as well.
    if (n.find(".png") != std::string::npos || n.find(".svg") != std::string::npos) v.push_back(n);
  }
  return v;
}

// A picture that cannot be written whole is an error with the system's reason, and leaves neither
// a cut picture nor a temporary: past a file-size limit (SIGXFSZ ignored, as rcplot's command
// does) and from a gnuplot that stops in the middle of a picture with exit status 0.
TEST(DrawFigures, PictureNotWrittenWholeIsAnErrorWithItsReasonAndLeavesNothing) {
  REQUIRE_GNUPLOT();
  fs::path dir = scratch("limit");
  // Run in a child because the lowered hard limit could not be raised again by an ordinary user
  // and would hold for every later test.
  std::string message = in_child([&](int out) {
    // Set here because the test calls plot_file directly; within this program the signal is
    // otherwise ignored by command_line.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit counts for each file by itself, not for their sum. The script has to fit into
    // 20000 bytes and a picture has to exceed them; if all fitted, "drawn" would come back and the
    // search below would fail.
    struct rlimit limit = {20000, 20000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      plot_file((dir / "S1.sum").string());
      send(out, "drawn");
    } catch (const common::Stop& e) {
      send(out, e.what());
    }
  });
  EXPECT_NE(message.find("cannot write: File too large"), std::string::npos) << message;
  // The samples include no pictures, so an empty list means that nothing was left, neither a
  // finished picture nor a part of one.
  EXPECT_EQ(pictures_in(dir), std::vector<std::string>{}) << message;

  // a gnuplot that writes the first bytes of each picture and ends well
  fs::path bin = dir / "bin";
  fs::create_directories(bin);
  // This script reads gnuplot's commands from standard input and looks for the lines that set a
  // picture name to a pipe. From png_file = '/dev/fd/7' the first cut leaves 7' and the second
  // leaves 7, the descriptor to write to. Each picture gets a few opening bytes and no end, while
  // the exit status is 0.
  std::ofstream(bin / "gnuplot")
      << "#!/bin/bash\n"
         "while read -r line; do\n"
         "  case \"$line\" in *_file\\ =\\ \\'/dev/fd/*)\n"
         "    fd=${line##*/fd/}; fd=${fd%\\'}; printf '\\x89PNG\\r\\n<svg' >&\"$fd\";;\n"
         "  esac\n"
         "done\nexit 0\n";
  // A file made by ofstream has no execute permission, and find_on_path would pass over it.
  fs::permissions(bin / "gnuplot", fs::perms::owner_all);
  const char* old = std::getenv("PATH");
  std::string saved = old == nullptr ? "" : old;
  // Placed in front of the old PATH, so this program is found before an installed gnuplot.
  setenv("PATH", (bin.string() + ":" + saved).c_str(), 1);
  try {
    plot_file((dir / "S1.sum").string());
    ADD_FAILURE() << "no stop";
  } catch (const common::Stop& e) {
    // The exit status reports success here, so only the check for a picture's end can raise this
    // message.
    EXPECT_NE(
        std::string(e.what()).find("gnuplot did not finish <" + (dir / "S1.sum.png").string()),
        std::string::npos)
        << e.what();
  }
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(pictures_in(dir), std::vector<std::string>{});
}

// gnuplot dies with the process that started it; with SIGCHLD ignored (the system reaping
// children itself) its exit status is still what decides.
TEST(DrawFigures, GnuplotDiesWithItsParentAndItsStatusIsNotLostWithSigchldIgnored) {
  REQUIRE_GNUPLOT();
  fs::path dir = scratch("parent");
  // Unlike the test of run_gnuplot above, the signal is ignored in the test process itself, so the
  // old handler is kept and put back right after the drawing.
  auto previous = std::signal(SIGCHLD, SIG_IGN);
  EXPECT_EQ(plot_file((dir / "S1.sum").string()).size(), 2u);
  std::signal(SIGCHLD, previous);

  fs::path bin = dir / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "gnuplot") << "#!/bin/sh\necho $$ > " << (dir / "gnuplot.pid").string()
                                 << "\nexec sleep 30\n";
  fs::permissions(bin / "gnuplot", fs::perms::owner_all);
  const char* old = std::getenv("PATH");
  std::string saved = old == nullptr ? "" : old;
  setenv("PATH", bin.c_str(), 1);
  pid_t child = ::fork();
  if (child == 0) {
    try {
      plot_file((dir / "S1.sum").string());
    } catch (...) {
    }
    ::_exit(0);
  }
  // The child has its own copy of the environment from the fork, so putting PATH back here does
  // not affect the program it looks up.
  setenv("PATH", saved.c_str(), 1);
  pid_t gnuplot = 0;
  // Waits up to 500 x 10 ms = 5 s for the process number. While the file is missing or still
  // empty, the read fails and leaves gnuplot at 0, which keeps the loop going.
  for (int i = 0; i < 500 && gnuplot == 0; ++i) {
    std::ifstream(dir / "gnuplot.pid") >> gnuplot;
    if (gnuplot == 0) ::usleep(10000);
  }
  // Also guards the kill calls below: a process number of 0 would address the test's own process
  // group.
  ASSERT_GT(gnuplot, 0) << "the stand-in gnuplot did not start";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  bool gone = false;
  for (int i = 0; i < 500 && !gone; ++i) {
    // Signal 0 sends nothing and only asks whether the process exists. An ended process still
    // counts until it has been reaped, so the question is repeated for up to 5 s.
    gone = ::kill(gnuplot, 0) != 0;
    if (!gone) ::usleep(10000);
  }
  EXPECT_TRUE(gone) << "gnuplot " << gnuplot << " outlived its parent";
  if (!gone) ::kill(gnuplot, SIGKILL);
}

// gnuplot writes the texts of its SVG as they are: a title or file name holding "]]>" or bytes
// that are not UTF-8 still gives a well-formed SVG (checked with Python's XML parser).
TEST(DrawFigures, SvgIsWellFormedForOddTitlesAndFileNames) {
  REQUIRE_GNUPLOT();
  // The same full path is used in the command below, so the check and the run concern the same
  // interpreter.
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "/usr/bin/python3 is not installed";
  fs::path dir = scratch("xml");
  // The bytes ff and fe occur nowhere in valid UTF-8, and "]]>" may not stand unescaped in XML
  // text.
  std::string odd = "S]]>\xff\xfe.bin";
  // The member's title holds one complete three-byte character, e6 a5 bc, and then c3, which opens
  // a two-byte character that the following blank breaks off.
  std::ofstream(dir / odd)
      << "B 1:\n\n1:F:2  B]]>1 \xe6\xa5\xbc\xc3 wall\n   0.000       0.000\n"
         "   2.000      98.000\n   4.500      39.200\n  12.000      39.200\n\n";
  std::vector<std::string> written = plot_file((dir / odd).string());
  ASSERT_EQ(written.size(), 2u);
  // The path goes to the shell in single quotes, which works because the odd name holds none.
  // Standard error is joined to the output so that the parser's complaint can be shown on failure.
  std::string command =
      "/usr/bin/python3 -c 'import sys, xml.dom.minidom; "
      "xml.dom.minidom.parse(sys.argv[1])' '" +
      written[1] + "' 2>&1";
  std::FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[1024] = {};
  size_t n = std::fread(buf, 1, sizeof buf - 1, p);
  // Python ends with a nonzero status when the parser raises an exception, so 0 means that the
  // whole SVG was parsed.
  EXPECT_EQ(pclose(p), 0) << std::string(buf, n);
}

TEST(FindOnPath, FirstExecutableInPathOrder) {
  fs::path dir = scratch("path");
  fs::create_directories(dir / "a");
  fs::create_directories(dir / "b");
  // Both folders hold a file of the same name, and the first in order lacks the execute
  // permission: the search must go on to the second and not stop at the first match by name.
  std::ofstream(dir / "a" / "tool") << "#!/bin/sh\n";  // not executable: skipped
  std::ofstream(dir / "b" / "tool") << "#!/bin/sh\n";
  fs::permissions(dir / "b" / "tool", fs::perms::owner_all);
  std::string list = (dir / "a").string() + ":" + (dir / "b").string();
  EXPECT_EQ(find_on_path("tool", list), (dir / "b" / "tool").string());
  EXPECT_EQ(find_on_path("tool", (dir / "a").string()), "");
  // Folders normally carry execute permission too, so a test of the permission alone would accept
  // this one.
  EXPECT_EQ(find_on_path("b", dir.string()), "");  // a folder is not a program
}

}  // namespace
}  // namespace rcplot
