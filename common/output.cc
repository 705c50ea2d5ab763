/*
 * Passes finite values silently and reports inf or nan through stop_report.
 */
#include "common/output.h"

#include <cmath>

#include "common/stop.h"

namespace common {

void require_finite(double value, const std::string& what) {
  if (!std::isfinite(value)) stop_report("\nERROR! %s is not a finite number.", what.c_str());
}

}  // namespace common
