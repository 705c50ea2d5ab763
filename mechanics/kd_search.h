// The shape of the neutral-axis searches of the column and wall sections: the depth is stepped
// towards the balance of the axial load, and each change of sign of the residual sends the search
// back by its full step and forward again by a tenth of it.
#pragma once

#include <cmath>

namespace mechanics {

// Tolerance on an axial residual: f times whichever of N, Ts, Cc is largest in magnitude, with its
// sign; on equal magnitudes N goes before Ts and Ts before Cc. Held in 32 bits.
template <typename T>
float axial_tolerance(double f, T N, T Ts, T Cc) {
  T V = N;
  if (std::fabs(Ts) > std::fabs(V)) V = Ts;
  if (std::fabs(Cc) > std::fabs(V)) V = Cc;
  return float(f * V);
}

// One move of the depth x after the residual r = N + Ts - Cc of the last depth: deeper by the step
// s while r > 0 (too little compression), shallower otherwise. When r has changed sign against the
// residual of the last full step (prev), the search steps back by the full step, divides the step
// by ten and steps forward by it. T is the type the search holds its state in (float for the
// walls, double for the columns); each sum is rounded to it.
template <typename T>
void step_towards_balance(T& x, T& s, T& prev, T r) {
  const bool deeper = r > 0;
  auto move = [&](bool down) { x = T(down ? double(x) + s : double(x) - s); };
  if (double(prev) * r >= 0) {
    move(deeper);
    prev = r;
    return;
  }
  move(deeper);
  s = T(0.1 * s);
  move(!deeper);
}

}  // namespace mechanics
