// Which columns of a building were computed with biaxial bending (by the run-wide answer or by a
// story's list NAME.biax), as the summary, the report and the CSV name them.
#pragma once

#include <string>
#include <vector>

namespace bldgeval {

struct BuildingResult;

// The members of a column check log whose block says "Biaxial bending?(Y)" (or y), as positions
// from 1 with runs joined ("1 3-4"), "all" when every member has it; "" when none has.
std::string biaxial_columns(const std::string& check_log);

// The stories' entries "S1: 1 3-4" of the building, joined by "; " ("" when no column has it).
std::string biaxial_text(const BuildingResult& r);

// The report's paragraph on them ("" when no column has it).
std::string biaxial_paragraph(const BuildingResult& r);

}  // namespace bldgeval
