/*
 * Walks a story curve segment by segment, interpolating the displacement at a shear and keeping
 * the matched segment in the caller's state for the next call.
 */
#include "bldgpga/roof_curve.h"

namespace bldgpga {

int find_story_displacement(std::vector<StoryPoint>& curve, SegmentState& s, int& descent_flag,
                            float Qk) {
  const int n = int(curve.size());
  auto point = [&](int i) -> StoryPoint& { return curve[i - 1]; };
  int l = 1;
  if (s.lastQ != 0) {
    if (Qk > s.lastQ)
      l = s.start;
    else
      s.start = 1;
  }
  while (true) {
    const float X = point(l).Q, A = point(l).disp;
    const float Z = point(l + 1).Q, B = point(l + 1).disp;
    if (Z < X) {
      descent_flag = 1;
    } else if (descent_flag == 1) {
      // straighten the curve below this segment onto the secant through its start point
      for (int i = 1; i < l; ++i) point(i).Q = float(double(point(i).disp) / A * X);
      descent_flag = 0;
    }
    if (X < Qk && Qk <= Z) {
      s.d = float((double(B) - A) * (double(Qk) - X) / (double(Z) - X) + A);
      s.lastQ = X;
      s.start = l;
    }
    ++l;
    // X is the lower end of the segment just examined, so the segment after a match is examined
    // too: Qk = 150 on shears 0, 100, 200, 250 matches segment 2 and returns 4.
    if (!(Qk >= X && l <= n - 1)) break;
  }
  return l;
}

}  // namespace bldgpga
