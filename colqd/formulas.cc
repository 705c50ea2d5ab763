/*
 * Evaluates closed-form expressions for shear, drift and bar slip, keeping no state between calls.
 * Intermediates are widened to double and rounded to float at set points, so regrouping can change
 * results. slip needs the coefficients that bond_slip fills in.
 */
#include "colqd/formulas.h"

#include <cctype>
#include <cmath>

namespace colqd {

float hoop_shear(float Aw, float fyh, float d, float s) {
  if (s <= d) return float(double(Aw) * fyh * d / s);
  // At s = 1.5d this gives half of Aw fyh; at s = d both branches agree.
  if (s <= 2 * double(d)) return float((2 * double(d) - s) * Aw * fyh / d);
  return 0;
}

EndMode end_mode(char SMindex, float Qfu, float Qsu) {
  EndMode mode;
  switch (std::toupper(static_cast<unsigned char>(SMindex))) {
    case 'M':
      mode.Qu = Qfu <= Qsu ? Qfu : Qsu;
      // Qfu 100 against Qsu 112 gives 'm', as 115 is not below 112.
      if (1.15 * Qsu < Qfu)
        mode.failmode = 's';
      else if (1.15 * Qfu < Qsu)
        mode.failmode = 'f';
      else
        mode.failmode = 'm';
      break;
    case 'F':
      mode.Qu = Qfu;
      mode.failmode = 'f';
      break;
    default:
      mode.Qu = Qsu;
      mode.failmode = 's';
  }
  return mode;
}

float drift_capacity(float H, float lo_h, float Qsu, float Ag, float fcp, float N) {
  float Dsu0 = float(double(H) *
                     (0.03 + 4 * double(lo_h) -
                      0.025 * (double(Qsu) / Ag / std::sqrt(double(fcp)) + double(N) / Ag / fcp)));
  if (0.01 * H >= Dsu0) Dsu0 = float(0.01 * H);
  return Dsu0;
}

float axial_failure_drift(float H, float N, float s, float Aw, float fyh, float d, float dp) {
  const float crack_angle = 1.1344666f;  // 65 degrees
  double t = std::tan(double(crack_angle));
  // With no hoop area and N above 0 the divisor becomes infinite and the drift 0.
  return float(0.04 * H * (1 + t * t) /
               (t + double(s) * N / (double(Aw) * fyh * (double(d) - dp) * t)));
}

BondSlip bond_slip(float As) {
  BondSlip bar;
  // diameter from the area (1/3.1416), in inches (1/2.54)
  bar.db = float(std::sqrt(4 * double(As) * 0.31830914183855363) * 0.39370078740157477);
  bar.c1 = float(0.04 * bar.db + 1.83);
  bar.c2 = float(0.72 * bar.db + 1.14);
  bar.c3 = float(0.12 * bar.db + 0.79);
  return bar;
}

float slip(const BondSlip& bar, float m, float ep) {
  double c1 = bar.c1, c2 = bar.c2, c3 = bar.c3;
  float q = float(c3 * m * m - c2 * m + c1);
  // The square roots below need D above 0; a 1-inch bar gives about 3.35.
  float D = float(4 * c1 * c3 - c2 * c2);
  float r = float(c2 / std::sqrt(double(D)));
  float t = float((2 * c3 * m - c2) / std::sqrt(double(D)));
  // At m = 0, q equals c1 and t equals -r, so logarithms and arctangents cancel.
  return float(0.041 * bar.db *
                   (std::log(double(q)) / (2 * c3) - std::log(c1) / (2 * c3) +
                    (std::atan(double(t)) + std::atan(double(r))) * r / c3) +
               16.56 * bar.db * (double(m) - 1) * ep);
}

}  // namespace colqd
