// Story displacement of a floor at a given story shear, found on its own story curve.
#pragma once

#include <vector>

#include "bldgpga/story_curve.h"

namespace bldgpga {

// Where the search of one floor stands between roof points.
struct SegmentState {
  float d = 0;      // story displacement, mm; kept while no segment matches
  float lastQ = 0;  // lower-end shear of the segment last matched
  int start = 1;    // that segment's number (1-based; segment l joins points l and l+1)
};

// Inverse linear interpolation of the story shear Qk on `curve`, resuming at the segment last
// matched while the shear grows. A falling segment raises `descent_flag` (one flag for the whole
// roof curve); the next rising segment examined, on any floor, then moves the points before it onto
// the line from the origin through its start point, for the rest of the run.
// Returns the number (1-based) of the point whose mark and text go with the roof point: the end
// point of the last segment examined.
int find_story_displacement(std::vector<StoryPoint>& curve, SegmentState& s, int& descent_flag,
                            float Qk);

}  // namespace bldgpga
