// The figures rcplot draws, each built from the contents of one file as a gnuplot Figure.
#pragma once

#include <string>

#include "rcplot/curves.h"
#include "rcplot/script.h"

namespace rcplot {

// Every member's skeleton curve, shear against displacement, labelled by member, the failure point
// circled and its failure mode named.
Figure member_figure(const MemberCurves& curves, const std::string& source, const std::string& stem);

// The story curve with each failure event marked, numbered and named.
Figure story_figure(const StoryCurve& story, const std::string& source, const std::string& stem);

// The point of the result rows that reaches PGA(max): the first row whose PGA is the largest.
size_t PGA_max_row(const ResultFile& result);

// The capacity spectrum (SA against SD) with the demand spectrum at PGA(max), elastic and reduced by
// the damping of the point that reaches PGA(max), that point marked.
Figure spectrum_figure(const ResultFile& result, const DemandInput& demand, const std::string& source,
                       const std::string& stem);

// PGA against roof displacement with the failure events and the closing reason.
Figure pga_figure(const ResultFile& result, const std::string& source, const std::string& stem);

// Words for a failure-mode mark ("shear failure (s)").
std::string mode_words(char mode);

}  // namespace rcplot
