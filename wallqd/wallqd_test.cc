#include "wallqd/wallqd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/stop.h"
#include "testing/support/support.h"

namespace wallqd {
namespace {

namespace fs = std::filesystem;

using test_support::read_file;

const char* kWall =
    "W 1:N\n\n"
    "1:M:O--  W1 end column and panel\n"
    " 210 2800 3640 4200 5460 2800\n"
    " 280 280 30000 1.2\n"
    "C: 40 40 5\n 3 10 2\n *2\n 5 3) 8 8 8\n 35 3) 8 8 8\n"
    "W: 15 260\n 1 3 20\n 1 3 20 10\n";

const char* kOther =
    "W 1:R\n\n"
    "1:S:---  W2 plain panel\n"
    " 175 2800 3640\n"
    " 300 300 10000 1.0\n"
    "W: 12 200\n 1 3 25\n 1 3 25 12.5\n";

// Runs the program on `text` saved as DIR/NAME.wal, with `answer` (DIR/NAME unless given) as the
// base name; returns NAME.win + NAME.wck + console. A stop passes on to the test.
std::string run_on(const fs::path& dir, const char* name, const char* text,
                   std::string answer = "") {
  test_support::write_file(dir / (std::string(name) + ".wal"), text);
  std::string base = (dir / name).string();
  test_support::ProgramRun r = test_support::run_program(
      "wallqd", dir, {answer.empty() ? base : answer}, run, test_support::Stops::passed_on);
  return read_file(base + ".win") + read_file(base + ".wck") + r.console;
}

TEST(Run, RepeatsIdenticallyInOneProcess) {
  fs::path dir = test_support::fresh_folder("wallqd_run");
  std::string first = run_on(dir, "A", kWall);
  std::string other = run_on(dir, "B", kOther);
  std::string again = run_on(dir, "A", kWall);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  EXPECT_NE(first.find("Failmode: "), std::string::npos);
}

TEST(Run, BaseNameWithOrWithoutItsExtension) {
  fs::path dir = test_support::fresh_folder("wallqd_base_name");
  std::string plain = run_on(dir, "A", kWall);
  EXPECT_EQ(run_on(dir, "A", kWall, (dir / "A.wal").string()), plain);
}

// A stop leaves the curve file of the earlier good run as it was, and no temporary file beside
// it; the check log ends with the message of the stop.
TEST(Run, StopKeepsTheEarlierCurveFileAndTellsTheCheckLogWhy) {
  fs::path dir = test_support::fresh_folder("wallqd_stop");
  run_on(dir, "C", kWall);
  const std::string good = read_file(dir / "C.win");
  ASSERT_NE(good.find("Failmode: "), std::string::npos);
  try {
    run_on(dir, "C", "X 1:N\n\n");
    FAIL() << "no stop";
  } catch (const common::Stop& e) {
    EXPECT_STREQ(e.what(), "\nMember Type ERROR!!");
  }
  EXPECT_EQ(read_file(dir / "C.win"), good);
  EXPECT_EQ(read_file(dir / "C.wck"), "\nMember Type ERROR!!\n");
  EXPECT_EQ(test_support::names_in(dir), (std::vector<std::string>{"C.wal", "C.wck", "C.win"}));
}

// A curve file that cannot be written whole (a full disk) stops the run, and the check log says
// why it ends there.
TEST(Run, FullDiskUnderTheCurveFileStopsAndTheCheckLogSaysWhy) {
  fs::path dir = test_support::fresh_folder("wallqd_full");
  if (!test_support::make_full_device(dir / "F.win")) GTEST_SKIP() << "cannot make a device";
  const std::string message =
      "\n" + (dir / "F.win").string() + ": cannot write: No space left on device";
  try {
    run_on(dir, "F", kWall);
    FAIL() << "no stop";
  } catch (const common::Stop& e) {
    EXPECT_EQ(e.what(), message);
  }
  std::string wck = read_file(dir / "F.wck");
  EXPECT_EQ(wck.substr(wck.size() - message.size() - 1), message + "\n");
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The text after "KEY=" on a check-log line, up to the next blank.
std::string field(const std::string& line, const std::string& key) {
  size_t at = line.find(" " + key + "=");
  if (at == std::string::npos) return "";
  at += key.size() + 2;
  return line.substr(at, line.find(' ', at) - at);
}

// One member of a wall curve file: the member line and the point lines, origin first.
struct WinMember {
  std::string line;
  std::vector<std::string> D, Q;  // as written, mm and kN
};

std::vector<WinMember> win_members(const std::string& text) {
  std::vector<std::string> lines = lines_of(text);
  std::vector<WinMember> members;
  for (size_t i = 2; i + 5 < lines.size(); ++i) {
    if (lines[i].find(":M:") == std::string::npos && lines[i].find(":S:") == std::string::npos)
      continue;
    WinMember m;
    m.line = lines[i];
    for (size_t k = 1; k <= 5; ++k) {
      std::istringstream pt(lines[i + k]);
      std::string d, q;
      pt >> d >> q;
      m.D.push_back(d);
      m.Q.push_back(q);
    }
    members.push_back(m);
    i += 6;
  }
  return members;
}

// The yield point of a wall curve lies between its cracking and its ultimate point. The walls of
// the fixture yield-point-out-of-order, with the values their check log prints (cm):
//
//   wall                                  Dcr     Dy      Du    rule                      bound
//   W1 heavy ends, 200 t, ss 3         0.024   0.340   1.821    in order                  none
//   W2 heavy ends, 200 t, ss 2         0.036   0.646   0.865    in order                  none
//   W3 long wall, 376 t                0.146   0.188   3.319    in order                  none
//   W4 long wall, 500 t                0.162   0.221   2.496    in order                  none
//   W5 long wall, no load              0.079   0.073   7.528    Dy < Dcr: Dy = Dcr        cracking
//   W6 heavy ends, 100 t, ss 3         0.019   0.294   2.091    in order                  none
//   W7 core, 150 t                     Qfy > Qu: no yield point, ultimate point repeated
//
// The vertical tie of W1 to W4, W6 and W7 is so compressed (eh + ev < 0) that its strain is taken
// as 0: taken as given it gave Dsu < 0, which pulled the yield point's shear part below zero (W1,
// W2: Dy -0.622, -0.822) or the ultimate displacement below the yield displacement (W3, W4: Du
// 0.162). The bounded value is the neighbour's own float, so the yield point's displacement in the
// curve file is written exactly as the neighbour's; its shear stays Qfy.
TEST(YieldPoint, BoundedBetweenCrackingAndUltimate) {
  enum class Bound { kNone, kCracking, kUltimate, kNoYieldPoint };
  const Bound expected[] = {Bound::kNone,     Bound::kNone, Bound::kNone,        Bound::kNone,
                            Bound::kCracking, Bound::kNone, Bound::kNoYieldPoint};
  fs::path dir = test_support::fresh_folder("wallqd_yield_bound");
  fs::copy_file(fs::path(WALLQD_FIXTURES) / "yield-point-out-of-order" / "Y.wal", dir / "Y.wal",
                fs::copy_options::overwrite_existing);
  std::string base = (dir / "Y").string();
  test_support::ProgramRun r = test_support::run_program("wallqd", dir, {base}, run);
  ASSERT_EQ(r.stop, "");
  std::vector<std::string> warnings;  // of the bound (the compressed ties are warned as well)
  for (const std::string& w : lines_of(r.warnings))
    if (w.find("yield displacement") != std::string::npos) warnings.push_back(w);

  std::vector<WinMember> curves = win_members(read_file(base + ".win"));
  std::vector<std::string> wck = lines_of(read_file(base + ".wck"));
  ASSERT_EQ(curves.size(), std::size(expected));
  size_t line = 0, warning = 0;
  for (size_t m = 0; m < curves.size(); ++m) {
    SCOPED_TRACE(curves[m].line);
    // this member's check-log lines
    std::string Dcr, Qfy, Dy_line, Du_line, next_line;
    for (++line; line < wck.size() && wck[line].rfind("+++", 0) != 0; ++line) {
      const std::string& l = wck[line];
      if (!field(l, "Dcr").empty()) Dcr = field(l, "Dcr");
      if (!field(l, "Qfy").empty()) Qfy = field(l, "Qfy");
      if (!field(l, "Dfy").empty()) Dy_line = l;
      if (!field(l, "Dfu").empty()) {
        Du_line = l;
        next_line = wck[line + 1];
      }
    }
    const WinMember& c = curves[m];
    for (size_t k = 1; k < 5; ++k) {  // in order: from zero on, never backwards
      EXPECT_GE(std::stod(c.D[k]), 0) << "point " << k;
      EXPECT_LE(std::stod(c.D[k - 1]), std::stod(c.D[k])) << "point " << k;
    }
    if (expected[m] == Bound::kNoYieldPoint) {
      EXPECT_EQ(Dy_line, "");
      EXPECT_EQ(next_line.find("out of order"), std::string::npos);
      EXPECT_EQ(c.D[2] + c.Q[2], c.D[3] + c.Q[3]);
      continue;
    }
    ASSERT_NE(Dy_line, "");
    const std::string Dy = field(Dy_line, "Dy"), Du = field(Du_line, "Du");
    // shear of the yield point: Qfy kgf x 9.8 x 0.001 kN, whatever its displacement
    EXPECT_NEAR(std::stod(c.Q[2]), std::stod(Qfy) * 9.8 * 0.001, 0.0015);
    if (expected[m] == Bound::kNone) {
      EXPECT_EQ(next_line.find("out of order"), std::string::npos) << next_line;
      // Dy as computed: the curve's mm against the log's cm, each rounded to three decimals
      EXPECT_NEAR(std::stod(c.D[2]) / 10, std::stod(Dy), 0.00051);
      continue;
    }
    const bool to_cracking = expected[m] == Bound::kCracking;
    const std::string bounded = to_cracking ? Dcr : Du;
    EXPECT_EQ(next_line, " Dy=" + Dy + " out of order: bounded to " + bounded + " (Dcr=" + Dcr +
                             "  Du=" + Du + ")");
    EXPECT_EQ(c.D[2], to_cracking ? c.D[1] : c.D[3]);
    ASSERT_LT(warning, warnings.size());
    const std::string& w = warnings[warning++];
    EXPECT_EQ(w.rfind("wallqd: warning: ", 0), 0u) << w;
    EXPECT_NE(w.find(common::format("Y.wal: member %zu (", m + 1)), std::string::npos) << w;
    EXPECT_NE(w.find(": yield displacement " + Dy + " cm lies " +
                     (to_cracking ? "below the cracking" : "beyond the ultimate") +
                     " displacement " + bounded + " cm; bounded to " + bounded + " cm"),
              std::string::npos)
        << w;
  }
  EXPECT_EQ(warning, warnings.size());
}

// The published wall WSH6 (about 11 % axial load) compresses its vertical tie so far that eh + ev
// < 0; the tie's strain is taken as 0. Then the curve runs in order with positive shears and
// without NaN, and the shear displacement at ultimate is that of the horizontal tie alone: with
// ev = 0, er - ed = eh, so Dsu = rd H = 2 cos(thita) sin(thita) eh H = sin(2 thita) Fh / Ath / Es
// H, from the check log's Fh, Ath and thita (Es = 2040000 kgf/cm2). Taken as given (ev = -0.0108)
// the strut law took the root of a negative strain (sd=-nan) and Dsu came out -2.313 cm.
TEST(CompressedTie, PublishedWallComputesInOrder) {
  fs::path dir = test_support::fresh_folder("wallqd_compressed_tie");
  fs::copy_file(fs::path(WALLQD_TESTDATA) / "WSH6.wal", dir / "WSH6.wal",
                fs::copy_options::overwrite_existing);
  std::string base = (dir / "WSH6").string();
  test_support::ProgramRun r = test_support::run_program("wallqd", dir, {base}, run);
  ASSERT_EQ(r.stop, "");
  const std::string wck = read_file(base + ".wck");
  EXPECT_EQ(wck.find("nan"), std::string::npos);
  std::vector<WinMember> curves = win_members(read_file(base + ".win"));
  ASSERT_EQ(curves.size(), 1u);
  const WinMember& c = curves[0];
  for (size_t k = 1; k < 5; ++k) {
    EXPECT_LT(std::stod(c.D[k - 1]), std::stod(c.D[k])) << "point " << k;
    EXPECT_GT(std::stod(c.Q[k]), 0) << "point " << k;
  }
  std::vector<std::string> lines = lines_of(wck);
  double Fh = 0, Ath = 0, thita = 0, H = 0, Dsu = 0;
  size_t sd_line = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (!field(l, "Fh").empty()) Fh = std::stod(field(l, "Fh"));
    if (!field(l, "Ath").empty()) Ath = std::stod(field(l, "Ath"));
    if (!field(l, "thita").empty()) thita = std::stod(field(l, "thita"));  // degrees
    if (!field(l, "H").empty()) H = std::stod(field(l, "H"));
    if (!field(l, "Dsu").empty()) Dsu = std::stod(field(l, "Dsu"));
    if (!field(l, "sdmax").empty()) sd_line = i;
  }
  ASSERT_GT(sd_line, 0u);
  EXPECT_EQ(lines[sd_line + 1], " ev=-1.082e-02 below zero (compressed tie): taken as 0");
  EXPECT_NEAR(Dsu, std::sin(2 * thita * 3.14159265358979 / 180) * Fh / Ath / 2040000 * H, 0.002);
  EXPECT_NE(r.warnings.find("WSH6.wal: member 1 ("), std::string::npos) << r.warnings;
  EXPECT_NE(r.warnings.find("ev taken as 0"), std::string::npos) << r.warnings;
}

}  // namespace
}  // namespace wallqd
