#include "formats/member_curve.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "common/stop.h"

namespace formats {
namespace {

// Writes one point line through the output file and checks it against printf's "%8.3f  %10.3f\n".
std::string point_line(float D, float Q) {
  // the output file's writer formats without printf: the same bytes
  std::string path = ::testing::TempDir() + "point_line_" + std::to_string(::getpid()) + ".cin";
  {
    common::OutputFile f(path, common::OutputFile::result);
    write_curve_point(f, D, Q, "member(1) Qcr");
    f.commit();
  }
  std::ifstream in(path);
  std::string by_file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  char by_printf[64];
  std::snprintf(by_printf, sizeof by_printf, "%8.3f  %10.3f\n", double(D) * 10,
                double(Q) * 9.8 * 0.001);
  EXPECT_EQ(by_file, by_printf);
  return by_file;
}

TEST(CurvePoint, MillimetresAndKilonewtonsInTheirFields) {
  EXPECT_EQ(point_line(0.2f, 10000.0f), "   2.000      98.000\n");
  EXPECT_EQ(point_line(0.0f, 1000.0f), "   0.000       9.800\n");
  EXPECT_EQ(point_line(12.3456f, -250.0f), " 123.456      -2.450\n");
}

TEST(CurvePoint, ShearConvertedInDoubleInThatOrder) {
  // 0.0535 kgf: 0.0535f*9.8*0.001 in double is 5.2430e-4; a float product would round the same
  // here, so check a value whose float product prints differently: 16777215 kgf.
  EXPECT_EQ(point_line(0.0f, 16777215.0f), "   0.000  164416.707\n");
}

TEST(CurvePoint, NonFiniteValuesStop) {
  try {
    point_line(NAN, 1.0f);
    FAIL();
  } catch (const common::Stop& e) {
    EXPECT_STREQ(e.what(), "\nERROR! the displacement of member(1) Qcr is not a finite number.");
  }
  EXPECT_THROW(point_line(1.0f, INFINITY), common::Stop);
}

}  // namespace
}  // namespace formats
