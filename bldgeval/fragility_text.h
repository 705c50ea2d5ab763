// What the samples of a building add to its console summary, its row of the batch table and its
// report page. Each is empty for a building evaluated without samples.
#pragma once

#include <string>

#include "bldgeval/evaluate.h"

namespace bldgeval {

// Console lines: the samples, the fit, the percentiles and, with a demand, the probabilities of
// failure.
std::string fragility_lines(const BuildingResult& r);

// The batch table's columns of the samples: the heading's part (with its leading comma) and a
// row's (its fields empty for a building without samples).
std::string fragility_csv_heading();
std::string fragility_csv_fields(const BuildingResult& r);

// The report's section on the samples: the table of the fit, the percentiles and the probability
// of failure.
std::string fragility_section(const BuildingResult& r);

}  // namespace bldgeval
