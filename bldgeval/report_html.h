// The report page of one building: the answer, why, and every curve behind it.
#pragma once

#include <string>

#include "bldgeval/report_data.h"

namespace bldgeval {

// The whole page: summary (PGA(max) and where it is reached, the closing reason, the first
// failure), the floor table, the failure sequence, the plots, the members of every story and the
// definitions of the measures shown. Self-contained: inline SVG, no script, nothing loaded.
std::string report_page(const ReportData& d);

}  // namespace bldgeval
