#include "common/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

namespace common {
namespace {

std::string printf_text(const char* conv, int width, int precision, double v) {
  char fmt[16], buf[512];
  std::snprintf(fmt, sizeof fmt, "%%*.*%s", conv);
  std::snprintf(buf, sizeof buf, fmt, width, precision, v);
  return buf;
}

std::string ours(const char* conv, int width, int precision, double v) {
  std::string s;
  if (*conv == 'f') append_f(s, v, width, precision);
  if (*conv == 'e') append_e(s, v, width, precision);
  if (*conv == 'E') append_e(s, v, width, precision, true);
  return s;
}

// The widths and precisions the suite's files use, and a few beyond them.
struct Spec {
  const char* conv;
  int width, precision;
};
const Spec kSpecs[] = {{"f", 8, 3}, {"f", 10, 3}, {"f", 9, 4}, {"f", 8, 4}, {"f", 10, 4},
                       {"f", 0, 1}, {"f", 0, 2},  {"f", 0, 0}, {"f", 3, 6}, {"e", 0, 3},
                       {"E", 0, 3}, {"e", 12, 5}, {"E", 9, 0}};

TEST(NumberFormat, SpecialValuesAsPrintfWritesThem) {
  const double values[] = {0.0,
                           -0.0,
                           0.0625,
                           -0.0625,
                           0.0005,
                           -0.0004,
                           2.5,
                           3.5,
                           -2.5,
                           1e-320,
                           -1e-320,
                           1e300,
                           -1e300,
                           9.9995,
                           999.9995,
                           99999999.9995,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           NAN,
                           -NAN,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min()};
  for (double v : values)
    for (const Spec& s : kSpecs)
      EXPECT_EQ(ours(s.conv, s.width, s.precision, v), printf_text(s.conv, s.width, s.precision, v))
          << s.conv << s.width << "." << s.precision << " " << v;
}

// Millions of values: 32-bit floats as the files hold them (every magnitude, both signs), doubles
// made from them as the writers make them (x 10, x 9.8 x 0.001), exact decimal ties at the printed
// precision, and random bit patterns.
TEST(NumberFormat, MillionsOfValuesAgainstPrintf) {
  std::mt19937_64 rng(20261225);
  long checked = 0, differ = 0;
  auto compare = [&](double v) {
    for (const Spec& s : kSpecs) {
      ++checked;
      if (ours(s.conv, s.width, s.precision, v) != printf_text(s.conv, s.width, s.precision, v)) {
        if (++differ < 10)
          ADD_FAILURE() << s.conv << s.width << "." << s.precision << " " << std::hexfloat << v;
      }
    }
  };
  std::uniform_int_distribution<uint32_t> bits32;
  std::uniform_int_distribution<uint64_t> bits64;
  std::uniform_int_distribution<int> digits(-9999999, 9999999);
  for (int i = 0; i < 80000; ++i) {
    uint32_t b = bits32(rng);
    float f;
    std::memcpy(&f, &b, sizeof f);
    compare(f);
    compare(double(f) * 10);
    compare(double(f) * 9.8 * 0.001);
    uint64_t b64 = bits64(rng);
    double d;
    std::memcpy(&d, &b64, sizeof d);
    compare(d);
    // ties of the third and fourth decimal, and their float neighbours
    double tie = digits(rng) / 1000.0 + 0.0005;
    compare(tie);
    compare(float(tie));
    compare(digits(rng) / 10000.0 + 0.00005);
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(checked, 7'000'000);
}

}  // namespace
}  // namespace common
