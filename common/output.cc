#include "common/output.h"

#include <cmath>

#include "common/stop.h"

namespace common {

void require_finite(double value, const std::string& what) {
  if (!std::isfinite(value)) stop("\nERROR! %s is not a finite number.", what.c_str());
}

void write_curve_point(std::FILE* f, float D_cm, float Q_kgf, const std::string& what) {
  double D_mm = double(D_cm) * 10;
  double Q_kN = double(Q_kgf) * 9.8 * 0.001;
  require_finite(D_mm, "the displacement of " + what);
  require_finite(Q_kN, "the shear of " + what);
  std::fprintf(f, "%8.3f  %10.3f\n", D_mm, Q_kN);
}

}  // namespace common
