/*
 * Scans the rows from the first for one whose PGA reaches the demand, then reads the other columns
 * at one shared fraction t between that row and the one before.
 */
#include "rcplot/performance_point.h"

namespace rcplot {

std::optional<PerformancePoint> performance_point(const std::vector<bldgpga::ResultRow>& rows,
                                                  double demand) {
  // The negated comparison turns away a NaN demand too.
  if (!(demand > 0)) return std::nullopt;
  for (size_t i = 0; i < rows.size(); ++i) {
    const bldgpga::ResultRow& b = rows[i];
    if (!(double(b.PGA) >= demand)) continue;
    const bldgpga::ResultRow& a = i == 0 ? b : rows[i - 1];
    // rows before i lie below the demand, so a.PGA < demand <= b.PGA when i > 0
    double t = i == 0 ? 1.0 : (demand - double(a.PGA)) / (double(b.PGA) - double(a.PGA));
    auto at = [t](float from, float to) { return double(from) + t * (double(to) - double(from)); };
    PerformancePoint p;
    p.row = i;
    p.t = t;
    p.disp = at(a.disp, b.disp);
    p.Q = at(a.Q, b.Q);
    p.SD = at(a.SD, b.SD);
    p.SA = at(a.SA, b.SA);
    p.T = at(a.T, b.T);
    p.damping = at(a.damping, b.damping);
    p.CD = at(a.CD, b.CD);
    // Between two rows the interpolated PGA is the demand by construction; with no earlier row it
    // is the first row's own.
    p.PGA = i == 0 ? double(b.PGA) : demand;
    return p;
  }
  return std::nullopt;
}

}  // namespace rcplot
