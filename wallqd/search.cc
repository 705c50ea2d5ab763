/*
 * Finds the neutral-axis depth at which a wall section's axial forces balance. reference_bar must
 * fill the Reference first, because kd_search compares each trial kd with its kd_b to choose the
 * strain that sets alpha. Each trial writes kd and alpha to s.state, runs the force methods and
 * reads back Ts and Cc.
 */
#include "wallqd/search.h"

#include <cmath>

#include "mechanics/engineering.h"
#include "mechanics/kd_search.h"

namespace wallqd {
namespace {

using mechanics::kPi;

float bar_diameter(const Bar& bar) { return float(std::sqrt(4 * double(bar.As) / kPi)); }

}  // namespace

int reference_bar(const WallSection& s, float column_limit, float panel_limit, bool inner_diameter,
                  Reference* ref) {
  auto limit = [&](int p) { return s.type[p] == 'C' ? column_limit : panel_limit; };
  const int last = s.Section_number - 1;
  if (s.bars(last).empty()) return last;
  const Bar& bar = s.bars(last).back();
  ref->dref = bar.x;
  ref->eref = limit(last);
  ref->db = bar_diameter(bar);
  if (s.Section_number >= 2) {
    if (s.bars(last - 1).empty()) return last - 1;
    const Bar& inner = s.bars(last - 1).back();
    // With limits 0.002 at 290 cm and 0.001 here at 250 cm, 0.004 < 0.005 * 250 / 290 = 0.0043, so
    // 0.001 governs.
    float e_lim = limit(last - 1);
    // the inner bar's balanced neutral axis 0.003 x' / (e_lim' + 0.003) lies deeper
    if (double(e_lim) + 0.003 < (double(ref->eref) + 0.003) * inner.x / ref->dref)
      ref->eref = e_lim;
    ref->dref = inner.x;
    if (inner_diameter) ref->db = bar_diameter(inner);
  }
  // Strain is linear over the depth: eref 0.002 at dref 250 cm gives 0.003 / 0.005 * 250 = 150 cm.
  ref->kd_b = float(0.003 / (0.003 + double(ref->eref)) * ref->dref);
  return -1;
}

float axial_tolerance(float N, float Ts, float Cc) {
  return mechanics::axial_tolerance(0.002, N, Ts, Cc);
}

int kd_search(WallSection& s, float N, float kd_start, const Reference& ref, int max_iterations,
              std::vector<Rupture>* ruptures) {
  SectionState& st = s.state;
  st.kd = kd_start;
  float step = 10.0f, prev = 0, r = 0;
  for (int iteration = 1; iteration <= max_iterations; ++iteration) {
    // the first evaluation is of the start position itself
    if (r != 0) mechanics::step_towards_balance(st.kd, step, prev, r);
    // compression end at 0.003, or the reference bar at its strain limit
    if (st.kd >= ref.kd_b)
      st.alpha = float(std::atan(0.003 / st.kd));
    else
      st.alpha = float(std::atan(double(ref.eref) / (double(ref.dref) - st.kd)));
    s.concrete_force();
    s.steel_force(ruptures);
    r = float(double(N) + st.Ts - st.Cc);
    // Equality also ends the search, so an r of exactly 0 never reaches the next pass, which would
    // skip its step.
    if (!(std::fabs(axial_tolerance(N, st.Ts, st.Cc)) < std::fabs(r))) return iteration;
  }
  return 0;
}

}  // namespace wallqd
