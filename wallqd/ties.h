// Ties of the strut-and-tie shear model: a horizontal tie of the horizontal bars and a vertical
// tie of the vertical bars share the shear with the diagonal strut by the strut's slope.
#pragma once

namespace wallqd {

struct Ties {
  float rh = 0, rv = 0;    // tie ratios
  float K_h = 0, K_v = 0;  // balanced tie indices
  float F_h = 0, F_v = 0;  // balanced tie forces, kgf (0 for a tie the slope leaves out)
  float Kh = 0, Kv = 0;    // effective tie indices
};

// t = tan(thita) of the strut angle thita (radians), P = psi fcp Astr the strut capacity (kgf),
// Fyh and Fyv the yield forces of the ties. t <= 0.5: vertical tie only; t > 2: horizontal only.
Ties strut_ties(double t, double thita, double P, float Fyh, float Fyv);

}  // namespace wallqd
