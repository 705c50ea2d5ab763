#include "common/output.h"

#include <cmath>
#include <utility>

#include "common/number_format.h"
#include "common/stop.h"

namespace common {

void require_finite(double value, const std::string& what) {
  if (!std::isfinite(value)) stop_report("\nERROR! %s is not a finite number.", what.c_str());
}

namespace {

// The displacement in mm and the shear in kN of a point given in cm and kgf, both finite.
std::pair<double, double> curve_point(float D_cm, float Q_kgf, const std::string& what) {
  double D_mm = double(D_cm) * 10;
  double Q_kN = double(Q_kgf) * 9.8 * 0.001;
  require_finite(D_mm, "the displacement of " + what);
  require_finite(Q_kN, "the shear of " + what);
  return {D_mm, Q_kN};
}

}  // namespace

void write_curve_point(std::FILE* f, float D_cm, float Q_kgf, const std::string& what) {
  auto [D_mm, Q_kN] = curve_point(D_cm, Q_kgf, what);
  std::fprintf(f, "%8.3f  %10.3f\n", D_mm, Q_kN);
}

void write_curve_point(OutputFile& f, float D_cm, float Q_kgf, const std::string& what) {
  auto [D_mm, Q_kN] = curve_point(D_cm, Q_kgf, what);
  std::string line;
  append_f(line, D_mm, 8, 3);  // "%8.3f  %10.3f\n"
  line += "  ";
  append_f(line, Q_kN, 10, 3);
  line += '\n';
  f.write(line);
}

}  // namespace common
