// The performance point at a design PGA: where on the roof curve the building reaches the demand.
#pragma once

#include <optional>
#include <vector>

#include "bldgpga/result_file.h"

namespace rcplot {

// A point on the roof curve between two result rows, the values taken linearly between them.
struct PerformancePoint {
  size_t row = 0;  // the first row (0-based) whose PGA reaches the demand
  double t = 1;    // the fraction of the way from the row before it to it (1: the row itself)
  double disp = 0, Q = 0, SD = 0, SA = 0, T = 0;  // mm, kN, mm, g, s
  double damping = 0;                             // percent, as the rows print it
  double CD = 0;
  double PGA = 0;  // g: the demand, or the first row's PGA when that row already exceeds it
};

// The performance point at the design PGA `demand` (g): the first row of `rows` whose PGA (the
// result file's column, the largest so far) reaches the demand, and the point between it and the
// row before where the PGA, linear between the two rows, equals the demand; each value taken
// linearly in the same way, from the printed values. The first row itself when it already reaches
// the demand. None when `demand` is not positive or no row reaches it (PGA(max) below the demand).
std::optional<PerformancePoint> performance_point(const std::vector<bldgpga::ResultRow>& rows,
                                                  double demand);

}  // namespace rcplot
