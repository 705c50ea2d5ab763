#include "mechanics/factors.h"

#include <cmath>

namespace mechanics {

ConcreteFactors concrete_factors(float fcp) {
  ConcreteFactors c;
  double f = fcp;
  c.Ec = float(15000 * std::sqrt(f));
  c.fr = float(2 * std::sqrt(f));
  c.e50u = float((0.002 * f + 0.211) / (f - 70.37));
  c.Z = float(0.5 / (double(c.e50u) - 0.002));
  // 14.21 turns kgf/cm2 into psi
  c.u = float(12 * std::sqrt(14.21 * f));
  c.up = float(6 * std::sqrt(14.21 * f));
  return c;
}

CoreConfinement core_confinement(float b, float h, float dp, float nh, float Sh, float cfyh,
                                 float fcp) {
  CoreConfinement c;
  double bc = double(b) - 2 * double(dp);  // core width
  double hc = double(h) - 2 * double(dp);  // core depth
  c.rho = float((2 * bc + 2 * hc) * (kBarArea * nh * nh) / (bc * hc * Sh));
  c.Kf = float(1 + (double(cfyh) / fcp) * c.rho);
  float bmin = b >= h ? h : b;
  c.e50h = float(0.75 * c.rho * std::sqrt((double(bmin) - 2 * double(dp)) / Sh));
  c.e50c = float((0.002 * c.Kf * c.Kf * fcp + 0.211) / (double(c.Kf) * fcp - 70.37));
  c.Zc = float(0.5 / (double(c.e50c) + c.e50h - 0.002 * c.Kf));
  return c;
}

}  // namespace mechanics
