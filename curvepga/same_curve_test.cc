// A pushover curve equal to a building's roof curve gives the building program's rows, up to the
// point where the building program stops.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bldgpga/bldgpga.h"
#include "curvepga/curvepga.h"
#include "testing/support/support.h"

namespace {

namespace fs = std::filesystem;

using test_support::read_file;

// A last line without a line end is still returned, which matters here because the result file of
// curvepga ends without one.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string l; std::getline(s, l);) out.push_back(l);
  return out;
}

// Runs a program's `run` on the files of `dir` with the base name as its one answer; a stop fails
// the test.
void run_in(const char* program, const fs::path& dir, const std::string& name,
            const std::function<void(common::Console&, common::Folder&)>& run) {
  test_support::run_program(program, dir, {name}, run, test_support::Stops::passed_on);
}

// Writes the same building twice, once with a story curve file for bldgpga and once with the curve
// inside the building file for curvepga, then compares the rows and check lines of both as text.
TEST(SameCurve, BuildingAndSuppliedCurveGiveTheSameRows) {
  const fs::path dir = test_support::fresh_folder("curvepga_same_curve");
  // one floor: the roof curve is the story curve; the strength falls to 80% at 1.100 mm
  const std::vector<std::pair<std::string, std::string>> points = {
      {"0.000", "0.000"},    {"0.100", "850.250"},  {"0.200", "1510.500"}, {"0.300", "1920.125"},
      {"0.400", "2150.000"}, {"0.500", "2260.750"}, {"0.600", "2301.000"}, {"0.700", "2290.500"},
      {"0.800", "2200.000"}, {"0.900", "2050.000"}, {"1.000", "1900.000"}, {"1.100", "1800.000"},
      {"1.200", "1750.000"}, {"1.300", "1700.000"}};
  // The points are kept as strings and go into both files from the same list, so that the two
  // programs read identical digits.
  std::string sum =
      std::to_string(points.size()) + ":                   Fail Mode    Failed Member\n";
  std::string curve = "--\n" + std::to_string(points.size()) + ":\n";
  for (const auto& [d, q] : points) {
    char line[128];
    // One point, at 0.700, carries a failure mark and a member name; the supplied curve has no
    // place for either.
    std::snprintf(line, sizeof line, " %8s  %10s       %c        %s\n", d.c_str(), q.c_str(),
                  d == "0.700" ? 'f' : '-', d == "0.700" ? "C2 corridor side" : "-----");
    sum += line;
    curve += " " + d + " " + q + "\n";
  }
  test_support::write_file(dir / "S1.sum", sum);
  // The floor line names S1.sum here and has no file name in crv.idx; mass, shape value and
  // damping line are the same in both.
  test_support::write_file(dir / "bld.idx", "1\n S1.sum 420.0 3.3\n 0.67 5 1\n");
  test_support::write_file(dir / "crv.idx", "1\n 420.0 3.3\n 0.67 5 1\n" + curve);

  bldgpga::Summary s;
  run_in("bldgpga", dir, "bld",
         [&](common::Console& c, common::Folder& f) { s = bldgpga::run(c, f); });
  run_in("curvepga", dir, "crv", curvepga::run);
  ASSERT_EQ(s.stop_code, 'F');

  // Rows of the building program end in two more columns. Only rows with this plain ending are
  // collected, and it is cut off so that the rest can be compared with a curvepga row.
  const std::string plain_tail = "       -        -----";
  std::vector<std::string> building_rows;
  for (const std::string& l : lines(read_file(dir / "bld.rpd")))
    if (l.size() > plain_tail.size() &&
        l.compare(l.size() - plain_tail.size(), plain_tail.size(), plain_tail) == 0)
      building_rows.push_back(l.substr(0, l.size() - plain_tail.size()));
  const std::vector<std::string> curve_lines = lines(read_file(dir / "crv.rpd"));
  // The peak strength is 2301.000, and 80% of it is 1840.8. Point 11 with 1900.000 is still above,
  // point 12 with 1800.000 is the first below, so twelve rows are expected.
  ASSERT_EQ(building_rows.size(), 12u);
  // Two heading lines, 14 rows and three closing lines make 19; the rows therefore start at index
  // 2.
  ASSERT_EQ(curve_lines.size(), 2 + points.size() + 3);
  for (std::size_t j = 0; j < building_rows.size(); ++j)
    EXPECT_EQ(building_rows[j], curve_lines[2 + j]) << "point " << j + 1;

  // and the check logs' point lines
  const std::string heading = "    api      dpi       A0       Es0        ED       z0";
  // Collects what follows the heading line; the flag is set after the push, so the heading itself
  // is left out.
  auto point_lines = [&](const fs::path& p) {
    std::vector<std::string> all = lines(read_file(p)), out;
    bool on = false;
    for (const std::string& l : all) {
      if (on) out.push_back(l);
      if (l == heading) on = true;
    }
    return out;
  };
  const auto b = point_lines(dir / "bld.ack"), c = point_lines(dir / "crv.ack");
  ASSERT_EQ(b.size(), 12u);
  for (std::size_t j = 0; j < b.size(); ++j) EXPECT_EQ(b[j], c[j]) << "point " << j + 1;
}

}  // namespace
