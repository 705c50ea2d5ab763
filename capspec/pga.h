// Capacity spectrum, equivalent damping and the peak ground acceleration of each point.
#pragma once

#include <cstdio>
#include <limits>
#include <string>

#include "capspec/spectrum.h"
#include "common/files.h"

namespace capspec {

// A point of the capacity curve: roof displacement (mm), base shear (kN) and its spectral
// coordinates.
struct CapacityPoint {
  float disp = 0;
  float Q = 0;
  float SA = 0;  // spectral acceleration, g
  float SD = 0;  // spectral displacement, mm
};

// SA = Q/alfa/Total m/9.8 (kN and t give g), SD = disp/PF.
void SA_SD_point(CapacityPoint& p, float alfa, float Total_m, float PF);

// Effective damping modification factor for the damping input kappa and the hysteretic damping
// z0: kappa itself for small z0, interpolated between the anchors 1.0, 0.67 and 0.33 above.
float kappa_e_of(float kappa, float z0);

// Damping reduction of the demand: 1.5/(40 heq + 1) + 0.5, none at periods up to
// kDampingRampStart, ramped in linearly up to kDampingRampEnd.
inline constexpr double kDampingRampStart = 0.03;  // s
inline constexpr double kDampingRampEnd = 0.15;    // s
float damping_reduction(float heq, float T);

// The largest equivalent damping (a ratio) that the capacity-spectrum guideline's smallest
// spectral reduction accepts for the damping modification input kappa: 0.40 at kappa 1.0 and
// above, 0.285 at 0.67, 0.196 at 0.33 and below, linear between (see docs/method.md).
double damping_limit(float kappa);

// The walk of calculate_PGA along the capacity spectrum: the energy under the curve, the damping
// and the PGA of every point, with the state that carries from one point to the next.
class PgaWalk {
 public:
  PgaWalk(float kappa, float h0, DemandSpectrum spectrum);

  // Everything a point needs before its rows are written: T and C, A0, api/dpi, Es0, ED, z0,
  // kappa_e, heq (never decreasing), CD and PGA (never decreasing, PGA(max) updated). `prev` is
  // point j-1 (unused for j = 1). Stops when a value bound for the result file is not finite.
  void point(int j, const CapacityPoint& p, const CapacityPoint& prev);

  // From the next point on, the damping that reduces the demand is held at `ratio` at most (for
  // the PGA a guideline accepts); the walk's own damping rule is unchanged below it.
  void hold_damping_at(float ratio) { damping_ceiling_ = ratio; }

  float T() const { return spectrum_.T; }
  float C() const { return spectrum_.C; }

  float A0 = 0;       // area under the capacity spectrum so far, g*mm
  float api = 0;      // largest SA so far, g
  float dpi = 0;      // SD where api was last set, mm
  float Es0 = 0;      // api*dpi/2
  float ED = 0;       // 8*A0 - 4*api*dpi
  float z0 = 0;       // hysteretic damping ratio
  float kappa_e = 0;  // effective damping modification factor
  float heq = 0;      // equivalent damping ratio of the point
  float heq_max = 0;
  float CD = 0;   // damping reduction factor
  float PGA = 0;  // g
  float PGA_max = 0;

 private:
  float kappa_;
  float h0_;
  float damping_ceiling_ = std::numeric_limits<float>::infinity();
  DemandSpectrum spectrum_;
};

// The maxima of the summary line.
struct Maxima {
  float Q = 0, SA = 0, PGA = 0, T = 0, damping = 0;  // damping as a ratio
};

// "    api      dpi ..." heading of the check log's point lines.
void write_check_heading(common::OutputFile& f);
// One check-log line: api, dpi, A0, Es0, ED, z0, kappa_e.
void write_check_line(common::OutputFile& f, const PgaWalk& w);

}  // namespace capspec
