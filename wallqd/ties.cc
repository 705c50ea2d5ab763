#include "wallqd/ties.h"

#include <cmath>

namespace wallqd {
namespace {

// Effective tie index from the balanced one, at most the balanced one. A balanced index of 1
// (no share for the tie) adds nothing, also where its balanced force is 0.
float effective(float K_bal, float Fy, float F_bal) {
  if (double(K_bal) - 1 == 0) return 1.0f;
  float K = float((double(K_bal) - 1) * Fy / F_bal + 1);
  return K > K_bal ? K_bal : K;
}

}  // namespace

Ties strut_ties(double t, double thita, double P, float Fyh, float Fyv) {
  Ties k;
  if (t <= 0.5) {
    // flat strut: vertical tie only
    k.rh = 0;
    k.rv = 1;
    k.K_h = 1;
    k.K_v = 1.67f;
    k.F_h = 0;
    k.F_v = float(std::sin(thita) * k.rv * k.K_v * P);
    k.Kh = 1;
    k.Kv = effective(k.K_v, Fyv, k.F_v);
  } else if (t <= 2) {
    // both ties
    k.rh = float((2 * t - 1) / 3);
    k.rv = float((2 / t - 1) / 3);
    k.K_h = float(1 / (1 - 0.2 * (double(k.rh) + double(k.rh) * k.rh)));
    k.K_v = float(1 / (1 - 0.2 * (double(k.rv) + double(k.rv) * k.rv)));
    k.F_h = float(std::cos(thita) * k.rh * k.K_h * P);
    k.F_v = float(std::sin(thita) * k.rv * k.K_v * P);
    k.Kh = effective(k.K_h, Fyh, k.F_h);
    k.Kv = effective(k.K_v, Fyv, k.F_v);
  } else {
    // steep strut: horizontal tie only
    k.rh = 1;
    k.rv = 0;
    k.K_h = 1.67f;
    k.K_v = 1;
    k.F_h = float(std::cos(thita) * k.rh * k.K_h * P);
    k.F_v = 0;
    k.Kh = effective(k.K_h, Fyh, k.F_h);
    k.Kv = 1;
  }
  return k;
}

}  // namespace wallqd
