// A floor's story curve prepared for the building's calculation (read by formats/story_file.h).
#pragma once

#include <string>
#include <vector>

#include "formats/story_file.h"

namespace bldgpga {

// A point of a floor's story curve, as the file gives it.
using formats::StoryPoint;

// Every trailing point of zero shear takes the shear of the point before it, front to back, so
// that a curve never ends at zero strength.
void fill_trailing_zero_shear(std::vector<formats::StoryPoint>& curve);

}  // namespace bldgpga
