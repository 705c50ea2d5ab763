/*
 * Plain arithmetic on floor levels and masses; story_height needs i below H.size(), while
 * weight_above gives 0 past the top floor.
 */
#include "rcplot/measures.h"

namespace rcplot {

// 40 mm at a roof level of 9.6 m gives 40 / 9600 = 0.00417.
double drift_ratio(double roof_disp_mm, double roof_level_m) {
  return roof_level_m > 0 ? roof_disp_mm / (roof_level_m * 1000.0) : 0;
}

double story_height(const std::vector<float>& H, size_t i) {
  return i == 0 ? double(H[0]) : double(H[i]) - H[i - 1];
}

double weight_above(const std::vector<float>& m, size_t i) {
  double sum = 0;
  for (size_t k = i; k < m.size(); ++k) sum += m[k];
  return sum * kGravity;
}

}  // namespace rcplot
