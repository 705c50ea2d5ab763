// The plots of a building's report, as charts drawn into the page.
#pragma once

#include "bldgeval/report_data.h"
#include "rcplot/svg_chart.h"

namespace bldgeval {

// Base shear against roof displacement, the failures numbered, the drops at a failure dashed, the
// point reaching PGA(max) marked, and the drift ratio along the top.
rcplot::Chart pushover_chart(const ReportData& d);

// The capacity spectrum (SA against SD) with the demand at PGA(max) in the same coordinates,
// elastic and reduced for the damping of the point reaching PGA(max).
rcplot::Chart spectrum_chart(const ReportData& d);

// PGA against roof displacement: the point's own PGA, the held values dashed, the failures.
rcplot::Chart pga_chart(const ReportData& d);

// Story shear against story displacement of story curve file d.stories[i], its failures numbered.
rcplot::Chart story_chart(const ReportData& d, size_t i);

}  // namespace bldgeval
