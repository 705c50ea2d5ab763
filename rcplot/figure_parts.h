// Pieces that the figures share: colours and marks that colour-blind readers tell apart, the
// failure marks numbered along a curve, the curve of a result file's rows.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rcplot/curves.h"
#include "rcplot/svg_chart.h"

namespace rcplot {

// Curve colours of the member figures: ten colours, then the same colours dashed.
extern const char* const kPalette[10];

// The colours of the result and story figures, from the palette of Okabe and Ito, which readers
// with any common colour-vision deficiency tell apart; each failure mode has a shape of its own
// as well.
inline constexpr const char* kCurveBlue = "#0072B2";
inline constexpr const char* kVermillion = "#D55E00";
inline constexpr const char* kBluishGreen = "#009E73";
inline constexpr const char* kReddishPurple = "#CC79A7";
inline constexpr const char* kOrange = "#E69F00";
inline constexpr const char* kGrey = "#555555";
inline constexpr const char* kFaint = "#b8b8b8";
inline constexpr const char* kBlack = "#000000";

// The mark of a failure mode: shear (s) a vermillion circle, flexure (f) a bluish green triangle,
// flexure then shear (m) a reddish purple square, any other mark an orange triangle pointing down.
struct ModeMark {
  const char* colour;
  MarkShape shape;
};
ModeMark mode_mark(char mode);

// Marks the failures `events` (in order) on their curve points, numbered from 1; failures at one
// point share one mark numbered "first-last", of the mode that ends a member soonest (s, then m,
// then f); marks close to the one labelled before them give it their numbers ("12-25") instead of a
// label of their own. `xy` gives the plot coordinates of a curve point (an event's `point`). The
// legend shows
// one entry for each mode that occurs, then the first `listed` failures by number, member, mode
// and the x value (mm) of their point, and a note of how many more there are.
void add_failures(const std::vector<FailureEvent>& events,
                  const std::function<ChartPoint(size_t)>& xy, size_t listed, Chart& c);

// How many failures the legend of a picture lists; a page lists them in a table beside it.
inline constexpr size_t kFailuresListed = 10;

// Curves of the result rows show their points while there are few enough to tell apart.
bool dots_for(size_t points);

// Draws the rows of a result file as x against y: every segment but the drops at a failure solid,
// in stretches, the drops dashed; one legend entry for each that is not empty: `title` for the
// curve, and one saying that the dashed part runs back to the failure.
void add_result_curve(const ResultFile& result, ChartPoint (*xy)(const ResultRow&),
                      const std::string& title, Chart& c);

// The closing reason of a result for a title: its message as the result file names it, with the
// word "Calculation" spelt right; the count of points when there is none.
std::string closing_line(const ResultFile& result);

}  // namespace rcplot
