// The console summary of an evaluated building and the batch table.
#pragma once

#include <string>
#include <vector>

#include "bldgeval/evaluate.h"

namespace bldgeval {

// The short summary on the console: floors, control floor, PGA(max), the closing reason, the first
// failure event and where the result files are; or the stopping program's message.
std::string summary_text(const BuildingResult& r);

// The batch table: a heading line and one row per building.
std::string csv_heading();
std::string csv_row(const BuildingResult& r);

}  // namespace bldgeval
