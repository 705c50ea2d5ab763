#include "mechanics/concrete_block.h"

namespace mechanics {
namespace {

// The integral from the neutral axis to one bound X: the rising part (F, y) and, when the peak
// strain is passed inside the bound, the falling part (Fd, yd).
struct BoundPart {
  float F = 0, y = 0, Fd = 0, yd = 0;
};

BoundPart bound_part(const BlockLaw& law, double tan_curvature, float W, float X) {
  BoundPart r;
  const float e = float(tan_curvature * X);            // strain at the bound
  const float x0 = float(double(X) * law.e_peak / e);  // distance at which the peak is reached
  const double Xd = X, x0d = x0, Wp = double(W) * law.p;
  if (X <= x0) {
    // the whole bound lies on the rising parabola
    r.F = float(Wp * (Xd * Xd / x0d - Xd * Xd * Xd / (3 * x0d * x0d)));
    if (r.F != 0)
      r.y = float(Wp * (2 * Xd * Xd * Xd / (3 * x0d) - Xd * Xd * Xd * Xd / (4 * x0d * x0d)) / r.F);
    return r;
  }
  // the parabola up to x0, then the trapezoid of the falling line from x0 to X
  r.F = float(2.0 / 3.0 * W * law.p * x0d);
  r.y = float(0.625 * x0d);
  const float s = float(law.p * (1 - law.k * (Xd / x0d - 1)));         // stress at the bound
  const float Fr = float((Xd - x0d) * W * s);                          // rectangle under s
  const float Ft = float((Xd - x0d) * W * (double(law.p) - s) * 0.5);  // triangle from s to p
  r.Fd = float(double(Fr) + Ft);
  if (r.Fd != 0) r.yd = float((0.5 * Fr + Ft / 3.0) * (Xd - x0d) / r.Fd + x0d);
  return r;
}

}  // namespace

BlockForce block_force(const BlockLaw& law, double tan_curvature, float W, float X1, float X2) {
  BlockForce r;
  if (X1 <= 0) return r;
  const BoundPart a = bound_part(law, tan_curvature, W, X1);
  BoundPart b;
  if (float(tan_curvature * X2) != 0) b = bound_part(law, tan_curvature, W, X2);
  r.force = float(double(a.F) + a.Fd - b.F - b.Fd);
  if (r.force != 0)
    r.distance =
        float((double(a.F) * a.y + double(a.Fd) * a.yd - double(b.F) * b.y - double(b.Fd) * b.yd) /
              r.force);
  return r;
}

}  // namespace mechanics
