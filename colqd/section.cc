// The section model at a neutral-axis depth and curvature, and the searches over it.
#include <cmath>
#include <cstring>

#include "colqd/column.h"
#include "colqd/search.h"
#include "common/stop.h"

namespace colqd {

// Concrete compression: the whole section filled with unconfined concrete, the core's unconfined
// share taken out and its confined share put in (the core counted twice with opposite signs), plus
// the wall strip of a T section, centred at d/2.
void Column::concrete_force(double tan_theta) {
  const ColumnRecord& r = rec;
  const mechanics::BlockLaw& plain = laws_.plain_block;
  double kd = st.kd;

  mechanics::BlockForce whole =
      mechanics::block_force(plain, tan_theta, r.b, float(kd), kd > r.h ? float(kd - r.h) : 0);
  float Wcore = float(double(r.b) - 2 * double(r.dp));
  float X1core = float(kd - r.dp);
  double core_far = double(r.h) - r.dp;
  float X2core = kd > core_far ? float(kd - core_far) : 0;
  mechanics::BlockForce core = mechanics::block_force(plain, tan_theta, Wcore, X1core, X2core);
  mechanics::BlockForce confined =
      mechanics::block_force(laws_.confined_block, tan_theta, Wcore, X1core, X2core);
  mechanics::BlockForce wall;
  if (T_section()) {
    double near = (double(r.d) - r.wall_width) / 2, far = (double(r.d) + r.wall_width) / 2;
    if (kd > near)
      wall = mechanics::block_force(plain, tan_theta, r.wall_length, float(kd - near),
                                    kd > far ? float(kd - far) : 0);
  }

  st.Cc = double(whole.force) - core.force + confined.force + wall.force;
  if (st.Cc == 0) {
    st.xc = kd;
    return;
  }
  float ybar =
      float((double(whole.force) * whole.distance - double(core.force) * core.distance +
             double(confined.force) * confined.distance + double(wall.force) * wall.distance) /
            st.Cc);
  st.xc = kd - ybar;
}

// Bar forces: a bar in the compression zone carries its steel stress less the concrete stress of
// the area it displaces (the concrete blocks count that area as concrete).
void Column::steel_force(double tan_theta) {
  const mechanics::SteelLaw& steel = laws_.steel;
  const mechanics::ConcreteLaw& concrete = laws_.concrete;
  st.Ts = 0;
  for (int i = 0; i < nbars; ++i) {
    Bar& bar = bars[i];
    float strain = float(tan_theta * (double(bar.pos) - st.kd));  // positive below the axis
    if (bar.pos > st.kd)
      bar.sig = fs(steel, strain);
    else
      bar.sig = float(double(fs(steel, strain)) + fc(concrete, strain));
    st.Ts += double(bar.As) * bar.sig;
  }
}

void Column::concrete_force() { concrete_force(std::tan(st.theta)); }

void Column::steel_force() { steel_force(std::tan(st.theta)); }

// The section forces at the state's kd and theta; the curvature's tangent taken once for both.
// The innermost work of the searches: the blocks and the bars' laws are inlined into it, so that
// the divisions of the three blocks overlap instead of waiting on one another.
[[gnu::flatten]] void Column::section_forces() {
  const double tan_theta = std::tan(st.theta);
  concrete_force(tan_theta);
  steel_force(tan_theta);
}

// Moment of the section forces about the plastic centroid, where the axial load acts.
float Column::Mcalc() const {
  double pc = rec.plastic_centroid;
  double M = (pc - st.xc) * st.Cc;
  for (int i = 0; i < nbars; ++i)
    M += double(bars[i].As) * bars[i].sig * (double(bars[i].pos) - pc);
  return float(M);
}

void Column::no_balance(const KdBracket& b) const {
  const ColumnRecord& r = rec;
  std::string at = where();
  switch (b.balance) {
    case Balance::kCompression:
      common::stop_report(
          "\nERROR!! %s: the axial load Nm=%.2f kgf exceeds what the section carries in "
          "compression with its compression face at the ultimate strain %.4f (at most %.2f kgf).",
          at.c_str(), r.Nm, r.ecu, b.carried);
    case Balance::kTension:
      common::stop_report(
          "\nERROR!! %s: the axial tension Nm=%.2f kgf exceeds what the section carries in "
          "tension (at most %.2f kgf).",
          at.c_str(), r.Nm, b.carried);
    default:
      common::stop_report(
          "\nERROR!! %s: no neutral-axis depth balances the axial load Nm=%.2f kgf to the "
          "tolerance: the section forces jump near kd=%.3f cm.",
          at.c_str(), r.Nm, st.kd);
  }
}

// The moment M is not carried at any top strain up to ecu: the strain walk met only moments below
// it (or only above it). The reason, in an engineer's words.
std::string Column::out_of_reach(float M, const StrainWalk& walk) const {
  const ColumnRecord& r = rec;
  if (r.ecu <= 0)
    return common::format(
        "the ultimate concrete strain %.4f is not positive, so no top strain carries the moment "
        "%.2f kgf-cm",
        r.ecu, M);
  if (!walk.any)
    return common::format(
        "no top strain up to the ultimate strain %.4f balances the axial load Nm=%.2f kgf and "
        "carries the moment %.2f kgf-cm",
        r.ecu, r.Nm, M);
  if (M > walk.most)
    return common::format(
        "the moment %.2f kgf-cm exceeds what the section carries under the axial load Nm=%.2f "
        "kgf at top strains up to the ultimate strain %.4f (at most %.2f kgf-cm)",
        M, r.Nm, r.ecu, walk.most);
  if (r.Nm < 0)
    return common::format(
        "the moment %.2f kgf-cm leaves the whole section in tension under the axial tension "
        "Nm=%.2f kgf (a compression zone needs at least %.2f kgf-cm)",
        M, r.Nm, walk.least);
  return common::format(
      "the moment %.2f kgf-cm lies below what the section carries under the axial load Nm=%.2f "
      "kgf at top strains up to the ultimate strain %.4f (at least %.2f kgf-cm)",
      M, r.Nm, r.ecu, walk.least);
}

// Ultimate moment: the compression face at ecu or the yield bar at eu, whichever comes first.
FlexuralStrength Column::mu() {
  const ColumnRecord& r = rec;
  float dbar = bars[r.bar_y].pos;
  float kd_lim = float(double(r.ecu) / (double(r.ecu) + r.eu) * dbar);
  double theta0 = std::atan((double(r.ecu) + r.ey) / dbar);
  st.kd = r.ecu / std::tan(theta0);  // balanced depth for yield of the yield bar
  auto evaluate = [&](double kd) {
    st.theta = kd >= kd_lim ? std::atan(r.ecu / kd) : std::atan(r.eu / (dbar - kd));
    section_forces();
    return AxialForces{st.Ts, st.Cc};
  };
  KdSearchRule rule{0.001, false};
  FlexuralStrength found;
  if (!kd_search(st.kd, r.Nm, rule, evaluate)) {
    KdBracket b = kd_bracket(st.kd, r.Nm, rule, r.h, evaluate);
    if (b.balance != Balance::kFound) no_balance(b);
    found.note = common::format(
        "neutral-axis depth for Mu found by bisection: kd=%.3f  axial residual=%.2f", st.kd, b.r);
  } else if (st.kd <= 0) {
    found.cracked = 1;
  }
  found.M = Mcalc();
  found.kd = st.kd;
  found.concrete = st.kd >= kd_lim;
  return found;
}

// Yield moment: the yield bar at ey or the compression face at ecu, whichever comes first.
FlexuralStrength Column::my() {
  const ColumnRecord& r = rec;
  float dbar = bars[r.bar_y].pos;
  float kd_b = float(double(r.ecu) / (double(r.ecu) + r.ey) * dbar);
  double theta0 = std::atan((double(r.ecu) + r.ey) / dbar);
  st.kd = r.ecu / std::tan(theta0);
  auto evaluate = [&](double kd) {
    st.theta = kd >= kd_b ? std::atan(r.ecu / kd) : std::atan(r.ey / (dbar - kd));
    section_forces();
    return AxialForces{st.Ts, st.Cc};
  };
  KdSearchRule rule{0.001, false};
  FlexuralStrength found;
  // the iterations that start with the neutral axis at or above the compression face are counted;
  // they are reported only when the search ended by its own steps
  int cracked = 0;
  if (kd_search(st.kd, r.Nm, rule, evaluate, [&](double kd) { cracked += kd <= 0; })) {
    found.cracked = cracked;
  } else {
    KdBracket b = kd_bracket(st.kd, r.Nm, rule, r.h, evaluate);
    if (b.balance != Balance::kFound) no_balance(b);
    found.note = common::format(
        "neutral-axis depth for My found by bisection: kd=%.3f  axial residual=%.2f", st.kd, b.r);
  }
  found.M = Mcalc();
  found.kd = st.kd;
  found.concrete = st.kd >= kd_b;
  return found;
}

// The section forces at depth kd with the compression face at the strain e.
AxialForces Column::at_top_strain(double kd, double e) {
  st.theta = std::atan(e / kd);
  section_forces();
  return AxialForces{st.Ts, st.Cc};
}

// The section state of the last evaluation as what findkdy found, at the top strain e.
SectionAtMoment Column::found_at(double e) const {
  SectionAtMoment found;
  found.kd = st.kd;
  found.theta = st.theta;
  found.ectry = e;
  return found;
}

void Column::StrainWalk::met(double e, float Mc, float rM) {
  if (!any || Mc > most) most = Mc;
  if (!any || Mc < least) least = Mc;
  any = true;
  if (rM < 0) {
    over = e;
    over_known = true;
  } else if (rM > 0) {
    under = e;
    under_known = true;
  }
}

// The section state at moment M: the top-fibre strain is lowered from ecu in steps of 0.0001 until
// the moment residual changes sign, then closed in from above with steps a tenth as large. Where
// that walk cannot go on (a strain at which the stepping kd search misses the balancing depth, a
// strain too small to carry the axial load at all, or a strain stepped to zero or below) while the
// strains met already bracket the moment, bisection finds the state instead. A moment that no top
// strain up to ecu carries is returned with the reason (SectionAtMoment::out_of_reach).
SectionAtMoment Column::findkdy(float M) {
  const ColumnRecord& r = rec;
  double estep = 0.0001;
  float rM = 0, prevM = 0;
  double ectry = r.ecu;
  StrainWalk walk;
  // without axial tension the moment falls to zero with the top strain (or the strain can no
  // longer carry the axial load); under tension the bars keep a moment as the strain falls to zero
  walk.under_known = M > 0 && r.Nm >= 0;
  auto unreached = [&](bool walked_to_zero) {
    SectionAtMoment none;
    none.out_of_reach = out_of_reach(M, walk);
    none.walked_to_zero = walked_to_zero;
    return none;
  };
  bool kd_bisected = false;
  bool stuck = false;  // the strain step has become too small to change the strain
  std::string key = section_key();
  auto kept = sections_.find(key);
  if (kept == sections_.end()) {
    if (sections_.size() >= kMaxSections) sections_.clear();
    kept = sections_.emplace(std::move(key), SectionSteps{}).first;
  }
  SectionSteps& steps = kept->second;
  for (int iteration = 0;; ++iteration) {
    if (ectry <= 0 || iteration == kMaxIterations || stuck) {
      if (walk.brackets()) return strain_bisection(M, walk);
      return unreached(ectry <= 0);
    }
    if (rM != 0) {
      double before = ectry;
      if (double(prevM) * rM >= 0) {
        ectry -= estep;
        prevM = rM;
      } else {
        ectry += estep;
        estep = 0.1 * estep;
        ectry -= estep;
      }
      // from here on the walk would repeat the same state for ever
      if (ectry == before) {
        stuck = true;
        continue;
      }
    }
    const StrainStep& step = strain_step_at(steps, ectry);
    if (!step.stepped) {
      if (ectry <= 0) continue;  // a strain stepped to zero or below ends the walk
      kd_bisected = true;
      const KdBracket& b = step.bracket;
      if (b.balance == Balance::kCompression && iteration > 0) {
        // the strain has fallen below the strain that carries the axial load at all
        walk.under = ectry;
        walk.under_known = true;
        if (walk.brackets()) return strain_bisection(M, walk);
        return unreached(false);
      }
      if (b.balance != Balance::kFound) no_balance(b);
    }
    float Mc = step.Mc;
    rM = float(double(M) - Mc);
    // a strain or a depth at or above the compression face reverses the curvature: no bracket end
    if (ectry > 0 && st.kd > 0) walk.met(ectry, Mc, rM);
    if (!(std::fabs(0.005 * M) < std::fabs(rM))) break;
  }
  SectionAtMoment found = found_at(ectry);
  if (kd_bisected)
    found.note = common::format(
        "neutral-axis depth found by bisection at M=%.2f: kd=%.3f  ectry=%.3e  axial "
        "residual=%.2f  moment residual=%.2f",
        M, st.kd, ectry, r.Nm + st.Ts - st.Cc, rM);
  return found;
}

// The kd search at the top strain e, from the balanced depth for yield of the yield bar at that
// strain, and the bracketed search where the stepping one loses its way. Leaves the section state
// in `st` and the bars' stresses.
const Column::StrainStep& Column::strain_step(double e, StrainStep& step) {
  const ColumnRecord& r = rec;
  auto evaluate = [&](double kd) { return at_top_strain(kd, e); };
  double theta0 = std::atan((e + r.ey) / bars[r.bar_y].pos);
  st.kd = e / std::tan(theta0);
  step.ectry = e;
  step.stepped = kd_search(st.kd, r.Nm, top_strain_rule, evaluate);
  step.bracket = KdBracket{};
  // a strain of zero or below ends the walk without a bracketed search
  if (!step.stepped && e > 0)
    step.bracket = kd_bracket(st.kd, r.Nm, top_strain_rule, r.h, evaluate);
  bool balanced = step.stepped || (e > 0 && step.bracket.balance == Balance::kFound);
  step.Mc = balanced ? Mcalc() : 0;
  step.st = st;
  return step;
}

const Column::StrainStep& Column::strain_step_at(SectionSteps& steps, double e) {
  std::uint64_t bits;
  std::memcpy(&bits, &e, sizeof bits);
  auto [at, searched] = steps.by_strain.try_emplace(bits);
  StrainStep& step = at->second;
  if (searched) {
    strain_step(e, step);
    step.sig.resize(nbars);
    for (int i = 0; i < nbars; ++i) step.sig[i] = bars[i].sig;
    return step;
  }
  st = step.st;
  for (int i = 0; i < nbars; ++i) bars[i].sig = step.sig[i];
  return step;
}

std::string Column::section_key() const {
  const ColumnRecord& r = rec;
  std::string key;
  auto put = [&key](const auto& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  const mechanics::ConcreteLaw& c = laws_.concrete;
  const mechanics::SteelLaw& s = laws_.steel;
  for (float v : {c.fcp, c.Kf, c.Z, c.Zc, s.fy, s.fu, s.ey, s.esh, s.esu}) put(v);
  put(c.variant);
  put(s.variant);
  for (const mechanics::BlockLaw* b : {&laws_.plain_block, &laws_.confined_block})
    for (float v : {b->p, b->e_peak, b->k}) put(v);
  for (float v : {r.b, r.h, r.dp, r.d, r.wall_length, r.wall_width, r.ey, r.plastic_centroid})
    put(v);
  put(T_section());
  put(r.Nm);
  put(r.bar_y);
  put(nbars);
  for (int i = 0; i < nbars; ++i) {
    put(bars[i].As);
    put(bars[i].pos);
  }
  return key;
}

// Bisection of the top strain between a strain at which the section carries less than M (or cannot
// balance the axial load) and one at which it carries more; at each strain the balancing depth is
// found by bisection as well. Both to the strain search's own tolerances.
SectionAtMoment Column::strain_bisection(float M, const StrainWalk& walk) {
  SectionAtMoment found;
  if (strain_bisection(M, walk, top_strain_rule, found)) return found;
  // The axial tolerance lets the depth fall anywhere in a band, and under a large axial load the
  // moment about the plastic centroid moves with the depth within it: from one strain to the next
  // the moment can then jump past the one sought by more than its tolerance. A depth balanced to a
  // far finer tolerance makes the moment follow the strain smoothly.
  if (strain_bisection(M, walk, fine_axial_rule, found)) return found;
  common::stop_report(
      "\nERROR!! %s: no top strain carries the moment %.2f kgf-cm to the tolerance: the section's "
      "moment jumps past it near the top strain %.3e.",
      where().c_str(), M, found.ectry);
}

bool Column::strain_bisection(float M, const StrainWalk& walk, KdSearchRule rule,
                              SectionAtMoment& found) {
  const ColumnRecord& r = rec;
  double ectry = 0;
  auto evaluate = [&](double kd) { return at_top_strain(kd, ectry); };
  double under = walk.under, over = walk.over;
  for (int k = 0; k < 200; ++k) {
    ectry = 0.5 * (under + over);
    if (ectry == under || ectry == over) break;  // the bracket cannot be split further
    KdBracket b = kd_bracket(st.kd, r.Nm, rule, r.h, evaluate);
    if (b.balance == Balance::kCompression) {  // too small a strain to carry the axial load
      under = ectry;
      continue;
    }
    if (b.balance != Balance::kFound) no_balance(b);
    float rM = float(double(M) - Mcalc());
    if (!(std::fabs(0.005 * M) < std::fabs(rM))) {
      found = found_at(ectry);
      found.note = common::format(
          "top strain and neutral-axis depth found by bisection at M=%.2f: kd=%.3f  ectry=%.3e  "
          "axial residual=%.2f  moment residual=%.2f",
          M, st.kd, ectry, r.Nm + st.Ts - st.Cc, rM);
      return true;
    }
    (rM > 0 ? under : over) = ectry;
  }
  found.ectry = ectry;
  return false;
}

}  // namespace colqd
