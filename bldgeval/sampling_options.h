// What the sampling of a building's strengths and masses is asked to do (see sampling.h).
#pragma once

#include <cstdint>

namespace bldgeval {

struct SamplingOptions {
  long samples = 0;  // 0: no sampling
  std::uint64_t seed = 1;
  // coefficients of variation of the lognormal factors (0: the value as read)
  double cov_concrete = 0.20;  // fcp of columns and walls
  double cov_steel = 0.08;     // fy and fu of main bars and the hoops' strength, one factor
  double cov_masonry = 0.25;   // brick and mortar strengths
  double cov_mass = 0.10;      // each floor's mass
  double beta_model = 0.15;    // dispersion of the model itself, added to that of the capacity
  bool per_member = false;     // one factor per member instead of one per story and material
  int threads = 1;             // samples evaluated side by side
  char biaxial = 'N';          // the column program's biaxial-bending answer
  double demand = 0;           // the site's design PGA, g; 0: none
};

}  // namespace bldgeval
