// Fast formatting of the numeric fields of the curve, story and result files: exactly the bytes
// that printf writes for "%W.Pf" and "%W.Pe" / "%W.PE" (right-aligned in W columns, no flags),
// without parsing a format string for every field and without a temporary string: "%.Pf" up to 9
// decimals by exact integer arithmetic on the binary value while it fits 64 bits, otherwise (and
// "%.Pe") from the correctly rounded text of std::to_chars.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <optional>
#include <string>

namespace common {

// printf("%*.*f", width, precision, value), appended to `out`.
void append_f(std::string& out, double value, int width, int precision);
// |value| x 10^precision rounded as printf's "%.Pf" rounds it (half to even, from the exact binary
// value): the digits that text shows, without its point and sign; nothing for a precision beyond 9,
// a value that is not finite or one whose digits do not fit 64 bits.
std::optional<std::uint64_t> fixed_units(double value, int precision);
// printf("%*.*e", width, precision, value) ("%*.*E" when `upper`), appended to `out`.
void append_e(std::string& out, double value, int width, int precision, bool upper = false);

// printf into `out`, with exactly the bytes vsnprintf writes: %f, %F, %e, %E (width and precision,
// no flags), %d, %i (with h, l, ll, z, j, t), %c, %s (with a precision), %% are formatted here,
// every other directive (flags, %g, %x, %u, long double, ...) by vsnprintf itself.
void vformat_append(std::string& out, const char* fmt, va_list args);
void format_append(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

}  // namespace common
