// The console summary of an evaluated building and the batch table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bldgeval/evaluate.h"

namespace bldgeval {

// The short summary on the console: floors, control floor, PGA(max) and where it is reached (roof
// displacement, drift ratio, period, damping), the closing reason, the first failure event, the
// smallest story Qu / W, the warning count, the comparison with the design PGA when one is given,
// and where the result files are; or which program stopped on which file and what of an earlier
// run was removed.
std::string summary_text(const BuildingResult& r);

// What stopped a building: "colqd stopped on S1.col: MESSAGE" (the message alone when the
// building could not be located).
std::string stop_line(const BuildingResult& r);

// The building's lines for standard error: each warning of the programs and, after a stop, the
// stop, each as "bldgeval: BUILDING: TEXT" with a line end.
std::string error_lines(const BuildingResult& r);

// A field of a CSV file: as it stands, or in double quotes (a quote doubled) when it holds a comma,
// a quote or a line end.
std::string csv_field(const std::string& s);

// The first warning line of the building ("colqd: warning: TEXT"); "" when none.
std::string first_warning(const BuildingResult& r);

// The member of the first failure event as the pages name it (its section-shape code apart where
// the member files show one); the result file's text otherwise.
std::string first_failure_member(const BuildingResult& r);

// The batch table: a heading line and one row per building.
std::string csv_heading();
std::string csv_row(const BuildingResult& r);

// Qu / W above of floor i (0-based), from the building program's summary: the floor's largest
// story shear over the weight at and above it (rcplot::weight_above); 0 when that weight is 0.
double Qu_over_W(const bldgpga::Summary& s, size_t i);
// The floor (1-based) with the smallest Qu / W above; 0 when the summary lists no floors.
int min_Qu_over_W_floor(const bldgpga::Summary& s);

// A drift ratio as the summary and the report show it: "0.1061 % (1/942)", percent and one over a
// whole number.
std::string drift_text(double ratio);

// PGA(max) below the site's design PGA (g): the building does not stand the demand. Both are
// compared as 32-bit values, the precision of PGA(max). Never for a demand of 0 (none given).
bool below_demand(double PGA_max, double demand);

// The closing line of a batch: "12 evaluated, 1 stopped, 2 below demand" (the last part only with a
// design PGA), and a line end.
std::string tally_text(std::int64_t evaluated, std::int64_t stopped, std::int64_t below,
                       bool with_demand);

}  // namespace bldgeval
