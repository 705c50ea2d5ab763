// The demand spectrum drawn over the capacity spectrum: spectral coefficient of the built-in shapes
// and of a supplied table, the damping reduction, and the demand curve in SA-SD coordinates.
#pragma once

#include <vector>

#include "rcplot/curves.h"

namespace rcplot {

// Coefficient C (g per g of PGA) of the built-in spectrum shapes 1, 2, 3 and any other nonzero
// index at period T (s): 1.0 up to 0.03 s, a linear rise to the plateau 2.5, a falling branch and
// 1.0 beyond the last corner period. Each interval includes its upper bound.
float builtin_C(int spectra_index, float T);

// Coefficient of a supplied table, linear between the pairs; false when T lies before the first
// or at or beyond the last pair's period.
bool table_C(const std::vector<SpectrumPair>& pairs, float T, float& C);

// Damping reduction CD = 1.5/(40 heq + 1) + 0.5 for T above 0.15 s, none (1) up to 0.03 s, ramped
// in linearly between.
float damping_CD(float heq, float T);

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
std::vector<DemandPoint> demand_curve(const DemandInput& demand, double PGA, double heq, double SD_end);

}  // namespace rcplot
