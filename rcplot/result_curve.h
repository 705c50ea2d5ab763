// How the curves of a result file are drawn: the drop at a failure, where the curve runs back to
// the failure point, apart from the rest; and the PGA values that are held, not the point's own.
#pragma once

#include <cstddef>
#include <vector>

#include "rcplot/curves.h"

namespace rcplot {

// The point of the result rows that reaches PGA(max): the first row whose PGA is the largest.
size_t PGA_max_row(const ResultFile& result);

// For each row i (from 1), true when the segment from row i-1 to row i leads to a point where a
// failure is listed and the base shear falls or the roof displacement runs back: the drop of the
// curve at a failure, drawn dashed. Entry 0 is false.
std::vector<bool> failure_drops(const ResultFile& result);

// The PGA a point stands by itself, SA / (C CD), from the row's printed values (g); 0 when C or CD
// is 0.
double own_PGA(const ResultRow& row);

// For each row, true when its PGA is held at the largest of the earlier points: its own PGA lies
// below the printed PGA by more than the rounding of the printed SA, C, CD and PGA explains.
std::vector<bool> held_PGA(const ResultFile& result);

// A stretch of rows whose segments share one flag: rows `from` to `to`, both included.
struct Stretch {
  size_t from = 0, to = 0;
  bool flag = false;
};

// Splits rows 0..n-1 into stretches by the flag of each segment (flag[i]: the segment from row i-1
// to row i). Neighbouring stretches share their end row, so that drawn together they join up.
std::vector<Stretch> stretches(const std::vector<bool>& flag);

}  // namespace rcplot
