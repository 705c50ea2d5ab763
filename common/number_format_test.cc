/*
 * Holds the formatting functions to the output of the C library's snprintf, byte for byte. Each
 * check builds two strings from the same arguments, one through the common functions and one
 * through snprintf, and compares them as text. The first half drives append_f and append_e
 * directly with a table of widths and precisions; the second sends whole format strings through
 * format_append. Random inputs come from generators with fixed seeds, so a failure can be
 * repeated.
 */
#include "common/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

namespace common {
namespace {

// Works in two steps: the first snprintf turns conv "f" into the format "%*.*f", the second
// applies it. 512 bytes hold the longest text asked for here: a 309-digit integer part, a sign, a
// point and 11 decimals.
std::string printf_text(const char* conv, int width, int precision, double v) {
  char fmt[16], buf[512];
  std::snprintf(fmt, sizeof fmt, "%%*.*%s", conv);
  std::snprintf(buf, sizeof buf, fmt, width, precision, v);
  return buf;
}

// Picks the function by the first letter of conv; a letter other than f, e or E gives an empty
// string, which then differs from printf's text.
std::string ours(const char* conv, int width, int precision, double v) {
  std::string s;
  if (*conv == 'f') append_f(s, v, width, precision);
  if (*conv == 'e') append_e(s, v, width, precision);
  if (*conv == 'E') append_e(s, v, width, precision, true);
  return s;
}

// The widths and precisions the suite's files use, and a few beyond them.
struct Directive {
  const char* conv;
  int width, precision;
};
// Width 0 asks for no padding, and {"f", 3, 6} has a width smaller than its text, which must then
// come out whole. Adding or removing a row changes the total that MillionsOfValuesAgainstPrintf
// expects.
const Directive kDirectives[] = {{"f", 8, 3}, {"f", 10, 3}, {"f", 9, 4}, {"f", 8, 4}, {"f", 10, 4},
                                 {"f", 0, 1}, {"f", 0, 2},  {"f", 0, 0}, {"f", 3, 6}, {"e", 0, 3},
                                 {"E", 0, 3}, {"e", 12, 5}, {"E", 9, 0}};

// Includes exact binary ties: 0.0625 at three decimals is 62.5 thousandths, so half to even gives
// 0.062, while 2.5 and 3.5 at none give 2 and 4. The value -0.0004 rounds to zero but keeps its
// sign, as "-0.000".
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
  // Comparing text rather than numbers lets the sign of -0.0 count and lets nan match nan.
  for (double v : values)
    for (const Directive& s : kDirectives)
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
    for (const Directive& s : kDirectives) {
      ++checked;
      if (ours(s.conv, s.width, s.precision, v) != printf_text(s.conv, s.width, s.precision, v)) {
        // Only the first nine differences are described; differ goes on counting the rest for the
        // check at the end.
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
    // Copying random bits reaches subnormals, infinities and nan as well as ordinary floats, which
    // a uniform distribution over a range would hardly do.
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
    // For example 1234 gives 1.2345, halfway between two texts of three decimals. It has no exact
    // binary form, so the stored value lies slightly to one side, and that side decides the
    // rounding.
    compare(tie);
    compare(float(tie));
    compare(digits(rng) / 10000.0 + 0.00005);
  }
  EXPECT_EQ(differ, 0);
  // Guards against a loop that tests too little: 80000 rounds of 7 values with 13 directives make
  // 7,280,000 comparisons.
  EXPECT_GT(checked, 7'000'000);
}

// Fixed formatting goes by exact integers while |value| x 10^precision stays below 2^64 and the
// precision is at most 9: every precision around that bound, values at the bound itself (2^64
// and its neighbours, scaled), exact ties of every precision and their neighbours, subnormals.
TEST(NumberFormat, FixedFormattingAtTheBoundsOfItsIntegerPathAsPrintfWritesIt) {
  std::mt19937_64 rng(29);
  std::uniform_int_distribution<uint64_t> bits64;
  long differ = 0;
  auto compare = [&](double v) {
    // Precisions 10 and 11 lie beyond the integer path, so each value also crosses to
    // std::to_chars.
    for (int p = 0; p <= 11; ++p) {
      std::string o = ours("f", 0, p, v), want = printf_text("f", 0, p, v);
      if (o != want && ++differ < 10)
        ADD_FAILURE() << "%." << p << "f of " << std::hexfloat << v << ": " << o << " vs " << want;
    }
  };
  for (int p = 0; p <= 11; ++p) {
    // At p = 0 the bound is 2^64 itself, which needs 65 bits and is refused by fixed_units; the
    // double just below it, 2^64 - 2048, still fits. Half the bound sits at 2^63, where a signed
    // 64-bit integer would overflow.
    double bound = std::ldexp(1.0, 64) / std::pow(10.0, p);
    for (double v : {bound, std::nextafter(bound, 0.0), std::nextafter(bound, INFINITY), bound / 2,
                     std::nextafter(bound / 2, 0.0)}) {
      compare(v);
      compare(-v);
    }
  }
  for (int i = 0; i < 20000; ++i) {
    int p = int(bits64(rng) % 10);
    // An integer from -1000000 to 1000000 plus a half, scaled down by 10^p: 12.5 at p = 1 becomes
    // 1.25, an exact tie that must print as 1.2.
    double tie = (double(int64_t(bits64(rng) % 2000001) - 1000000) + 0.5) / std::pow(10.0, p);
    compare(tie);
    compare(std::nextafter(tie, 0.0));
    compare(std::nextafter(tie, INFINITY));
    // The mask clears the 11 exponent bits and keeps the sign and the fraction, which leads
    // fixed_units into its branch for a zero exponent field.
    uint64_t b = bits64(rng) & 0x800fffffffffffffULL;  // subnormals
    double sub;
    std::memcpy(&sub, &b, sizeof sub);
    compare(sub);
    uint64_t r = bits64(rng);
    double any;
    std::memcpy(&any, &r, sizeof any);
    compare(any);
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace common

namespace common {
namespace {

template <typename... Args>
std::string vs_snprintf(const char* fmt, Args... args) {
  // The call without a buffer only measures the length. The string is made one longer for the
  // terminating zero, which the final resize drops.
  int n = std::snprintf(nullptr, 0, fmt, args...);
  std::string s(size_t(n) + 1, '\0');
  std::snprintf(s.data(), s.size(), fmt, args...);
  s.resize(size_t(n));
  return s;
}

template <typename... Args>
std::string vs_ours(const char* fmt, Args... args) {
  std::string s;
  format_append(s, fmt, args...);
  return s;
}

// Expands its arguments twice, once for each side, so they must have no side effects.
#define EXPECT_SAME_AS_PRINTF(...) EXPECT_EQ(vs_ours(__VA_ARGS__), vs_snprintf(__VA_ARGS__))

// The directives of the suite's check logs and files, and the ones handed on to snprintf.
TEST(FormatAppend, EveryDirectiveWritesWhatPrintfWrites) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-zero-length"
  EXPECT_SAME_AS_PRINTF("");
#pragma GCC diagnostic pop
  EXPECT_SAME_AS_PRINTF("no directive at all\n");
  EXPECT_SAME_AS_PRINTF(" Ag=%.1f  Agt=%.1f  Ig=%.1f  Igt=%.1f  centroid=%.2f\n", 2000.0, 2050.25,
                        416666.66666, 430000.123, 25.005);
  EXPECT_SAME_AS_PRINTF(" ey=%.3e  eyy=%.3e  eu=%.3e  bar_y=%d\n", 0.00205882, 0.0123529, 0.115294,
                        3);
  EXPECT_SAME_AS_PRINTF(" Cfu=%.3f  Csu=%.3f  phiy=%.3E  phiu=%.3E  Dph=%.3f\n", 0.3, 0.4,
                        1.2345e-5, -6.5e-4, 0.0);
  EXPECT_SAME_AS_PRINTF("%c %d:\n\n", 'C', 5);
  EXPECT_SAME_AS_PRINTF("%d:%c:%c%s", 2, 'M', 'R', "  C1 corner\n");
  EXPECT_SAME_AS_PRINTF(" %8.3f  %10.3f       %c        %s", 12.3456, -250.5, 's', " W1\n");
  EXPECT_SAME_AS_PRINTF("%lld:                   Fail Mode    Failed Member\n", 2147483657LL);
  EXPECT_SAME_AS_PRINTF("delta=%8.3f  C[%d] fail index=%d\n", 8.0, 0, 1);
  // The short and signed char arrive promoted to int, so the formatter has to read an int and
  // narrow it afterwards.
  EXPECT_SAME_AS_PRINTF("%zu bars, %ld, %hd, %hhd", size_t(12), -7L, short(-3), (signed char)(-2));
  // Only the first directive is formatted directly; the flags and the precision of the others send
  // them through by_snprintf.
  EXPECT_SAME_AS_PRINTF("%5d|%-5d|%05d|%+d|% d|%.3d", 42, 42, 42, 42, 42, 42);
  EXPECT_SAME_AS_PRINTF("%5s|%-5s|%.2s|%3c|%-3c|", "ab", "ab", "abcdef", 'x', 'y');
  EXPECT_SAME_AS_PRINTF("%g %.6g %.9g %G %a %02X %x %u %o", 0.0001234, 1234567.0, 0.1, 1e-10, 1.5,
                        10u, 255u, 4000000000u, 8u);
  // The width -6 taken from the arguments means left alignment in 6 columns, so 7 is followed by
  // five spaces.
  EXPECT_SAME_AS_PRINTF("%*.*f|%-*.*f|%.*f|%*d", 10, 3, 3.14159, 10, 2, 2.5, 4, 1.00005, -6, 7);
  EXPECT_SAME_AS_PRINTF("%+.2f|%08.3f|%-9.2f|% .1f|%#.0f|%.0f|%F|%f", 1.5, -2.25, 3.0, 4.0, 5.0,
                        0.5, INFINITY, -NAN);
  // A long double must be read from the argument list as its own type; reading a double would
  // spoil the arguments after it.
  EXPECT_SAME_AS_PRINTF("%Lf %Le", 1.5L, 2.5L);
  EXPECT_SAME_AS_PRINTF("100%% of %s", "Maximum");
  EXPECT_SAME_AS_PRINTF("%s", std::string(2000, 'x').c_str());  // longer than a buffer
}

// Mixes float magnitudes within one line, so small values take the integer path and those too
// large for 64 scaled bits take std::to_chars, with the argument order kept across nine
// directives.
TEST(FormatAppend, RandomValuesThroughTheCheckLogDirectives) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<uint32_t> bits32;
  for (int i = 0; i < 20000; ++i) {
    uint32_t b = bits32(rng);
    float f;
    std::memcpy(&f, &b, sizeof f);
    double v = f;
    // Drawn before the macro, since a draw inside it would give the two sides different numbers.
    // The conversion to int yields both signs.
    int n = int(bits32(rng));
    EXPECT_SAME_AS_PRINTF(" Qfu=%.2f  Qsu=%.2f  Qs=%.2f %d %.4f %8.3f %.3e %.3E %9.4f\n", v, -v,
                          v * 0.001, n, v, v, v, v, v);
  }
}

}  // namespace
}  // namespace common
