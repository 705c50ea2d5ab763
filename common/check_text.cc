/*
 * Turns a character or an unusable number into message text; both build it with format, and only
 * positive reports an error, through its Plausibility.
 */
#include "common/check_text.h"

#include <cctype>

#include "common/stop.h"

namespace common {

std::string shown(char c) {
  if (c == '\n' || c == '\r') return "(a line end)";
  if (c == ' ' || c == '\t') return "(a blank)";
  if (std::isprint(static_cast<unsigned char>(c))) return format("'%c'", c);
  return format("(character %d)", static_cast<unsigned char>(c));
}

void positive(const Plausibility& at, const char* field, float value, const char* unit,
              const char* why) {
  // NaN fails every comparison, so the negated test catches it where value <= 0 would not.
  if (!(value > 0))
    at.error(format("%s: %g%s%s must be greater than 0 (%s)", field, double(value),
                    *unit != '\0' ? " " : "", unit, why));
}

}  // namespace common
