// Output helpers shared by the member programs and the curve writers.
#pragma once

#include <cstdio>
#include <string>

#include "common/files.h"

namespace common {

// Stops with "\nERROR! <what> is not a finite number." when `value` is inf or nan: no such value is
// ever written to a member curve, story curve or result file.
void require_finite(double value, const std::string& what);

// One point line of a member curve file, "%8.3f  %10.3f\n": the displacement in mm (D cm x 10) and
// the shear in kN (Q kgf x 9.8 x 0.001, multiplied in that order in double). `what` names the
// member and the point for the message when a value is not finite.
void write_curve_point(std::FILE* f, float D_cm, float Q_kgf, const std::string& what);
void write_curve_point(OutputFile& f, float D_cm, float Q_kgf, const std::string& what);

// The origin line of a member curve.
inline void write_curve_origin(std::FILE* f) { std::fputs("   0.000       0.000\n", f); }
inline void write_curve_origin(OutputFile& f) { f.write("   0.000       0.000\n"); }

}  // namespace common
