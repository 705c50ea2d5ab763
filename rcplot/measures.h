// Measures of a building's response that the plots and the report show beside the result file.
#pragma once

#include <cstddef>
#include <vector>

namespace rcplot {

// The acceleration of gravity as the building programs take it (SA = Q / alfa / M / 9.8, with Q in
// kN and M in t), m/s2.
inline constexpr double kGravity = 9.8;

// Drift ratio of the roof: the roof displacement over the height of the roof above the base. The
// heights are the floor levels H(i) of the building file, in m above the base, floor N the roof;
// so the drift ratio is disp / (H(N) x 1000 mm). A ratio (0.01 is 1 %); 0 when H(N) is not
// positive.
double drift_ratio(double roof_disp_mm, double roof_level_m);

// Height of story i (0-based), m: H(i) - H(i-1), with H(-1) = 0 the base.
double story_height(const std::vector<float>& H, size_t i);

// W above story i (0-based): the weight carried by the story, the sum of the floor masses m(k) of
// the floors at and above it (k >= i), in t, times g: kN.
double weight_above(const std::vector<float>& m, size_t i);

}  // namespace rcplot
