// What the figures of the suite's files show, each described once as a chart (svg_chart.h) that
// both the gnuplot pictures beside the files (script.h) and the report's page (svg_of) draw.
// Members: figures.cc; results: result_figures.cc.
#pragma once

#include <optional>
#include <string>

#include "rcplot/curves.h"
#include "rcplot/svg_chart.h"

namespace rcplot {

// Every member's skeleton curve, shear against displacement, labelled by member, the failure point
// circled and its failure mode named. The picture grows with the legend (one entry a curve).
Chart member_chart(const MemberCurves& curves, const std::string& source);

// What is known of a story beyond its curve file (by the building evaluation).
struct StoryContext {
  std::string floors;           // "floor 1", "floors 2, 3"; empty when not known
  std::string subtitle;         // a second title line; empty: the count of failures
  double height = 0;            // story height, m: a drift-ratio scale along the top; 0 none
  double used_disp = -1;        // the story displacement the roof curve reached, mm; < 0: not known
  size_t failures_listed = 10;  // failures named in the legend (a page lists them beside it)
};

// The story curve with each failure event marked and numbered (see add_failures); where the
// story displacement that the roof curve used is known, the curve beyond it is faint, with a note.
Chart story_chart(const StoryCurve& story, const std::string& source,
                  const StoryContext& context = {});

// The performance point at the design PGA: the roof curve point where the PGA first reaches the
// demand (the building evaluation finds it, linear between the points).
struct PerformancePoint {
  double disp = 0, Q = 0, SD = 0, SA = 0, T = 0;  // mm, kN, mm, g, s
  double damping = 0;                             // percent
};

// What the result figures show beside the result file: the design PGA (0: none) and the
// performance point there (none: PGA(max) stays below the demand), and how many failures their
// legends name.
struct ResultContext {
  double demand = 0;
  std::optional<PerformancePoint> at_demand;
  size_t failures_listed = 10;
};

// The pushover curve, base shear against roof displacement, with the failures marked, the drops
// at a failure dashed, the point reaching PGA(max), the performance point at the design PGA, and
// the drift ratio along the top where the building file gives floor levels (bldgpga's).
Chart pushover_chart(const ResultFile& result, const BuildingInput& building,
                     const std::string& source, const ResultContext& context = {});

// The capacity spectrum (SA against SD) with the demand spectrum at PGA(max), elastic and reduced
// by the damping of the point that reaches PGA(max), that point and the performance point marked,
// and lines of constant period (0.1, 0.2, 0.5 and 1.0 s).
Chart spectrum_chart(const ResultFile& result, const DemandInput& demand, const std::string& source,
                     const ResultContext& context = {});

// PGA against roof displacement with the failure events and the closing reason: the PGA the
// point stands by itself where it is its own, the PGA held at the largest so far dashed, and the
// point's own PGA thin beneath; the design PGA as a line.
Chart pga_chart(const ResultFile& result, const std::string& source,
                const ResultContext& context = {});

// Words for a failure-mode mark ("shear failure (s)").
std::string mode_words(char mode);

}  // namespace rcplot
