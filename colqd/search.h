// The neutral-axis depth search that balances the axial load against the section forces.
#pragma once

#include <cmath>

#include "mechanics/kd_search.h"

namespace colqd {

// A stepping search that has not met its tolerance after this many steps has lost its way (it has
// stepped out of the section, or the step can no longer change the residual); the bracketed search
// below takes over.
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
  return mechanics::axial_tolerance(f, Nm, Ts, Cc);
}

// How a kd search ends.
struct KdSearchRule {
  double f = 0.001;              // relative tolerance factor
  bool single_residual = false;  // residual held in 32 bits, and 100 kgf is close enough
};

// The axial residual Nm + Ts - Cc of a trial depth, and whether it is within the rule's tolerance.
struct AxialResidual {
  double r = 0;
  bool balanced = false;
};

inline AxialResidual axial_residual(double Nm, KdSearchRule rule, AxialForces forces) {
  AxialResidual a;
  a.r = Nm + forces.Ts - forces.Cc;
  if (rule.single_residual) a.r = float(a.r);
  float tolN = axial_tolerance(rule.f, Nm, forces.Ts, forces.Cc);
  bool more = std::fabs(tolN) < std::fabs(a.r);
  if (rule.single_residual) more = more && std::fabs(a.r) > 100;
  a.balanced = !more;
  return a;
}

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
    // too much compression (r <= 0): raise the neutral axis; too little: lower it
    mechanics::step_towards_balance(kd, s, prev, r);
    AxialResidual a = axial_residual(Nm, rule, evaluate(kd));
    r = a.r;
    if (a.balanced) return true;
  }
  return false;
}

template <class Evaluate>
bool kd_search(double& kd, double Nm, KdSearchRule rule, Evaluate&& evaluate) {
  return kd_search(kd, Nm, rule, evaluate, [](double) {});
}

// How the bracketed search of kd ended.
enum class Balance {
  kFound,        // a depth balances the load to the tolerance
  kCompression,  // the load exceeds the compression the section carries at any depth
  kTension,      // the load is a tension beyond what the section carries
  kUnresolved,   // the residual changes sign but no depth meets the tolerance (a jump)
};

struct KdBracket {
  Balance balance = Balance::kFound;
  double r = 0;        // axial residual at the depth found, or at the last depth tried
  double carried = 0;  // kCompression: the largest net compression Cc - Ts met; kTension: the
                       // net tension Ts - Cc at the shallowest depth
};

// The bracketed fallback of the kd search: the residual is positive (too little compression) as kd
// falls to zero, and negative once the section is deep enough in compression, so a balancing depth
// lies between and bisection finds it. The far end starts at `depth` (the section depth: the whole
// section in compression) and is moved out by half while the section still carries less compression
// than the load, up to some 1000 depths, where the strain over the section is uniform within 0.1 %.
// The near end starts at a millionth of `depth`. The tolerance is the search's own. Like kd_search,
// it moves `kd` to each trial depth before evaluating it, so the section state is that of the final
// kd.
template <class Evaluate>
KdBracket kd_bracket(double& kd, double Nm, KdSearchRule rule, double depth, Evaluate&& evaluate) {
  KdBracket b;
  AxialForces forces;
  auto at = [&](double k) {
    kd = k;  // the caller's depth follows the trial depth, as in kd_search
    forces = evaluate(kd);
    AxialResidual a = axial_residual(Nm, rule, forces);
    b.r = a.r;
    return a;
  };
  auto found = [&]() {
    b.balance = Balance::kFound;
    return b;
  };
  double hi = depth;
  AxialResidual a = at(hi);
  b.carried = forces.Cc - forces.Ts;
  for (int k = 0; !a.balanced && a.r > 0 && k < 17; ++k) {
    hi *= 1.5;
    a = at(hi);
    if (forces.Cc - forces.Ts > b.carried) b.carried = forces.Cc - forces.Ts;
  }
  if (a.balanced) return found();
  if (a.r > 0) {
    b.balance = Balance::kCompression;
    return b;
  }
  // the near end: a depth small enough for the bars to take all the tension they can (where the
  // curvature is set by a strain at the compression face, a small strain needs a small depth)
  double lo = depth * 1e-6;
  a = at(lo);
  for (int k = 0; !a.balanced && a.r < 0 && k < 6; ++k) {
    lo *= 1e-4;
    a = at(lo);
  }
  if (a.balanced) return found();
  if (a.r < 0) {
    b.carried = forces.Ts - forces.Cc;
    b.balance = Balance::kTension;
    return b;
  }
  for (int k = 0; k < 200; ++k) {
    double mid = 0.5 * (lo + hi);
    if (mid <= lo || mid >= hi) break;  // the bracket cannot be split further
    a = at(mid);
    if (a.balanced) return found();
    (a.r > 0 ? lo : hi) = mid;
  }
  b.balance = Balance::kUnresolved;
  return b;
}

}  // namespace colqd
