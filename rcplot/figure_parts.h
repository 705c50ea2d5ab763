// Pieces that the gnuplot figures share: colours, the key below the plot, failure markers.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rcplot/curves.h"
#include "rcplot/script.h"

namespace rcplot {

extern const char* const kPalette[10];
inline constexpr const char* kShearRed = "#c0392b";
inline constexpr const char* kOtherOrange = "#e67e22";
inline constexpr const char* kCurveBlue = "#1f4e9c";

// Line style of curve i (0-based): ten colours, then the same colours dashed.
std::string curve_style(size_t i);

// The key below the plot, one entry a line, so that long member names never narrow the plot; the
// picture 1200 pixels wide and as tall as the plot itself and `entries` lines of key need.
void key_below(Figure& f, size_t entries);

// Adds the numbered failure markers and one key entry per failure. `xy` gives the plot coordinates
// of a curve point; the key names the member, its mode and the displacement (mm) of the point.
void add_failure_events(const std::vector<FailureEvent>& events,
                        const std::function<std::pair<double, double>(size_t)>& xy, Figure& f);

// Axis range from 0 unless a value lies below it.
std::string range_from_zero(double min_value);

// Curves of the result rows show their points while there are few enough to tell apart.
const char* curve_with(size_t points);

// Draws the rows of a result file as x against y in two datablocks, `name` (every segment but the
// drops at a failure, in stretches) and `name`_drops (the drops), with a key entry for each that
// is not empty: `title` for the curve, and one saying that the dashed part runs back to the
// failure.
void add_result_curve(const ResultFile& result,
                      const std::function<std::pair<double, double>(const ResultRow&)>& xy,
                      const std::string& name, const std::string& title, Figure& f);

}  // namespace rcplot
