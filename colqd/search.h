// The neutral-axis depth search that balances the axial load against the section forces.
#pragma once

#include <cmath>

namespace colqd {

// A search that has not met its tolerance after this many steps is given up (no depth balances the
// load, or the step can no longer change the residual).
constexpr int kMaxIterations = 10000;

// Section forces at one trial depth: the bar force sum (tension positive) and the concrete
// resultant.
struct AxialForces {
  double Ts = 0;
  double Cc = 0;
};

// Tolerance on the axial residual: f times whichever of Nm, Ts, Cc is largest in magnitude, with
// its sign; on equal magnitudes Nm goes before Ts and Ts before Cc.
inline float axial_tolerance(double f, double Nm, double Ts, double Cc) {
  double V = Nm;
  if (std::fabs(Ts) > std::fabs(V)) V = Ts;
  if (std::fabs(Cc) > std::fabs(V)) V = Cc;
  return float(f * V);
}

// How a kd search ends.
struct KdSearchRule {
  double f = 0.001;              // relative tolerance factor
  bool single_residual = false;  // residual held in 32 bits, and 100 kgf is close enough
};

// Steps kd from its start value until Nm + Ts - Cc is within tolerance. The step starts at 1.0 cm;
// when the residual changes sign against the last full step, the search steps back by the full step
// and forward again by a tenth of it. The first step always lowers kd by the full step.
// `evaluate(kd)` sets the curvature for kd and returns the section forces; `on_step(kd)` is called
// at the start of every iteration. Returns false when kMaxIterations pass without convergence.
template <class Evaluate, class OnStep>
bool kd_search(double& kd, double Nm, KdSearchRule rule, Evaluate&& evaluate, OnStep&& on_step) {
  double s = 1.0, prev = 0, r = 0;
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    on_step(kd);
    if (r <= 0) {  // too much compression: raise the neutral axis
      if (prev * r >= 0) {
        kd -= s;
        prev = r;
      } else {
        kd -= s;
        s = 0.1 * s;
        kd += s;
      }
    } else {  // too little compression: lower it
      if (prev * r >= 0) {
        kd += s;
        prev = r;
      } else {
        kd += s;
        s = 0.1 * s;
        kd -= s;
      }
    }
    AxialForces forces = evaluate(kd);
    r = Nm + forces.Ts - forces.Cc;
    if (rule.single_residual) r = float(r);
    float tolN = axial_tolerance(rule.f, Nm, forces.Ts, forces.Cc);
    bool more = std::fabs(tolN) < std::fabs(r);
    if (rule.single_residual) more = more && std::fabs(r) > 100;
    if (!more) return true;
  }
  return false;
}

template <class Evaluate>
bool kd_search(double& kd, double Nm, KdSearchRule rule, Evaluate&& evaluate) {
  return kd_search(kd, Nm, rule, evaluate, [](double) {});
}

}  // namespace colqd
