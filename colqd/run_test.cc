// Whole runs of the column program: the order of the curve points.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "colqd/colqd.h"
#include "common/stop.h"

namespace colqd {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string slurp(std::FILE* f) {
  std::string s;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) s += char(c);
  return s;
}

// What one run of the program left: the files, the console, the warnings and the stop, if any.
struct Outcome {
  std::string cin, cck, console, err, stop;
};

Outcome run_columns(const std::string& col_text, char biaxial) {
  static int count = 0;
  fs::path dir = fs::temp_directory_path() /
                 ("colqd_run_test_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
  fs::create_directories(dir);
  std::string base = (dir / "t").string();
  std::ofstream(base + ".col") << col_text;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  Outcome result;
  {
    common::Console console({base, std::string(1, biaxial)}, out);
    console.set_program("colqd");
    console.set_err(err);
    try {
      colqd::run(console);
    } catch (const common::Stop& stop) {
      result.stop = stop.what();
    }
  }
  result.cin = slurp(base + ".cin");
  result.cck = slurp(base + ".cck");
  result.console = slurp(out);
  result.err = slurp(err);
  std::fclose(out);
  std::fclose(err);
  fs::remove_all(dir);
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

// A rectangular column: material line of the school's columns, hoops #3 at 10 cm, two bar groups.
std::string column(const std::string& title, const std::string& section, const std::string& bars) {
  return "1:M:R  " + title + "\n 210 4200 5460 2800\n " + section + "\n 3 10 10 2 2\n" + bars +
         "\n";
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
      // the neutral axis at Qy lies below d, so the bar-slip term is negative: Dy < 0 < Dcr
      {"heavy load, negative yield displacement",
       column("heavy load", "40 50 5 100 189000", six_bars), "cracking"},
      // a tension column has no slip at ultimate, while its slip at yield stays in Dy
      {"tension column, yield beyond ultimate",
       column("tension", "40 40 4 100 -3360", " *2\n 4 2) 4 4\n 36 2) 4 4"), "ultimate"},
      // here even Du < Dcr: Dy is first raised to Dcr and then lowered to Du
      {"both bounds, in that order", column("heavier load", "40 50 5 100 252000", six_bars),
       "ultimate"},
      {"in order",
       column("school C1", "40 50 5 290 51000", " *3\n 5 3) 8 8 8\n 25 2) 8 8\n 45 3) 8 8 8"), ""},
  };
  std::string text = "C 4:\n\n";
  for (const Row& row : rows) text += row.member + "\n";
  Outcome run = run_columns(text, 'Y');
  ASSERT_EQ(run.stop, "");
  std::vector<std::string> member = blocks(run.cck);
  std::vector<Curve> curve = curves(run.cin);
  ASSERT_EQ(member.size(), 4u);
  ASSERT_EQ(curve.size(), 4u);
  std::istringstream warnings(run.err);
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
  // figures of the first row, from its check log: Dy=-0.354 raised to Dcr=0.046 (Du=1.292)
  EXPECT_EQ(field(line_of(member[0], "Dfy="), "Dy"), "-0.354");
  EXPECT_EQ(field(line_of(member[0], "Dfc="), "Dcr"), "0.046");
}

}  // namespace
}  // namespace colqd
