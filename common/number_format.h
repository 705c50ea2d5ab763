// Fast formatting of the numeric fields of the curve, story and result files: exactly the bytes
// that printf writes for "%W.Pf" and "%W.Pe" / "%W.PE" (right-aligned in W columns, no flags),
// from the shortest correctly rounded text of the binary value (std::to_chars), without parsing a
// format string for every field.
#pragma once

#include <string>

namespace common {

// printf("%*.*f", width, precision, value), appended to `out`.
void append_f(std::string& out, double value, int width, int precision);
// printf("%*.*e", width, precision, value) ("%*.*E" when `upper`), appended to `out`.
void append_e(std::string& out, double value, int width, int precision, bool upper = false);

}  // namespace common
