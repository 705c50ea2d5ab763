// Whole runs of the column program: the order of the curve points, the neutral-axis searches where
// the stepping search loses its way, and the stops for loads the section cannot carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "colqd/colqd.h"
#include "testing/support/support.h"

namespace colqd {
namespace {

namespace fs = std::filesystem;

using test_support::read_file;

// What one run of the program left: the files, the console, the warnings and the stop, if any.
struct Outcome {
  std::string cin, cck, console, err, stop;
  int files = 0;  // files in the folder after the run
};

// Runs the program in a scratch folder on `col_text` saved as t.col, with `given` as the base name
// typed; `prepare(dir)` may put other files there first.
Outcome run_columns(const std::string& col_text, char biaxial, const std::string& given = "t",
                    const std::function<void(const fs::path&)>& prepare = nullptr) {
  const fs::path dir = test_support::fresh_folder("colqd_run");
  test_support::write_file(dir / "t.col", col_text);
  if (prepare) prepare(dir);
  test_support::ProgramRun run = test_support::run_program(
      "colqd", dir, {(dir / given).string(), std::string(1, biaxial)}, colqd::run);
  Outcome result;
  result.cin = read_file(dir / "t.cin");
  result.cck = read_file(dir / "t.cck");
  result.console = run.console;
  result.err = run.warnings;
  result.stop = run.stop;
  result.files = int(test_support::names_in(dir).size());
  return result;
}

// The origin and the four points of each member curve, in mm and kN, and their text.
struct Curve {
  double D[5] = {}, Q[5] = {};
  std::string Dtext[5];
};

std::vector<Curve> curves(const std::string& cin) {
  std::vector<Curve> result;
  std::istringstream in(cin);
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    if (line.empty() || line.find(':') == std::string::npos) continue;
    Curve c;
    for (int i = 0; i < 5; ++i) {
      std::getline(in, line);
      std::istringstream point(line);
      point >> c.Dtext[i] >> c.Q[i];
      c.D[i] = std::stod(c.Dtext[i]);
    }
    std::getline(in, line);  // failure mode
    result.push_back(c);
  }
  return result;
}

// The check-log block of each member.
std::vector<std::string> blocks(const std::string& cck) {
  const std::string frame = "++++++++++++++++++++++++++++++++++++++++++++++++++++\n";
  std::vector<std::string> result;
  for (size_t at = cck.find(frame); at != std::string::npos;) {
    size_t next = cck.find(frame, at + frame.size());
    result.push_back(cck.substr(at, next == std::string::npos ? next : next - at));
    at = next;
  }
  return result;
}

// The line of `block` that begins with `lead` after its leading blanks, without its line end (""
// when there is none).
std::string line_of(const std::string& block, const std::string& lead) {
  std::istringstream in(block);
  for (std::string line; std::getline(in, line);)
    if (line.compare(
            line.find_first_not_of(' ') == std::string::npos ? 0 : line.find_first_not_of(' '),
            lead.size(), lead) == 0)
      return line;
  return "";
}

// The value printed as NAME=VALUE on a check-log line.
std::string field(const std::string& line, const std::string& name) {
  std::smatch m;
  if (std::regex_search(line, m, std::regex("(^|\\s)" + name + "=(\\S+)"))) return m[2];
  return "";
}

bool in_order(const Curve& c) {
  for (int i = 0; i < 4; ++i)
    if (c.D[i] > c.D[i + 1]) return false;
  return true;
}

// A rectangular column: material line of the school's columns, hoops #3 at 10 cm, two bar groups.
std::string column(const std::string& title, const std::string& section, const std::string& bars) {
  return "1:M:R  " + title + "\n 210 4200 5460 2800\n " + section + "\n 3 10 10 2 2\n" + bars +
         "\n";
}

// A column derived by hand, independently of the program: C40, 40 x 40 cm, dp 5, H 300 cm, N 40 t,
// fcp 210, fyh 2800 kgf/cm2, hoops #3 with two legs along h at 10 cm (She = Shm), six #6 bars,
// three at 5 and three at 35 cm. Once with SMindex M (its cracking point) and once with S (its
// shear strengths, which then give Qu).
//   bars    As = 0.079173 x 6^2 = 2.850228 cm2, six: 17.101368 cm2; d = 40 - 5 = 35 cm
//   gross   Ag = 1600 cm2, Ig = 40 x 40^3 / 12 = 213333.33 cm4
//   moduli  fr = 2 sqrt(210) = 28.982753, Ec = 15000 sqrt(210) = 217370.65, n = 2040000 / Ec =
//           9.384892
//   transformed (bars symmetric about mid-depth: centroid 20 cm)
//           Agt = 1600 + (n - 1) 17.101368 = 1600 + 8.384892 x 17.101368 = 1743.3931 cm2
//           Igt = 213333.33 + 143.39313 x 15^2 = 245596.79 cm4
//   Mcr = 2 Ig (N / Ag + fr) / h = 2 x 213333.33 x (25 + 28.982753) / 40 = 575816.03 kgf-cm
//   Qfc = 2 Mcr / H = 3838.7736 kgf
//   lo = 17.101368 / 40 / 35 = 0.012215263; bp = sqrt(100 lo) - 1 = 0.1052268;
//   bd = (100 / 35)^0.25 - 1 = 0.3001187; bn = 0.748 (1 + 40000 / (35 x 1600))^0.3333 = 0.748 x
//   1.1967955 = 0.8952030; a = H / 2 = 150 cm
//   Qsc = 0.94 x 210^0.3333 x (0.75 + 1.4 x 35 / 150) x (1 + bp + bd) x 40 x 35 x bn
//       = 0.94 x 5.9428626 x 1.0766667 x 1.4053455 x 1400 x 0.8952030 = 10593.451 kgf
//   M:  Qcr = min(Qfc, Qsc) = 3838.7736 (flexural cracking first)
//       Dfc = Qcr H^3 / 12 / 0.7 / Ec / Igt = 3838.7736 x 2250000 / 0.7 / 217370.65 / 245596.79
//           = 0.2311284 cm
//       G = 0.5 Ec / 1.2 = 90571.105; Dsc = 1.2 Qcr H / 0.4 / G / Agt = 0.0218801 cm
//       Dcr = 0.2530086 cm; on the curve after the P-delta loss N Dcr / H = 33.73448 kgf:
//       2.530 mm, (3838.7736 - 33.73448) x 9.8 x 0.001 = 37.289 kN
//   S:  Qcr = Qsc = 10593.451; Dcr = Dsc = 1.2 x 10593.451 x 300 / 0.4 / G / Agt = 0.0603803 cm;
//       on the curve 0.604 mm, (10593.451 - 40000 x 0.0603803 / 300) x 0.0098 = 103.737 kN
//       Aw = 0.079173 x 3^2 x 2 = 1.425114 cm2; She = 10 <= d: Qs = Aw fyh d / She = 1.425114 x
//       2800 x 35 / 10 = 13966.117 kgf; Qsu = Qsc + Qs = 24559.568 kgf = Qsu_m (Shm = She)
//       Qu = Qsu = 24559.568 (failmode s at the ends), Qy = 0.85 Qu = 20875.633 kgf
TEST(HandDerived, CrackingPointAndYieldShearOfASimpleColumn) {
  const std::string member =
      "1:M:R  C40 derived\n 210 4200 5460 2800\n 40 40 5 300 40000\n"
      " 3 10 10 2 2\n *2\n 5 3) 6 6 6\n 35 3) 6 6 6\n\n";
  std::string text = "C 2:\n\n";
  for (char model : {'M', 'S'}) {
    std::string m = member;
    m[2] = model;
    text += m;
  }
  Outcome run = run_columns(text, 'N');
  ASSERT_EQ(run.stop, "");
  std::vector<std::string> log = blocks(run.cck);
  ASSERT_EQ(log.size(), 2u);
  auto value = [&](int member, const char* lead, const char* name) {
    return std::stod(field(line_of(log[member], lead), name));
  };
  // the check log prints %.2f of 32-bit values: a few units in the 7th digit
  auto near = [](double printed, double derived) {
    EXPECT_NEAR(printed, derived, 1e-6 * std::fabs(derived) + 0.006) << derived;
  };
  near(value(0, "Mcr=", "Mcr"), 575816.03);
  near(value(0, "Mcr=", "Qfc"), 3838.7736);
  near(value(0, "Mcr=", "Qsc"), 10593.451);
  near(value(0, "Mcr=", "Qcr"), 3838.7736);
  EXPECT_NEAR(value(0, "Dfc=", "Dfc"), 0.2311284, 0.0006);
  EXPECT_NEAR(value(0, "Dfc=", "Dsc"), 0.0218801, 0.0006);
  EXPECT_NEAR(value(0, "Dfc=", "Dcr"), 0.2530086, 0.0006);
  near(value(1, "Mcr=", "Qsc"), 10593.451);
  near(value(1, "Mcr=", "Qcr"), 10593.451);
  EXPECT_NEAR(value(1, "Dfc=", "Dcr"), 0.0603803, 0.0006);
  near(value(1, "Qfu=", "Qs"), 13966.117);
  near(value(1, "Qfu=", "Qsu"), 24559.568);
  near(value(1, "Qsu_m=", "Qsu_m"), 24559.568);
  near(value(1, "Qu=", "Qu"), 24559.568);
  near(value(1, "Qu=", "Qy"), 20875.633);
  EXPECT_EQ(field(line_of(log[1], "Qu="), "failmode"), "s");
  EXPECT_EQ(field(line_of(log[1], "Qu="), "failpos"), "E");
  // the cracking points of the curve file, P-delta loss included
  EXPECT_NE(run.cin.find("C40 derived\n   0.000       0.000\n   2.530      37.289\n"),
            std::string::npos)
      << run.cin;
  EXPECT_NE(run.cin.find("C40 derived\n   0.000       0.000\n   0.604     103.737\n"),
            std::string::npos)
      << run.cin;
}

// The yield displacement is held between the cracking and the ultimate displacement; the check log
// and the warnings say so, and the P-delta ratio of the yield point uses the held value.
TEST(CurveOrder, YieldDisplacementHeldBetweenItsNeighbours) {
  struct Row {
    const char* what;
    std::string member;
    const char* bound;  // "cracking", "ultimate" or "" (in order)
  };
  const std::string six_bars = " *2\n 5 3) 8 8 8\n 45 3) 8 8 8";
  const Row rows[] = {
      // the yield moment at ecu and the neutral axis at Qy near d: the slip follows the bar's small
      // strain (the moment ratio gave 0.754 cm of slip; with the biaxial reduction's moments, the
      // axis below d, even Dy < 0 < Dcr)
      {"heavy load, neutral axis below d at yield",
       column("heavy load", "40 50 5 100 189000", six_bars), ""},
      // a tension column has no slip at ultimate, while its slip at yield stays in Dy (a large one
      // here: the yield moment's search ends with the neutral axis above the section)
      {"tension column, yield beyond ultimate",
       column("tension", "40 40 4 100 -20000", " *2\n 4 2) 4 4\n 36 2) 4 4"), "ultimate"},
      // the moment ratio gave even Du < Dcr; the slip from the bar's strain keeps all in order
      {"heavier load, in order", column("heavier load", "40 50 5 100 252000", six_bars), ""},
      {"in order",
       column("school C1", "40 50 5 290 51000", " *3\n 5 3) 8 8 8\n 25 2) 8 8\n 45 3) 8 8 8"), ""},
  };
  std::string text = "C 4:\n\n";
  for (const Row& row : rows) text += row.member + "\n";
  Outcome run = run_columns(text, 'N');
  ASSERT_EQ(run.stop, "");
  std::vector<std::string> member = blocks(run.cck);
  std::vector<Curve> curve = curves(run.cin);
  ASSERT_EQ(member.size(), 4u);
  ASSERT_EQ(curve.size(), 4u);
  // the warnings of the bound (the slip rule of the loaded columns warns as well)
  std::string bound_warnings;
  {
    std::istringstream all(run.err);
    for (std::string w; std::getline(all, w);)
      if (w.find("yield displacement") != std::string::npos) bound_warnings += w + "\n";
  }
  std::istringstream warnings(bound_warnings);
  for (int i = 0; i < 4; ++i) {
    const Row& row = rows[i];
    const std::string& log = member[i];
    std::string Dcr = field(line_of(log, "Dfc="), "Dcr");
    std::string Dy = field(line_of(log, "Dfy="), "Dy");
    std::string Du = field(line_of(log, "Dfu="), "Du");
    double N = std::stod(field(line_of(log, "b="), "N")),
           H = std::stod(field(line_of(log, "b="), "H"));
    double Qy = std::stod(field(line_of(log, "Qu="), "Qy"));
    // the rule on the values the log prints: raise to Dcr, then lower to Du
    double held = std::stod(Dy);
    if (held < std::stod(Dcr)) held = std::stod(Dcr);
    if (held > std::stod(Du)) held = std::stod(Du);
    std::string line_after_Du = log.substr(log.find(line_of(log, "Dfu=")));
    line_after_Du = line_after_Du.substr(line_after_Du.find('\n') + 1);
    line_after_Du = line_after_Du.substr(0, line_after_Du.find('\n'));
    if (*row.bound == 0) {
      EXPECT_EQ(line_after_Du, "--------------------") << row.what;
      EXPECT_NEAR(curve[i].D[2], 10 * std::stod(Dy), 0.0051) << row.what;
      continue;
    }
    const std::string& to = std::string(row.bound) == "cracking" ? Dcr : Du;
    EXPECT_EQ(std::stod(to), held) << row.what;
    EXPECT_EQ(line_after_Du,
              " Dy=" + Dy + " out of order: bounded to " + to + " (Dcr=" + Dcr + "  Du=" + Du + ")")
        << row.what;
    // the curve's yield point lies exactly on the point it was held to
    EXPECT_EQ(curve[i].Dtext[2], curve[i].Dtext[std::string(row.bound) == "cracking" ? 1 : 3])
        << row.what;
    std::string warning;
    std::getline(warnings, warning);
    EXPECT_NE(warning.find("colqd: warning: "), std::string::npos) << row.what;
    EXPECT_NE(warning.find("t.col: member " + std::to_string(i + 1) + " ("), std::string::npos)
        << warning;
    EXPECT_NE(warning.find("yield displacement " + Dy + " cm"), std::string::npos) << warning;
    EXPECT_NE(warning.find("; bounded to " + to + " cm"), std::string::npos) << warning;
    // P-delta: r2 = 1 - N Dy / H / Qy with the held Dy (a tension column keeps -999)
    std::string ratios = log.substr(log.find(" Reduction ratio:\n") + 18);
    std::istringstream r(ratios);
    double r1, r2;
    r >> r1 >> r2;
    if (N < 0)
      EXPECT_EQ(r2, -999) << row.what;
    else
      EXPECT_NEAR(r2, 1 - N * std::stod(to) / H / Qy, 0.0015) << row.what;
  }
  std::string extra;
  EXPECT_FALSE(std::getline(warnings, extra)) << "a warning for a curve in order: " << extra;
  // figures of the first row, from its check log: the slip of a bar strained to es = 7.6e-5 (m =
  // es / ey = 0.037) is a fraction of a millimetre
  EXPECT_EQ(field(line_of(member[0], "Dfy="), "Day"), "0.003");
  EXPECT_EQ(field(line_of(member[0], "Dfc="), "Dcr"), "0.090");
}

// "t" and "t.col" name the same column input file.
TEST(Files, BaseNameWithOrWithoutTheInputExtension) {
  const std::string text =
      "C 1:\n\n" + column("school C1", "40 50 5 290 51000", " *2\n 5 3) 8 8 8\n 45 3) 8 8 8");
  Outcome plain = run_columns(text, 'N', "t");
  Outcome with_extension = run_columns(text, 'N', "t.col");
  ASSERT_EQ(plain.stop, "");
  EXPECT_EQ(with_extension.stop, "");
  EXPECT_NE(plain.cin.find("school C1"), std::string::npos);
  EXPECT_EQ(with_extension.cin, plain.cin);
  EXPECT_EQ(with_extension.cck, plain.cck);
}

// A member curve file on a full disk: the run stops naming the file and the reason, and the check
// log, complete up to the last member, ends with the same message.
TEST(Files, CurveFileOnAFullDiskStopsAndTheCheckLogSaysWhy) {
  if (!test_support::make_full_device(test_support::fresh_folder("colqd_device") / "probe"))
    GTEST_SKIP() << "cannot make a device";
  const std::string text =
      "C 1:\n\n" + column("school C1", "40 50 5 290 51000", " *2\n 5 3) 8 8 8\n 45 3) 8 8 8");
  Outcome full = run_columns(
      text, 'N', "t", [](const fs::path& dir) { test_support::make_full_device(dir / "t.cin"); });
  const std::string tail = "t.cin: cannot write: No space left on device";
  ASSERT_GE(full.stop.size(), tail.size());
  EXPECT_EQ(full.stop.substr(full.stop.size() - tail.size()), tail) << full.stop;
  EXPECT_NE(full.cck.find("AFTER P_DELTA:"), std::string::npos) << "the member was computed";
  EXPECT_EQ(full.cck.substr(full.cck.size() - tail.size() - 1), tail + "\n");
  EXPECT_EQ(full.files, 3) << "t.col, the device t.cin and t.cck; no temporary";
}

// A mistyped depth or bar count names its bar group, also where the error shows only at the next
// read (a number run into a letter), and a title that reads like a field does not confuse it.
TEST(ReadErrors, BarGroupFieldsNameTheirGroup) {
  struct Case {
    std::string title, bars;
    const char* message;
  };
  const Case cases[] = {
      {"C1", " *3\n 5 3) 8 8 8\n 25x 2) 8 8\n 45 3) 8 8 8",
       "\nt.col:9: member 1 (C1): the depth of bar group 2: '25x' is not a number"},
      {"C1", " *3\n 5 3) 8 8 8\n 25 2) 8 8\n 45 O) 8 8 8",
       "\nt.col:10: member 1 (C1): expected the bar count of group 3 (a whole number), found "
       "'O)'"},
      {"C1", " *2\n 5 3.0) 8 8 8\n 45 3) 8 8 8",
       "\nt.col:8: member 1 (C1): the bar count of group 1: '3.0)' is not a whole number"},
      // a bar number is not a group's field: its label stays as it is
      {"the depth of bar group", " *2\n 5 3) 8 8x 8\n 45 3) 8 8 8",
       "\nt.col:8: member 1 (the depth of bar group): a bar number: '8x' is not a number"},
  };
  for (const Case& c : cases) {
    Outcome run = run_columns("C 1:\n\n" + column(c.title, "40 50 5 290 51000", c.bars), 'N');
    const std::string tail = run.stop.substr(run.stop.find_last_of('/') + 1);
    EXPECT_EQ("\n" + tail, c.message) << c.bars;
  }
}

std::string fixture_input(const std::string& path) {
  return read_file(fs::path(COLQD_FIXTURES) / path);
}

// Where the stepping search loses its way (no axial load on a small section; the biaxial school
// column C3), the bracketed search finds the state, and the curve it gives lies on the line through
// the curves of the same column under loads that the stepping search handles by itself. That line
// is the independent check: the figures (kN) are
//   C20, no load:         Qy 34.653 against 36.351 - 2 (37.193 - 36.351) = 34.667 from 2 t and 3 t;
//                         Qu 40.768 against 42.562 - 2 (43.456 - 42.562) = 40.774;
// and, with biaxial bending, whose deformations are those of the column without it (their searches
// need no fallback), the strengths before P-delta (kgf, check log):
//   C30 biaxial, no load: Qy 8748.07 against 9092.57 - 5 (9160.52 - 9092.57) = 8752.82 from 5 t and
//                         6 t; Qu 10291.85 against 10697.14 - 5 (10777.08 - 10697.14) = 10297.44;
//   school C3 biaxial, 8.5 t: Qy 8395.47 against 7914.38 + (8694.89 - 7914.38) 8.5 / 14 = 8388.26
//                         from 0 t and 14 t; Qu 9877.02 against 9311.04 + (10229.29 - 9311.04) 8.5
//                         / 14 = 9868.55.
// All within 0.1 %; without axial load the columns are a little weaker (3 to 5 %) than under the
// lightest load.
TEST(SearchFallback, CurvesOnTheLineThroughTheLoadedColumns) {
  struct Member {
    std::string log;
    Curve curve;
  };
  auto member = [](const Outcome& run, size_t i) {
    EXPECT_EQ(run.stop, "");
    std::vector<std::string> log = blocks(run.cck);
    std::vector<Curve> curve = curves(run.cin);
    EXPECT_GT(log.size(), i);
    EXPECT_GT(curve.size(), i);
    return Member{log.at(i), curve.at(i)};
  };
  struct Case {
    const char* what;
    double N0, N1, N2;  // the load of the member checked and of the two members of the line
    Member m0, m1, m2;
  };
  std::vector<Case> cases;
  Outcome na = run_columns(fixture_input("no_axial_load/na.col"), 'N');
  cases.push_back(
      {"C20 without axial load", 0, 2000, 3000, member(na, 0), member(na, 1), member(na, 2)});
  Outcome nb = run_columns(fixture_input("no_axial_load_biaxial/nb.col"), 'Y');
  cases.push_back({"C30 biaxial without axial load", 0, 5000, 6000, member(nb, 0), member(nb, 1),
                   member(nb, 2)});
  std::string s3 = fixture_input("school_s3_biaxial/S3.col");
  const std::string c3_load = " 35 50 5 280 8500";
  ASSERT_NE(s3.find(c3_load), std::string::npos);
  auto c3_under = [&](const char* N) {
    std::string text = s3;
    text.replace(text.find(c3_load), c3_load.size(), std::string(" 35 50 5 280 ") + N);
    return member(run_columns(text, 'Y'), 4);
  };
  cases.push_back({"school C3 biaxial", 8500, 0, 14000, member(run_columns(s3, 'Y'), 4),
                   c3_under("0"), c3_under("14000")});

  for (const Case& c : cases) {
    // with biaxial bending the deformations are those of the member without it, whose searches at
    // these moments the stepping search handles by itself: the line is that of the strengths
    const bool biaxial = std::string(c.what).find("biaxial") != std::string::npos;
    if (!biaxial) {
      EXPECT_NE(c.m0.log.find("found by bisection"), std::string::npos) << c.what;
    }
    for (const Member* m : {&c.m1, &c.m2}) {
      EXPECT_EQ(m->log.find("found by bisection"), std::string::npos) << c.what;
    }
    for (const Member* m : {&c.m0, &c.m1, &c.m2}) {
      EXPECT_TRUE(in_order(m->curve)) << c.what;
      EXPECT_GT(m->curve.D[1], 0) << c.what;
    }
    for (int point : {2, 3}) {  // yielding and ultimate
      auto Q = [&](const Member& m) {
        if (!biaxial) return m.curve.Q[point];
        return std::stod(field(line_of(m.log, "Qu="), point == 2 ? "Qy" : "Qu")) * 0.0098;
      };
      double Q1 = Q(c.m1), Q2 = Q(c.m2), Q0 = Q(c.m0);
      double line = Q1 + (Q2 - Q1) * (c.N0 - c.N1) / (c.N2 - c.N1);
      EXPECT_NEAR(Q0, line, 0.001 * line) << c.what << ", point " << point;
      if (c.N0 < c.N1) {  // without the load: a little weaker
        EXPECT_LT(Q0, Q1) << c.what;
        EXPECT_GT(Q0, 0.94 * Q1) << c.what;
      }
    }
  }
}

// An axial load that no neutral-axis depth balances stops the run and says so.
TEST(SearchFallback, LoadBeyondTheSectionStops) {
  // C20 under 200 t, 20x20 cm, four #5 bars (7.917 cm2), hoops #3 at 10 cm. With the whole section
  // at the ultimate strain 0.003 it carries: cover 204 cm2 at fc(0.003) = 210 (1 - 198.5 x 0.001)
  // = 168.3; core 14x14 = 196 cm2, confined (Kf = 1.2715, peak 267.0 at 0.002543, Zc = 24.93) at
  // 267.0 (1 - 24.93 x 0.000457) = 264.0; bars (4200 - 168.3) x 7.917: in all 117993 kgf. A strain
  // falling towards the axis carries a little more, but never more than the peak stresses, 267.0 x
  // 196 + 210 x 204 + 4200 x 7.917 = 128426 kgf.
  Outcome heavy = run_columns(fixture_input("axial_load_beyond_capacity/big.col"), 'N');
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      heavy.stop, m,
      std::regex("member 1 \\(C20 under 200 t, far beyond its squash load\\): the axial load "
                 "Nm=200000.00 kgf exceeds what the section carries in compression with its "
                 "compression face at the ultimate strain 0.0030 \\(at most ([0-9.]+) kgf\\)")))
      << heavy.stop;
  EXPECT_GE(std::stod(m[1]), 117993 * 0.999);
  EXPECT_LE(std::stod(m[1]), 128426);

  // C30 under a tension of 30 t with four #4 bars: as the neutral axis nears the compression face
  // every bar reaches its tensile strength, 4 x 0.079173 x 16 x 5460 = 27666.21 kgf, and no more.
  // (The tension stays within 35 Ag = 31500 kgf, where the shear-cracking strength is defined.)
  Outcome pulled = run_columns(
      "C 1:\n\n" + column("C30 pulled", "30 30 4 120 -30000", " *2\n 4 2) 4 4\n 26 2) 4 4"), 'N');
  ASSERT_TRUE(std::regex_search(
      pulled.stop, m,
      std::regex("member 1 \\(C30 pulled\\): the axial tension Nm=-30000.00 kgf exceeds what the "
                 "section carries in tension \\(at most ([0-9.]+) kgf\\)")))
      << pulled.stop;
  EXPECT_NEAR(std::stod(m[1]), 27666.21, 1);
}

std::string published(const std::string& name) {
  return read_file(fs::path(COLQD_TESTDATA) / name);
}

// A 10 m column of 40 x 40 cm under 200 t, model F.
std::string slender_column() {
  return "C 1:\n\n" +
         column("slender column", "40 40 5 1000 200000", " *2\n 5 3) 8 8 8\n 35 3) 8 8 8");
}

// Members where the formulas leave their range: published test columns and hand-made ones under
// heavy axial load. Each computes, its curve runs in order with positive shears up to its failure,
// and the check log holds the line of each rule that acted (and no line of a rule that did not),
// with a warning on standard error.
TEST(SoundMembers, CurvesInOrderWithPositiveShearsUpToFailure) {
  struct Row {
    const char* what;
    std::string col;
    char biaxial;
    std::vector<std::string> lines;  // the leads of the rules' check-log lines
  };
  const std::string strain = "slip from the yield bar's strain: es=";
  const std::string at_Qy = ": cracking taken at Qy";
  const std::string zero = " failure point moved to zero shear: Df=";
  const std::string kept_section = "biaxial bending: cracked section of the member without it";
  const std::string kept_deformations = " biaxial bending: displacements of the member without it";
  const Row rows[] = {
      // the yield moment at ecu, kd at Qy just below d: 277 cm of slip from the moment ratio
      {"published, kd just below d", published("VSPD224.col"), 'N', {strain, strain}},
      // kd beyond d at Qy: the moment ratio gave a negative slip
      {"published, kd beyond d", published("VSPD035.col"), 'N', {strain, strain}},
      // with the biaxial reduction's moments Du fell below Dcr; the member without it has no rule
      {"published, biaxial: Du below Dcr",
       published("VSPD012.col"),
       'Y',
       {kept_section, kept_deformations}},
      // the others with biaxial bending: the rules of the member without it show in its lines, the
      // reduced yield shear lies below the halved cracking shear, and the falling branch of VSPD224
      // crosses zero shear after P-delta
      {"published, biaxial, kd just below d",
       published("VSPD224.col"),
       'Y',
       {at_Qy, kept_section, kept_deformations, strain, strain, zero}},
      {"published, biaxial, kd beyond d",
       published("VSPD035.col"),
       'Y',
       {at_Qy, kept_section, kept_deformations, strain, strain}},
      {"published, biaxial, beyond the section at Mcr",
       published("VSPD015.col"),
       'Y',
       {at_Qy, kept_section, kept_deformations, strain, strain, zero}},
      // the elastic cracking moment lies beyond what the section carries at ecu
      {"published, beyond the section at Mcr",
       published("VSPD015.col"),
       'N',
       {at_Qy, strain, strain}},
      // stopped on Qy < Qcr: near the squash load the elastic cracking moment rises above Mu
      {"hand-made, Qy below Qcr",
       fixture_input("qy_below_qcr_heavy/qyh.col"),
       'N',
       {at_Qy, strain, strain}},
      // a slender column: the P-delta loss at the failure point exceeds its shear
      {"hand-made, P-delta past zero at failure", slender_column(), 'N', {strain, strain, zero}},
  };
  const std::vector<std::string> all_rules = {strain, at_Qy, zero, kept_section, kept_deformations};
  for (const Row& row : rows) {
    Outcome run = run_columns(row.col, row.biaxial);
    ASSERT_EQ(run.stop, "") << row.what;
    std::vector<Curve> curve = curves(run.cin);
    ASSERT_EQ(curve.size(), 1u) << row.what;
    const Curve& c = curve[0];
    EXPECT_TRUE(in_order(c)) << row.what << "\n" << run.cin;
    for (int i = 1; i < 4; ++i) EXPECT_GT(c.Q[i], 0) << row.what << " point " << i;
    EXPECT_GE(c.Q[4], 0) << row.what;
    // the rules' lines, in the order of the check log, and no other
    std::vector<std::string> found;
    std::istringstream log(run.cck);
    for (std::string line; std::getline(log, line);)
      for (const std::string& lead : all_rules)
        if (line.find(lead) != std::string::npos) found.push_back(lead);
    EXPECT_EQ(found, row.lines) << row.what << "\n" << run.cck;
    // a warning for each rule that acted, and none for one that did not
    const std::pair<std::string, const char*> warned[] = {{strain, "bar slip at"},
                                                          {at_Qy, "cracking taken at Qy"},
                                                          {zero, "moved to zero shear"},
                                                          {kept_section, "biaxial bending: "}};
    for (const auto& [lead, words] : warned) {
      bool acted = std::find(row.lines.begin(), row.lines.end(), lead) != row.lines.end();
      EXPECT_EQ(run.err.find(words) != std::string::npos, acted)
          << row.what << ": " << words << "\n"
          << run.err;
    }
  }
}

// Where the slip follows the bar's strain, it follows the rule's figures. VSPD035 (h = 10 cm, d =
// 6.3 cm): kdQy = 7.109 cm lies below d, the bar is in compression: no slip, Day = 0 exactly.
// VSPD224 at ultimate: the yield moment was reached at ecu; es = 1.366e-03 below ey = 4551.02 /
// 2040000 = 2.2309e-03, so m = es / ey = 0.612 (the moment ratio is larger), ep = 0, and da and Dau
// follow from the slip formula (slip_by_strain.py beside this test: da = 0.0036, Dau = 0.777 cm
// from the logged kdQu = 18.205, ecQu = 0.003, d = 26.495, H = 400; the moment ratio gave 277 cm).
TEST(SoundMembers, SlipFromTheBarsStrain) {
  Outcome beyond = run_columns(published("VSPD035.col"), 'N');
  const std::string& b = beyond.cck;
  EXPECT_NE(b.find("  for Day: m=0.000  ep=0.000e+00  da=0.000\n"
                   "  slip from the yield bar's strain: es=-1.862e-04\n"),
            std::string::npos)
      << b;
  EXPECT_EQ(field(line_of(b, "Dfy="), "Day"), "0.000");
  Outcome singular = run_columns(published("VSPD224.col"), 'N');
  std::string dau = line_of(singular.cck, "for Dau:");
  EXPECT_EQ(field(dau, "m"), "0.612") << dau;
  EXPECT_EQ(field(dau, "ep"), "0.000e+00") << dau;
  EXPECT_NEAR(std::stod(field(line_of(singular.cck, "Dfu="), "Dau")), 0.777, 0.003);
}

// A shear-model column whose hoops lie wider than 2d (Qs = 0): Qsu = Qsc, Qy = 0.85 Qsc lies below
// Qcr = Qsc, so cracking is taken at Qy: the cracking and yield points share their shear, and the
// cracking displacement is 0.85 of the shear-cracking one (Dsc at 0.85 Qsc).
TEST(SoundMembers, CrackingTakenAtTheYieldShear) {
  Outcome run = run_columns(fixture_input("qy_below_qcr/qy.col"), 'N');
  ASSERT_EQ(run.stop, "");
  std::vector<std::string> member = blocks(run.cck);
  ASSERT_EQ(member.size(), 2u);
  const std::string& log = member[0];
  double Qsc = std::stod(field(line_of(log, "Mcr="), "Qsc"));
  std::string capped = line_of(log, "Qcr=");
  EXPECT_EQ(field(capped, "Qcr"), field(line_of(log, "Mcr="), "Qcr")) << "the value before the cap";
  EXPECT_NEAR(std::stod(field(capped, "Qy")), 0.85 * Qsc, 0.01) << capped;
  EXPECT_NE(capped.find(": cracking taken at Qy"), std::string::npos) << capped;
  std::vector<Curve> curve = curves(run.cin);
  ASSERT_EQ(curve.size(), 2u);
  EXPECT_EQ(curve[0].Q[1], curve[0].Q[2]) << run.cin;
  double Dsc0 = std::stod(field(line_of(log, "Dfc="), "Dsc0"));
  EXPECT_NEAR(std::stod(field(line_of(log, "Dfc="), "Dcr")), 0.85 * Dsc0, 0.0006);
  // the member below it is not touched by the rule
  EXPECT_EQ(member[1].find("cracking taken at Qy"), std::string::npos);
}

// The failure point of a falling branch whose shear P-delta takes below zero moves to the zero
// crossing of the reduced branch, on the line through the reduced ultimate point: from the check
// log's figures Df = Du + (Df - Du) Qu / (Qu - Qf).
TEST(SoundMembers, FailurePointMovedToZeroShear) {
  Outcome run = run_columns(slender_column(), 'N');
  ASSERT_EQ(run.stop, "");
  const std::string& log = run.cck;
  double Du = std::stod(field(line_of(log, "Dfu="), "Du"));
  std::string reduced = line_of(log.substr(log.find("AFTER P_DELTA:")), "Qcr=");
  double Qu = std::stod(field(reduced, "Qu")), Qf = std::stod(field(reduced, "Qf"));
  ASSERT_LT(Qf, 0) << reduced;
  std::string moved = line_of(log, "failure point moved");
  double was = std::stod(moved.substr(moved.find("(was ") + 5));
  double Df = Du + (was - Du) * Qu / (Qu - Qf);
  EXPECT_NEAR(std::stod(field(moved, "Df")), Df, 0.002) << moved;
  std::vector<Curve> curve = curves(run.cin);
  ASSERT_EQ(curve.size(), 1u);
  EXPECT_EQ(curve[0].Q[4], 0);
  EXPECT_NEAR(curve[0].D[4], 10 * Df, 0.02);
  EXPECT_NE(run.err.find("moved to zero shear"), std::string::npos) << run.err;

  // 15 m under 250 t: the yield point already loses more to P-delta than it carries; the column
  // cannot carry its axial load there, which is warned, and the curve stands as computed
  Outcome beyond = run_columns(
      "C 1:\n\n" + column("too slender", "40 40 5 1500 250000", " *2\n 5 3) 8 8 8\n 35 3) 8 8 8"),
      'N');
  ASSERT_EQ(beyond.stop, "");
  EXPECT_EQ(beyond.cck.find("failure point moved"), std::string::npos);
  EXPECT_NE(beyond.err.find("the column cannot carry its axial load N=250000.00 kgf at its yield "
                            "displacement"),
            std::string::npos)
      << beyond.err;
  std::vector<Curve> stands = curves(beyond.cin);
  ASSERT_EQ(stands.size(), 1u);
  EXPECT_LT(stands[0].Q[2], 0);
}

// Biaxial bending by member: the members that t.biax names are computed as the whole run computes
// them with biaxial bending, the others as without it, each block byte for byte; with the run-wide
// answer Y every member has it, listed or not.
TEST(BiaxialList, ListedMembersAsWithBiaxialBendingTheOthersAsWithout) {
  const std::string col = fixture_input("school_s1/S1.col");
  auto with_list = [&](const std::string& list, char biaxial) {
    return run_columns(col, biaxial, "t", [&](const fs::path& dir) {
      test_support::write_file(dir / "t.biax", list);
    });
  };
  std::vector<std::string> none = blocks(run_columns(col, 'N').cck);
  std::vector<std::string> all = blocks(run_columns(col, 'Y').cck);
  ASSERT_GE(none.size(), 4u);
  Outcome listed = with_list("# the corner columns\n1 3-4  # and the stair column\n", 'N');
  ASSERT_EQ(listed.stop, "");
  std::vector<std::string> mixed = blocks(listed.cck);
  ASSERT_EQ(mixed.size(), none.size());
  for (size_t i = 0; i < mixed.size(); ++i) {
    bool on = i == 0 || i == 2 || i == 3;
    EXPECT_EQ(mixed[i], on ? all[i] : none[i]) << "member " << i + 1;
  }
  EXPECT_EQ(blocks(with_list("2\n", 'Y').cck), all);
  EXPECT_EQ(blocks(with_list("all\n", 'N').cck), all);
  EXPECT_EQ(blocks(with_list("# nothing listed\n", 'N').cck), none);

  const struct {
    const char* list;
    const char* stop;
  } errors[] = {
      {"1\n2 x\n", "t.biax:2: member 'x' is none of a position, a range of positions (2-5) or all"},
      {"1-\n", "t.biax:1: member '1-' is none of a position"},
      {"0\n", "t.biax:1: member '0' lies outside the file's members 1 to "},
      {"2 99\n", "t.biax:1: member '99' lies outside the file's members 1 to "},
      {"4-2\n", "t.biax:1: member range '4-2' runs backwards"},
  };
  for (const auto& e : errors) {
    Outcome o = with_list(e.list, 'N');
    EXPECT_NE(o.stop.find(e.stop), std::string::npos) << e.list << o.stop;
    EXPECT_EQ(o.cin, "") << "no curve file after a stop";
  }
}

// With biaxial bending a column keeps the deformations of the column without it: its yield and
// ultimate displacements, and every line the column without it wrote for them (the three strength
// lines among them aside), byte for byte; its strength is reduced, so that its strength and its
// secant stiffness to yield are never above those of the column without biaxial bending. The line
// after the reduction factor names the shears and displacements of the column without it.
TEST(SoundMembers, BiaxialBendingKeepsTheDeformationsOfTheColumnWithoutIt) {
  for (const std::string& col :
       {fixture_input("school_s1/S1.col"), fixture_input("school_s3_biaxial/S3.col"),
        published("VSPD224.col"), published("VSPD012.col")}) {
    Outcome one = run_columns(col, 'N'), two = run_columns(col, 'Y');
    ASSERT_EQ(one.stop, "");
    ASSERT_EQ(two.stop, "");
    std::vector<std::string> a = blocks(one.cck), b = blocks(two.cck);
    std::vector<Curve> ca = curves(one.cin), cb = curves(two.cin);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      auto deformation_lines = [](const std::string& block) {
        size_t from = block.find("  kdy="), to = block.find("\n", block.find(" Dfu="));
        std::string lines = block.substr(from, to - from);
        for (const char* lead : {" Qfu=", " Qsu_m=", " Qu="}) {
          size_t at = lines.find(std::string("\n") + lead);
          lines.erase(at, lines.find('\n', at + 1) - at);
        }
        return lines;
      };
      if (line_of(a[i], "Section type:").find("SMindex:(S)") != std::string::npos) continue;
      SCOPED_TRACE(line_of(a[i], "Section type:") + " member " + std::to_string(i + 1));
      EXPECT_EQ(deformation_lines(b[i]), deformation_lines(a[i]));
      EXPECT_EQ(cb[i].Dtext[2], ca[i].Dtext[2]);
      EXPECT_EQ(cb[i].Dtext[3], ca[i].Dtext[3]);
      std::string named = line_of(b[i], "biaxial bending: displacements");
      EXPECT_EQ(field(named.substr(named.find("(")), "\\(Qy"), field(line_of(a[i], "Qu="), "Qy"))
          << named;
      EXPECT_EQ(field(named, "Du"), field(line_of(a[i], "Dfu="), "Du") + ")") << named;
      double Qy_a = std::stod(field(line_of(a[i], "Qu="), "Qy"));
      double Qy_b = std::stod(field(line_of(b[i], "Qu="), "Qy"));
      EXPECT_LE(Qy_b, Qy_a);
      EXPECT_LE(cb[i].Q[3], ca[i].Q[3] + 0.0005) << "the ultimate shear after P-delta";
      EXPECT_LE(cb[i].Q[2] / cb[i].D[2], ca[i].Q[2] / ca[i].D[2]) << "the secant stiffness";
    }
  }
}

}  // namespace
}  // namespace colqd
