#include "mechanics/laws.h"

#include <cmath>

#include "mechanics/engineering.h"

namespace mechanics {

float fs(const SteelLaw& law, float strain) {
  float a = std::fabs(strain);
  if (a <= law.ey) return float(double(strain) * kEs);
  // plateau: fy with the sign of the strain
  if (a <= law.eyy) return float(double(a) * law.fy / strain);
  // hardening: linear from fy at eyy to fu at eu
  if (a <= law.eu)
    return float((double(law.fy) +
                  (double(a) - law.eyy) * (double(law.fu) - law.fy) / (double(law.eu) - law.eyy)) *
                 a / strain);
  // beyond the ultimate strain the bar is taken to hold its tensile strength
  return strain < 0 ? -law.fu : law.fu;
}

float fc(const ConcreteLaw& law, float strain) {
  float a = std::fabs(strain);
  if (a <= law.e0) {
    double ratio = double(strain) / law.e0;
    return float(double(law.fcp) * (2 * double(a) / law.e0 - ratio * ratio));
  }
  return float(double(law.fcp) * (1 - double(law.Z) * (double(a) - law.e0)));
}

BlockLaw block_law(const ConcreteLaw& law, bool confined) {
  BlockLaw b;
  if (confined) {
    b.p = float(double(law.Kf) * law.fcp);
    b.e_peak = float(double(law.Kf) * law.e0);
    b.k = float(double(law.Zc) * law.Kf * law.e0);
  } else {
    b.p = law.fcp;
    b.e_peak = law.e0;
    b.k = float(double(law.Z) * law.e0);
  }
  return b;
}

}  // namespace mechanics
