/*
 * Turns printf-style arguments into text through one shared helper; format() returns the text,
 * while stop() and stop_report() throw it as a Stop.
 */
#include "common/stop.h"

#include <cstdarg>

#include "common/number_format.h"

namespace common {
namespace {

// The same bytes as vsnprintf, without formatting twice (once to measure).
std::string vformat(const char* fmt, va_list args) {
  std::string s;
  vformat_append(s, fmt, args);
  return s;
}

}  // namespace

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string s = vformat(fmt, args);
  va_end(args);
  return s;
}

void stop_report(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string s = vformat(fmt, args);
  // Must come before the throw, as nothing after it runs.
  va_end(args);
  throw Stop::report(s);
}

void stop(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string s = vformat(fmt, args);
  va_end(args);
  throw Stop(s);
}

}  // namespace common
