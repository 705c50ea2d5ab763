// The demand spectrum drawn over the capacity spectrum, in SA-SD coordinates. The spectrum (a
// built-in shape or the supplied table, with its corner periods) and the damping reduction are
// those of the capacity-spectrum evaluation (capspec), so the reduced demand passes through the
// point that reaches PGA(max).
#pragma once

#include <vector>

#include "rcplot/curves.h"

namespace rcplot {

// Spectral displacement (mm) of a spectral acceleration SA (g) at period T (s):
// SD = 9.8 SA (T/2pi)^2, in mm; 2pi taken as 6.2831852 as the period formula does.
double SD_of(double SA, double T);

struct DemandPoint {
  double T = 0;   // s
  double SD = 0;  // mm
  double SA = 0;  // g
};

// The demand at ground acceleration PGA (g), SA = PGA C(T) CD(T): with `heq` < 0 the elastic
// spectrum (no reduction), otherwise reduced for that damping ratio. Sampled from T = 0 until SD
// passes `SD_end` (or T reaches 10 s, or a supplied table ends); the corner periods are included.
std::vector<DemandPoint> demand_curve(const DemandInput& demand, double PGA, double heq,
                                      double SD_end);

}  // namespace rcplot
