#include "rcplot/demand.h"

#include <algorithm>
#include <cmath>

#include "capspec/pga.h"
#include "capspec/spectrum.h"

namespace rcplot {

bool table_C(const std::vector<SpectrumPair>& pairs, float T, float& C) {
  for (size_t k = 0; k + 1 < pairs.size(); ++k) {
    const SpectrumPair& a = pairs[k];
    const SpectrumPair& b = pairs[k + 1];
    if (a.T <= T && T < b.T) {
      C = static_cast<float>((double(b.C) - a.C) * (double(T) - a.T) / (double(b.T) - a.T) + a.C);
      return true;
    }
  }
  return false;
}

double SD_of(double SA, double T) {
  double w = T / 6.2831852;
  return 9.8 * SA * w * w * 1000.0;
}

namespace {

// Periods where the spectrum shape has a corner, so that the sampled curve keeps them sharp.
std::vector<double> corner_periods(const DemandInput& d) {
  std::vector<double> Ts = {0.03, 0.15};
  if (d.spectra_index == 0) {
    for (const SpectrumPair& p : d.pairs) Ts.push_back(p.T);
  } else if (d.spectra_index == 1) {
    Ts.insert(Ts.end(), {0.333, 1.315});
  } else if (d.spectra_index == 2) {
    Ts.insert(Ts.end(), {0.465, 1.837});
  } else if (d.spectra_index == 3) {
    Ts.insert(Ts.end(), {0.2, 0.611, 2.415});
  } else {
    Ts.insert(Ts.end(), {0.2, 1.32, 3.3});
  }
  return Ts;
}

}  // namespace

std::vector<DemandPoint> demand_curve(const DemandInput& d, double PGA, double heq, double SD_end) {
  std::vector<double> Ts;
  const double dT = 0.005, T_end = 10.0;
  for (int i = 0; i * dT <= T_end; ++i) Ts.push_back(i * dT);
  for (double t : corner_periods(d))
    if (t >= 0 && t <= T_end) Ts.push_back(t);
  std::sort(Ts.begin(), Ts.end());
  Ts.erase(std::unique(Ts.begin(), Ts.end()), Ts.end());

  std::vector<DemandPoint> curve;
  for (double t : Ts) {
    float T = static_cast<float>(t), C;
    if (d.spectra_index != 0) {
      C = capspec::builtin_C(d.spectra_index, T);
    } else if (!table_C(d.pairs, T, C)) {
      if (curve.empty()) continue;  // the table starts later
      break;                        // the table has ended
    }
    double CD = heq < 0 ? 1.0 : capspec::damping_reduction(static_cast<float>(heq), T);
    DemandPoint p{t, 0, PGA * C * CD};
    p.SD = SD_of(p.SA, t);
    curve.push_back(p);
    if (p.SD > SD_end) break;
  }
  return curve;
}

}  // namespace rcplot
