/*
 * Derives from the rows of a result the marks a plot needs: the row of the largest PGA, drops at
 * failures, and rows whose PGA is held above their own value.
 */
#include "rcplot/result_curve.h"

#include <cmath>

namespace rcplot {

// The first of equal rows wins; without rows the answer is still 0.
size_t PGA_max_row(const ResultFile& result) {
  size_t best = 0;
  for (size_t i = 1; i < result.rows.size(); ++i)
    if (result.rows[i].PGA > result.rows[best].PGA) best = i;
  return best;
}

std::vector<bool> failure_drops(const ResultFile& result) {
  const std::vector<ResultRow>& rows = result.rows;
  std::vector<bool> at_failure(rows.size(), false), drop(rows.size(), false);
  for (const FailureEvent& e : result.events)
    if (e.point < rows.size()) at_failure[e.point] = true;
  for (size_t i = 1; i < rows.size(); ++i)
    drop[i] = at_failure[i] && (rows[i].Q < rows[i - 1].Q || rows[i].disp < rows[i - 1].disp);
  return drop;
}

double own_PGA(const ResultRow& row) {
  double CCD = double(row.C) * row.CD;
  return CCD > 0 ? row.SA / CCD : 0;
}

std::vector<bool> held_PGA(const ResultFile& result) {
  std::vector<bool> held;
  for (const ResultRow& r : result.rows) {
    double own = own_PGA(r);
    // half a unit of the last printed digit of SA (4 decimals), C and CD (3 decimals), relative
    double rel = (r.SA > 0 ? 0.00005 / r.SA : 0) + (r.C > 0 ? 0.0005 / r.C : 0) +
                 (r.CD > 0 ? 0.0005 / r.CD : 0);
    held.push_back(own < double(r.PGA) - std::fabs(own) * rel - 0.00005);
  }
  return held;
}

// Neighbouring stretches share a row: F F T T F gives 0-1 F, 1-3 T, 3-4 F. The first flag is not
// looked at.
std::vector<Stretch> stretches(const std::vector<bool>& flag) {
  std::vector<Stretch> out;
  for (size_t i = 1; i < flag.size(); ++i) {
    if (out.empty() || out.back().flag != flag[i])
      out.push_back({i - 1, i, flag[i]});
    else
      out.back().to = i;
  }
  if (out.empty() && flag.size() == 1) out.push_back({0, 0, false});
  return out;
}

}  // namespace rcplot
