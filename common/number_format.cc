#include "common/number_format.h"

#include <cctype>
#include <charconv>

namespace common {
namespace {

// Room for the longest fixed text of a double (a 309-digit integer part) with its decimals.
constexpr int kRoom = 400;

void append_padded(std::string& out, const char* begin, const char* end, int width) {
  int n = int(end - begin);
  if (n < width) out.append(size_t(width - n), ' ');
  out.append(begin, end);
}

}  // namespace

void append_f(std::string& out, double value, int width, int precision) {
  char buf[kRoom + 64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
  append_padded(out, buf, r.ptr, width);
}

void append_e(std::string& out, double value, int width, int precision, bool upper) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision);
  if (upper)
    for (char* p = buf; p != r.ptr; ++p) *p = char(std::toupper(static_cast<unsigned char>(*p)));
  append_padded(out, buf, r.ptr, width);
}

}  // namespace common
