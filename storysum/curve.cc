/*
 * Steps the displacement, checks point order and evaluates the brick wall's rise for the story
 * summation.
 */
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

double brick_rise_shear(float Du, float Qu, int Confinement_index, float delta) {
  // Du must not be zero; brick_wall_shear calls this only while delta <= Du, so a positive delta
  // guarantees it.
  float x = static_cast<float>(double(delta) / Du);
  if (Confinement_index == 4) return (2 * double(x) - double(x) * x) * Qu;
  return (std::pow(double(x), 3.0) + (3 * double(x) - 3 * double(x) * x)) * Qu;
}

}  // namespace storysum
