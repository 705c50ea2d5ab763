/*
 * Builds the demand curve as points of rising period: a regular grid of periods is merged with the
 * corner periods, each period gets its acceleration from the spectrum shape and the damping
 * reduction, and SD_of turns that into a displacement.
 */
#include "rcplot/demand.h"

#include <algorithm>
#include <cmath>

#include "capspec/pga.h"
#include "capspec/spectrum.h"

namespace rcplot {

double SD_of(double SA, double T) {
  double w = T / 6.2831852;
  // For SA 0.4 g and T 0.6 s, w is 0.0955 and the result 35.7 mm.
  return 9.8 * SA * w * w * 1000.0;
}

std::vector<DemandPoint> demand_curve(const DemandInput& d, double PGA, double heq, double SD_end) {
  std::vector<double> Ts;
  const double dT = 0.005, T_end = 10.0;
  for (int i = 0; i * dT <= T_end; ++i) Ts.push_back(i * dT);
  std::vector<double> corners = capspec::corner_periods(d.spectra_index, d.pairs);
  // the end of the damping reduction's ramp is a corner of the reduced demand too
  corners.push_back(capspec::kDampingRampEnd);
  for (double t : corners)
    if (t >= 0 && t <= T_end) Ts.push_back(t);
  std::sort(Ts.begin(), Ts.end());
  Ts.erase(std::unique(Ts.begin(), Ts.end()), Ts.end());

  std::vector<DemandPoint> curve;
  for (double t : Ts) {
    float T = static_cast<float>(t), C;
    if (d.spectra_index != 0) {
      C = capspec::builtin_C(d.spectra_index, T);
    } else if (!capspec::table_C(d.pairs, T, C)) {
      if (curve.empty()) continue;  // the table starts later
      break;                        // the table has ended
    }
    double CD = heq < 0 ? 1.0 : capspec::damping_reduction(static_cast<float>(heq), T);
    DemandPoint p{t, 0, PGA * C * CD};
    p.SD = SD_of(p.SA, t);
    curve.push_back(p);
    // Tested after the push, so the last point lies beyond SD_end and the drawn line reaches past
    // that limit.
    if (p.SD > SD_end) break;
  }
  return curve;
}

}  // namespace rcplot
