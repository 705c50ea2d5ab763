// Fast formatting of the numeric fields of the curve, story and result files: exactly the bytes
// that printf writes for "%W.Pf" and "%W.Pe" / "%W.PE" (right-aligned in W columns, no flags),
// from the shortest correctly rounded text of the binary value (std::to_chars), without parsing a
// format string for every field.
#pragma once

#include <cstdarg>
#include <string>

namespace common {

// printf("%*.*f", width, precision, value), appended to `out`.
void append_f(std::string& out, double value, int width, int precision);
// printf("%*.*e", width, precision, value) ("%*.*E" when `upper`), appended to `out`.
void append_e(std::string& out, double value, int width, int precision, bool upper = false);

// printf into `out`, with exactly the bytes vsnprintf writes: %f, %F, %e, %E (width and precision,
// no flags), %d, %i (with h, l, ll, z, j, t), %c, %s (with a precision), %% are formatted here,
// every other directive (flags, %g, %x, %u, long double, ...) by vsnprintf itself.
void vformat_append(std::string& out, const char* fmt, va_list args);
void format_append(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

}  // namespace common
