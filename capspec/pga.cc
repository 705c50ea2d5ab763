#include "capspec/pga.h"

#include <initializer_list>

#include "common/output.h"
#include "common/stop.h"

namespace capspec {

void SA_SD_point(CapacityPoint& p, float alfa, float Total_m, float PF) {
  p.SA = float(double(p.Q) / alfa / Total_m * 0.1020408163265306);  // 1/9.8
  p.SD = float(double(p.disp) / PF);
}

float kappa_e_of(float kappa, float z0) {
  const double K = kappa;
  const float kappa_hi = float(1.13 - 0.8 * double(z0));    // kappa_e of K = 1.0
  const float kappa_mid = float(0.845 - 0.7 * double(z0));  // kappa_e of K = 0.67
  const double inv_033 = 3.0303030303030303;                // 1/0.33: from 0.67 up to 1.0
  const double inv_034 = 2.941176470588235;                 // 1/0.34: from 0.33 up to 0.67
  if (K >= 0.67) {
    if (z0 <= 0.1625) return kappa;
    if (z0 <= 0.25f) return float(0.67 + (K - 0.67) * (double(kappa_hi) - 0.67) * inv_033);
    if (z0 <= 0.45) return float(kappa_mid + (K - 0.67) * (double(kappa_hi) - kappa_mid) * inv_033);
    return float(0.53 + (K - 0.67) * 0.24 * inv_033);
  }
  if (K >= 0.33) {
    if (z0 <= 0.25f) return kappa;
    if (z0 <= 0.45) return float(0.33 + (K - 0.33) * (double(kappa_mid) - 0.33) * inv_034);
    return float(0.33 + (K - 0.33) * 0.2 * inv_034);
  }
  return kappa;
}

float damping_reduction(float heq, float T) {
  float CD = float(1.5f / (40.0f * double(heq) + 1.0f) + 0.5f);
  if (T <= kDampingRampStart)
    CD = 1;
  else if (T <= kDampingRampEnd)
    CD = float((double(T) - kDampingRampStart) * (double(CD) - 1) * 8.333333333333334 +
               1);  // 1/0.12: 1 / (kDampingRampEnd - kDampingRampStart)
  return CD;
}

double damping_limit(float kappa) {
  const double K = kappa;
  if (K >= 1.0) return 0.40;
  if (K >= 0.67) return 0.285 + (K - 0.67) / 0.33 * (0.40 - 0.285);
  if (K >= 0.33) return 0.196 + (K - 0.33) / 0.34 * (0.285 - 0.196);
  return 0.196;
}

namespace {

struct Named {
  const char* name;
  double value;
};

// Stops with "ERROR! <name> of point <j> is not a finite number." for the first value that is not.
void require_finite_at(int j, std::initializer_list<Named> values) {
  for (const Named& v : values)
    common::require_finite(v.value, common::format("%s of point %d", v.name, j));
}

}  // namespace

PgaWalk::PgaWalk(float kappa, float h0, DemandSpectrum spectrum)
    : kappa_(kappa), h0_(h0), spectrum_(std::move(spectrum)) {}

void PgaWalk::point(int j, const CapacityPoint& p, const CapacityPoint& prev) {
  spectrum_.find_T_and_C(j, p.SA, p.SD);
  // A zero SA after the first point (or a zero alfa, Total m or PF) shows in SA and T.
  require_finite_at(
      j, {{"disp", p.disp}, {"Q", p.Q}, {"SD", p.SD}, {"SA", p.SA}, {"T", T()}, {"C", C()}});
  // energy under the capacity spectrum, trapezoid by trapezoid
  if (j == 1)
    A0 = 0;
  else
    A0 = float(double(A0) + (double(p.SD) - prev.SD) * (double(p.SA) + prev.SA) * 0.5);
  if (p.SA >= api) {
    api = p.SA;
    dpi = p.SD;
  }
  Es0 = float(double(api) * dpi * 0.5);
  ED = float(8 * double(A0) - 4 * double(api) * dpi);
  if (j == 1)
    z0 = 0;
  else
    z0 = float(double(ED) / Es0 * 0.25f * 0.31830989161357204);  // 1/(4 pi), pi as 3.1415926
  kappa_e = kappa_e_of(kappa_, z0);
  heq = float(double(kappa_e) * z0 + h0_);
  // A division by a zero Es0 shows in z0 and heq before the largest damping so far can hide it.
  require_finite_at(j, {{"z0", z0}, {"kappa_e", kappa_e}, {"heq", heq}});
  if (heq >= heq_max)
    heq_max = heq;
  else
    heq = heq_max;
  if (heq > damping_ceiling_) heq = damping_ceiling_;
  CD = damping_reduction(heq, T());
  PGA = float(double(p.SA) / C() / CD);
  // A zero C or CD shows in the point's own PGA, before the largest PGA so far can hide it.
  require_finite_at(j, {{"CD", CD}, {"PGA", PGA}});
  if (PGA >= PGA_max)
    PGA_max = PGA;
  else
    PGA = PGA_max;
}

void write_check_heading(common::OutputFile& f) {
  f.write("    api      dpi       A0       Es0        ED       z0\n");
}

void write_check_line(common::OutputFile& f, const PgaWalk& w) {
  f.print(" %8.3f %8.3f %10.4f %10.4f %10.4f %8.4f %8.3f\n", w.api, w.dpi, w.A0, w.Es0, w.ED, w.z0,
          w.kappa_e);
}

}  // namespace capspec
