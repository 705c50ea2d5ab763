#include "mechanics/laws.h"

#include <cmath>

#include "mechanics/engineering.h"

namespace mechanics {

SteelLaw steel_law(float fy, float fu, Variant v) {
  SteelLaw s;
  s.fy = fy;
  s.fu = fu;
  s.variant = v;
  // fy times the reciprocal 4.901960784313725e-7 of Es, the other way of writing it, can differ
  // from the division in the last bit of the double but rounds to the same float for every finite
  // fy, so both variants take the division
  s.ey = float(fy / kEs);
  s.esh = float(6 * double(s.ey));
  s.esu = float(56 * double(s.ey));
  return s;
}

float fs(const SteelLaw& law, float strain) {
  float a = std::fabs(strain);
  if (a <= law.ey) return float(double(strain) * kEs);
  // plateau: fy with the sign of the strain
  if (a <= law.esh) return float(double(a) * law.fy / strain);
  // hardening: linear from fy at esh to fu at esu
  if (a <= law.esu)
    return float((double(law.fy) +
                  (double(a) - law.esh) * (double(law.fu) - law.fy) / (double(law.esu) - law.esh)) *
                 a / strain);
  // beyond the strain at the tensile strength the bar is taken to hold its tensile strength; the
  // two ways differ only for a strain that is not a number
  if (law.variant == Variant::kColumn) return strain < 0 ? -law.fu : law.fu;
  return float(double(a) * law.fu / strain);
}

float fc(const ConcreteLaw& law, float strain) {
  const double e0 = peak_strain(law.variant);
  const double a = std::fabs(strain);
  if (a <= e0) {
    // the parabola 2 e / e0 - (e / e0)^2, by a division (column) or by the reciprocal 500 (wall)
    const bool divide = law.variant == Variant::kColumn;
    const double ratio = divide ? double(strain) / e0 : 500 * double(strain);
    const double twice = divide ? 2 * a / e0 : 2 * 500 * a;
    return float(double(law.fcp) * (twice - ratio * ratio));
  }
  return float(double(law.fcp) * (1 - double(law.Z) * (a - e0)));
}

BlockLaw block_law(const ConcreteLaw& law, bool confined) {
  const double e0 = peak_strain(law.variant);
  BlockLaw b;
  if (confined) {
    b.p = float(double(law.Kf) * law.fcp);
    b.e_peak = float(double(law.Kf) * e0);
    b.k = float(double(law.Zc) * law.Kf * e0);
  } else {
    b.p = law.fcp;
    b.e_peak = float(e0);
    b.k = float(double(law.Z) * e0);
  }
  return b;
}

}  // namespace mechanics
