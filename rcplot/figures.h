// The figures rcplot draws, each built from the contents of one file as a gnuplot Figure.
// Members: figures.cc; results: result_figures.cc.
#pragma once

#include <string>

#include "rcplot/curves.h"
#include "rcplot/script.h"

namespace rcplot {

// Every member's skeleton curve, shear against displacement, labelled by member, the failure point
// circled and its failure mode named.
Figure member_figure(const MemberCurves& curves, const std::string& source,
                     const std::string& stem);

// The story curve with each failure event marked, numbered and named.
Figure story_figure(const StoryCurve& story, const std::string& source, const std::string& stem);

// The pushover curve, base shear against roof displacement, with the failures marked, the drops
// at a failure dashed, the point reaching PGA(max), and the drift ratio along the top where the
// building file gives floor levels (bldgpga's).
Figure pushover_figure(const ResultFile& result, const BuildingInput& building,
                       const std::string& source, const std::string& stem);

// The capacity spectrum (SA against SD) with the demand spectrum at PGA(max), elastic and reduced
// by the damping of the point that reaches PGA(max), that point marked.
Figure spectrum_figure(const ResultFile& result, const DemandInput& demand,
                       const std::string& source, const std::string& stem);

// PGA against roof displacement with the failure events and the closing reason: the PGA the
// point stands by itself where it is its own, the PGA held at the largest so far dashed, and the
// point's own PGA thin beneath.
Figure pga_figure(const ResultFile& result, const std::string& source, const std::string& stem);

// Words for a failure-mode mark ("shear failure (s)").
std::string mode_words(char mode);

}  // namespace rcplot
