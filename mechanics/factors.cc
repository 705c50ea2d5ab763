#include "mechanics/factors.h"

#include <cmath>

#include "mechanics/engineering.h"

namespace mechanics {

ConcreteFactors concrete_factors(float fcp, Variant v) {
  ConcreteFactors c;
  const double f = fcp, e0 = peak_strain(v);
  c.Ec = float(15000 * std::sqrt(f));
  c.fr = float(2 * std::sqrt(f));
  c.e50u = float((e0 * f + 0.211) / (f - 70.37));
  c.Z = float(0.5 / (double(c.e50u) - e0));
  return c;
}

CoreConfinement core_confinement(float b, float h, float dp, float nh, float Sh, float fyh,
                                 float fcp, Variant v) {
  CoreConfinement c;
  const double e0 = peak_strain(v);
  const bool column = v == Variant::kColumn;
  const double bc = double(b) - 2 * double(dp);  // core width
  const double hc = double(h) - 2 * double(dp);  // core depth
  // one hoop's area: n n kBarArea (column) or kBarArea n n (wall), two roundings apart
  const double Ah = column ? double(nh) * nh * kBarArea : kBarArea * nh * nh;
  c.rho = float(2 * (bc + hc) * Ah / (bc * hc * Sh));
  // the gain rho fyh / fcp: (rho fyh) / fcp (column) or (fyh / fcp) rho (wall)
  c.Kf = float(1 + (column ? double(c.rho) * fyh / fcp : (double(fyh) / fcp) * c.rho));
  const float side = b < h ? b : h;  // the narrower side
  c.e50h = float(0.75 * c.rho * std::sqrt((double(side) - 2 * double(dp)) / Sh));
  c.e50c = float((e0 * c.Kf * c.Kf * fcp + 0.211) / (double(c.Kf) * fcp - 70.37));
  c.Zc = float(0.5 / (double(c.e50c) + c.e50h - e0 * c.Kf));
  return c;
}

}  // namespace mechanics
