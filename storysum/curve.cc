#include "storysum/curve.h"

#include <cmath>

namespace storysum {

float next_delta(float delta) { return static_cast<float>(double(delta) + 0.05); }

std::int64_t step_count(float Dmax) {
  return static_cast<std::int64_t>(std::trunc(double(Dmax) * 20)) + 1;
}

int first_point_out_of_order(const float* D, int n) {
  for (int i = 1; i <= n; ++i)
    if (D[i] < 0 || (i > 1 && D[i] < D[i - 1])) return i;
  return 0;
}

int reached_points(const float* D, int n, float delta) {
  int k = 0;
  for (int i = 1; i <= n; ++i)
    if (delta >= D[i]) ++k;
  return k;
}

double secant_shear(float D1, float Q1, float delta) { return double(delta) / D1 * Q1; }

double segment_shear(float Dk, float Qk, float Dk1, float Qk1, float delta) {
  return (double(Qk1) - Qk) * (double(delta) - Dk) / (double(Dk1) - Dk) + Qk;
}

double brick_rise_shear(float Du, float Qu, int Confinement_index, float delta) {
  float x = static_cast<float>(double(delta) / Du);
  if (Confinement_index == 4) return (2 * double(x) - double(x) * x) * Qu;
  return (std::pow(double(x), 3.0) + (3 * double(x) - 3 * double(x) * x)) * Qu;
}

double four_point_shear(const float* D, const float* Q, int k, float delta) {
  if (k == 0) return secant_shear(D[1], Q[1], delta);
  return segment_shear(D[k], Q[k], D[k + 1], Q[k + 1], delta);
}

double brick_wall_shear(const float* D, const float* Q, int Confinement_index, float delta) {
  if (delta <= D[1]) return brick_rise_shear(D[1], Q[1], Confinement_index, delta);
  if (delta <= D[2]) return segment_shear(D[1], Q[1], D[2], Q[2], delta);
  return Q[3];
}

}  // namespace storysum
