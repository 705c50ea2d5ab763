#include "common/number_format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace common {
namespace {

// Room for the longest fixed text of a double (a 309-digit integer part) with its decimals.
constexpr int kRoom = 400;

// Pads with spaces on the left and never cuts: "2.000" in width 8 gets three spaces, a text wider
// than its field none.
void append_padded(std::string& out, const char* begin, const char* end, int width) {
  int n = int(end - begin);
  if (n < width) out.append(size_t(width - n), ' ');
  out.append(begin, end);
}

}  // namespace

namespace {

// Powers of ten and five that the integer path of fixed formatting needs.
constexpr uint64_t kPow10[] = {1,      10,      100,      1000,      10000,
                               100000, 1000000, 10000000, 100000000, 1000000000};
constexpr uint64_t kPow5[] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125};
constexpr int kIntegerPrecision = 9;  // the largest precision the integer path takes

}  // namespace

// Exact integer arithmetic on the binary value, m 2^e with m < 2^53, so that
// |value| x 10^P = m 5^P 2^(e+P), rounded half to even as printf rounds the exact value.
std::optional<std::uint64_t> fixed_units(double value, int precision) {
  if (precision < 0 || precision > kIntegerPrecision || !std::isfinite(value)) return std::nullopt;
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int field = int((bits >> 52) & 0x7ff);
  uint64_t m = bits & ((uint64_t(1) << 52) - 1);
  int e;
  if (field == 0) {
    e = -1074;  // subnormal
  } else {
    m |= uint64_t(1) << 52;
    e = field - 1075;
  }
  using u128 = unsigned __int128;
  const u128 scaled = u128(m) * kPow5[precision];  // below 2^74
  const int shift = -(e + precision);              // |value| x 10^P = scaled / 2^shift
  u128 n;
  if (shift <= 0) {
    if (m != 0 && (-shift > 63 || (scaled >> (64 + shift)) != 0)) return std::nullopt;
    n = scaled << -shift;
  } else if (shift > 76) {
    n = 0;  // below a quarter
  } else {
    const u128 q = scaled >> shift, r = scaled - (q << shift), half = u128(1) << (shift - 1);
    n = q + ((r > half || (r == half && (q & 1) != 0)) ? 1 : 0);
  }
  if ((n >> 64) != 0) return std::nullopt;
  return uint64_t(n);
}

namespace {

// The text of printf's "%.Pf" for a finite `value` whose |value| x 10^P, rounded, is below
// 2^64. Writes into `buf` (room for 32 characters) and returns the end; nullptr when the value is
// outside that range (the caller then takes the general path).
char* fixed_by_integers(char* buf, double value, int precision) {
  const std::optional<uint64_t> units = fixed_units(value, precision);
  if (!units) return nullptr;
  const bool negative = std::signbit(value);
  const uint64_t whole = *units;
  char* p = buf;
  if (negative) *p++ = '-';
  p = std::to_chars(p, p + 24, whole / kPow10[precision]).ptr;
  if (precision > 0) {
    *p++ = '.';
    uint64_t frac = whole % kPow10[precision];
    for (int k = precision - 1; k >= 0; --k) {
      p[k] = char('0' + frac % 10);
      frac /= 10;
    }
    p += precision;
  }
  return p;
}

}  // namespace

void append_f(std::string& out, double value, int width, int precision) {
  char buf[kRoom + 64];
  char* end = precision >= 0 && precision <= kIntegerPrecision && std::isfinite(value)
                  ? fixed_by_integers(buf, value, precision)
                  : nullptr;
  if (end == nullptr)
    end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision).ptr;
  append_padded(out, buf, end, width);
}

void append_e(std::string& out, double value, int width, int precision, bool upper) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision);
  // to_chars writes in lower case, so the %E form is made afterwards: 1.235e-05 becomes 1.235E-05
  // and inf becomes INF.
  if (upper)
    for (char* p = buf; p != r.ptr; ++p) *p = char(std::toupper(static_cast<unsigned char>(*p)));
  append_padded(out, buf, r.ptr, width);
}

}  // namespace common

namespace common {
namespace {

// One directive of a format: "%[flags][width][.precision][length]conversion".
struct Directive {
  bool flags = false;
  int width = 0;
  // Negative means not given, which is not the same as 0: %f then prints six decimals, %.0f none.
  int precision = -1;
  char length[3] = {0, 0, 0};
  char conversion = 0;
  const char* begin = nullptr;  // the '%'
  const char* end = nullptr;    // one past the conversion
};

// Parses the directive at `p` (a '%'); the '*' width and precision are taken from `args`.
Directive parse(const char* p, va_list& args) {
  Directive d;
  d.begin = p++;
  while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
    d.flags = true;
    ++p;
  }
  if (*p == '*') {
    // args is a reference because what is taken here must also be gone for the caller, which reads
    // the value next.
    d.width = va_arg(args, int);
    if (d.width < 0) d.flags = true;  // a negative width is the '-' flag
    ++p;
  } else {
    while (*p >= '0' && *p <= '9') d.width = d.width * 10 + (*p++ - '0');
  }
  if (*p == '.') {
    ++p;
    // A point without digits means precision 0; a negative '*' precision stays negative and so
    // counts as not given.
    d.precision = 0;
    if (*p == '*') {
      d.precision = va_arg(args, int);
      ++p;
    } else {
      while (*p >= '0' && *p <= '9') d.precision = d.precision * 10 + (*p++ - '0');
    }
  }
  int n = 0;
  while (n < 2 && (*p == 'h' || *p == 'l' || *p == 'z' || *p == 'j' || *p == 't' || *p == 'L'))
    d.length[n++] = *p++;
  d.conversion = *p;
  // A format that stops in mid-directive leaves end on the terminator, so the caller's loop
  // finishes there instead of reading past it.
  d.end = *p != '\0' ? p + 1 : p;
  return d;
}

// The directive written by snprintf with its value, for what is not formatted here: rebuilt from
// its parts, the '*' width and precision written in.
template <typename T>
void by_snprintf(std::string& out, const Directive& d, T value) {
  char text[64];  // "%", flags, width, precision, length, conversion
  char* t = text;
  *t++ = '%';
  for (const char* q = d.begin + 1;
       (*q == '-' || *q == '+' || *q == ' ' || *q == '#' || *q == '0') && t < text + 16; ++q)
    *t++ = *q;
  if (d.width < 0) *t++ = '-';
  if (d.width != 0) t = std::to_chars(t, text + 40, d.width < 0 ? -long(d.width) : d.width).ptr;
  if (d.precision >= 0) {
    *t++ = '.';
    t = std::to_chars(t, text + 52, d.precision).ptr;
  }
  for (const char* l = d.length; *l != 0; ++l) *t++ = *l;
  *t++ = d.conversion;
  *t = '\0';
  char buf[512];
  int n = std::snprintf(buf, sizeof buf, text, value);
  if (n < 0) return;
  if (size_t(n) < sizeof buf) {
    out.append(buf, size_t(n));
    return;
  }
  size_t at = out.size();
  out.resize(at + size_t(n) + 1);
  std::snprintf(out.data() + at, size_t(n) + 1, text, value);
  out.resize(at + size_t(n));
}

template <typename T>
void append_integer(std::string& out, T v, int width) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  append_padded(out, buf, r.ptr, width);
}

bool is(const Directive& d, const char* length) { return std::strcmp(d.length, length) == 0; }

}  // namespace

void vformat_append(std::string& out, const char* fmt, va_list args_in) {
  va_list args;
  va_copy(args, args_in);
  const char* p = fmt;
  while (*p != '\0') {
    const char* pct = std::strchr(p, '%');
    if (pct == nullptr) {
      out.append(p);
      break;
    }
    out.append(p, size_t(pct - p));
    Directive d = parse(pct, args);
    p = d.end;
    switch (d.conversion) {
      case '%':
        out += '%';
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
        if (d.length[0] == 'L') {
          by_snprintf(out, d, va_arg(args, long double));
        } else {
          double v = va_arg(args, double);
          if (d.flags) {
            by_snprintf(out, d, v);
          } else if (d.conversion == 'f' || d.conversion == 'F') {
            size_t at = out.size();
            append_f(out, v, d.width, d.precision < 0 ? 6 : d.precision);
            if (d.conversion == 'F')
              for (size_t k = at; k < out.size(); ++k)
                out[k] = char(std::toupper(static_cast<unsigned char>(out[k])));
          } else {
            append_e(out, v, d.width, d.precision < 0 ? 6 : d.precision, d.conversion == 'E');
          }
        }
        break;
      case 'd':
      case 'i': {
        long long v;
        if (is(d, "ll") || is(d, "j"))
          v = va_arg(args, long long);
        else if (is(d, "l") || is(d, "z") || is(d, "t"))
          v = va_arg(args, long);
        else
          v = va_arg(args, int);
        if (is(d, "h")) v = static_cast<short>(v);
        if (is(d, "hh")) v = static_cast<signed char>(v);
        if (!d.flags && d.precision < 0)
          append_integer(out, v, d.width);
        else if (is(d, "ll") || is(d, "j"))
          by_snprintf(out, d, v);
        else if (is(d, "l") || is(d, "z") || is(d, "t"))
          by_snprintf(out, d, long(v));
        else
          by_snprintf(out, d, int(v));
        break;
      }
      case 'c': {
        char c = char(va_arg(args, int));
        if (d.flags || d.length[0] != 0) {
          by_snprintf(out, d, int(c));
        } else {
          if (d.width > 1) out.append(size_t(d.width - 1), ' ');
          out += c;
        }
        break;
      }
      case 's': {
        const char* s = va_arg(args, const char*);
        if (d.flags || d.length[0] != 0 || s == nullptr) {
          by_snprintf(out, d, s);
        } else {
          size_t n = std::strlen(s);
          if (d.precision >= 0 && size_t(d.precision) < n) n = size_t(d.precision);
          if (d.width > int(n)) out.append(size_t(d.width) - n, ' ');
          out.append(s, n);
        }
        break;
      }
      case 'u':
      case 'x':
      case 'X':
      case 'o':
        if (is(d, "ll") || is(d, "j"))
          by_snprintf(out, d, va_arg(args, unsigned long long));
        else if (is(d, "l") || is(d, "z") || is(d, "t"))
          by_snprintf(out, d, va_arg(args, unsigned long));
        else
          by_snprintf(out, d, va_arg(args, unsigned));
        break;
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (d.length[0] == 'L')
          by_snprintf(out, d, va_arg(args, long double));
        else
          by_snprintf(out, d, va_arg(args, double));
        break;
      case 'p':
        by_snprintf(out, d, va_arg(args, void*));
        break;
      default:
        // a directive printf does not know, or the format's end: written as it stands
        out.append(d.begin, size_t(d.end - d.begin));
        break;
    }
  }
  va_end(args);
}

void format_append(std::string& out, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vformat_append(out, fmt, args);
  va_end(args);
}

}  // namespace common
