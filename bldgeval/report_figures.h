// The plots of a building's report, as charts drawn into the page: the same descriptions
// (rcplot/figures.h) that draw the building's pictures, with what the evaluation knows beside the
// files (the design PGA, the floors of a story, its height).
#pragma once

#include <string>
#include <vector>

#include "bldgeval/report_data.h"
#include "rcplot/figures.h"
#include "rcplot/script.h"
#include "rcplot/svg_chart.h"

namespace bldgeval {

// Base shear against roof displacement, the failures numbered, the drops at a failure dashed, the
// point reaching PGA(max) and the performance point marked, and the drift ratio along the top.
rcplot::Chart pushover_chart(const ReportData& d);

// The capacity spectrum (SA against SD) with the demand at PGA(max) in the same coordinates,
// elastic and reduced for the damping of the point reaching PGA(max), and lines of constant period.
rcplot::Chart spectrum_chart(const ReportData& d);

// PGA against roof displacement: the point's own PGA, the held values dashed, the failures.
rcplot::Chart pga_chart(const ReportData& d);

// Story shear against story displacement of story curve file d.stories[i], its failures numbered,
// the drift ratio along the top.
rcplot::Chart story_chart(const ReportData& d, size_t i);

// The table of the failures of story curve file d.stories[i], numbered as its chart numbers them;
// empty when it lists none.
std::string story_failure_table(const ReportData& d, size_t i);

// The pictures of the building drawn beside its files: the result's three, and those of the
// story curve files of `stories` (as named in the building file) — the charts of the page, with
// legends that name the first failures, since no table stands beside a picture.
std::vector<rcplot::Figure> building_figures(const ReportData& d, const std::string& folder,
                                             const std::vector<std::string>& stories);

}  // namespace bldgeval
