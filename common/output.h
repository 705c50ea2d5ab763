// What every writer of the suite's files checks before a number is written.
#pragma once

#include <string>

namespace common {

// Stops with "\nERROR! <what> is not a finite number." when `value` is inf or nan: no such value is
// ever written to a member curve, story curve or result file.
void require_finite(double value, const std::string& what);

}  // namespace common
