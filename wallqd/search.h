// Neutral-axis searches of the wall section: the reference bar whose strain limit ends a search,
// and the stepping of kd until the axial forces balance.
#pragma once

#include <vector>

#include "wallqd/section.h"

namespace wallqd {

// The bar that ends a search at its strain limit, or the compression end at 0.003.
struct Reference {
  float dref = 0;  // position of the reference bar, cm
  float eref = 0;  // its strain limit
  float kd_b = 0;  // neutral axis at which the compression end and the bar reach their limits
  float db = 0;    // diameter of the bar the search keeps for the anchorage formulas, cm
};

// Takes dref from the last bar of the second-to-last segment (the last segment for a one-segment
// wall) and eref from the last segment, unless the other bar reaches its own limit at a deeper
// balanced neutral axis. `column_limit` and `panel_limit` are the strain limits of each segment
// type. `inner_diameter`: db of the bar at dref (yield), else of the last segment's last bar.
// Returns the segment (0-based) that has no bar to take, or -1.
int reference_bar(const WallSection& s, float column_limit, float panel_limit, bool inner_diameter,
                  Reference* ref);

// 0.2 % of whichever of N, Ts, Cc is largest in magnitude, with its sign (N before Ts before Cc).
float axial_tolerance(float N, float Ts, float Cc);

// Steps kd from `kd_start` (10 cm steps towards more compression while N + Ts - Cc > 0, a tenth of
// the step after each change of sign) until the residual is within the tolerance. The first
// iteration evaluates the start unchanged. Leaves the section in its final state. Returns the
// iterations used, or 0 when `max_iterations` passed without balance. Bars that rupture on the way
// are added to `ruptures`, when given.
int kd_search(WallSection& s, float N, float kd_start, const Reference& ref, int max_iterations,
              std::vector<Rupture>* ruptures = nullptr);

}  // namespace wallqd
