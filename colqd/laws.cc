#include "colqd/laws.h"

#include <cmath>

namespace colqd {

float fs(const SteelLaw& law, float strain) {
  float a = std::fabs(strain);
  if (a <= law.ey) return float(double(strain) * 2040000);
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

namespace {

// The integral from the neutral axis to one bound X: the rising part (F, y) and, when the peak
// strain is passed inside the bound, the falling part (Fd, yd). Every value is held in 32 bits.
struct BoundPart {
  float F = 0, y = 0, Fd = 0, yd = 0;
};

BoundPart bound_part(double tan_theta, float W, float X, float p, float peak, float k) {
  BoundPart part;
  float e = float(tan_theta * X);          // strain at the bound
  float x0 = float(double(X) * peak / e);  // distance at which the strain reaches the peak
  if (X <= x0) {
    part.F =
        float(double(W) * p * (double(X) * X / x0 - double(X) * X * X / (3 * double(x0) * x0)));
    if (part.F != 0)
      part.y = float(double(W) * p *
                     (2 * double(X) * X * X / (3 * double(x0)) -
                      double(X) * X * X * X / (4 * double(x0) * x0)) /
                     part.F);
    return part;
  }
  part.F = float(2.0 / 3.0 * W * p * x0);
  part.y = float(0.625 * x0);
  float s = float(double(p) * (1 - double(k) * (double(X) / x0 - 1)));  // stress at the bound
  float Fr = float((double(X) - x0) * W * s);                           // rectangle under s
  float Ft = float((double(X) - x0) * W * (double(p) - s) * 0.5);       // triangle from s to p
  part.Fd = float(double(Fr) + Ft);
  if (part.Fd != 0) part.yd = float((0.5 * Fr + Ft / 3.0) * (double(X) - x0) / part.Fd + x0);
  return part;
}

}  // namespace

BlockForce block_force(const ConcreteLaw& law, double tan_theta, float W, float X1, float X2,
                       bool confined) {
  BlockForce block;
  if (X1 <= 0) return block;
  float p = confined ? float(double(law.Kf) * law.fcp) : law.fcp;   // peak stress
  float peak = confined ? float(double(law.Kf) * law.e0) : law.e0;  // peak strain
  float k = confined ? float(double(law.Zc) * law.Kf * law.e0) : float(double(law.Z) * law.e0);
  BoundPart one = bound_part(tan_theta, W, X1, p, peak, k);
  BoundPart two;
  if (float(tan_theta * X2) != 0) two = bound_part(tan_theta, W, X2, p, peak, k);
  block.force = float(double(one.F) + one.Fd - two.F - two.Fd);
  if (block.force != 0)
    block.distance = float((double(one.F) * one.y + double(one.Fd) * one.yd -
                            double(two.F) * two.y - double(two.Fd) * two.yd) /
                           block.force);
  return block;
}

}  // namespace colqd
