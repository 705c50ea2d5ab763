// A floor's story curve as the story summation writes it (NAME.sum).
#pragma once

#include <string>
#include <vector>

#include "common/reader.h"
#include "storysum/story_file.h"

namespace bldgpga {

// One point line: " %8.3f  %10.3f       M        TEXT", M the failure mark in the eighth character
// after the shear field and TEXT from the sixteenth.
struct StoryPoint {
  float disp = 0;             // story displacement, mm
  float Q = 0;                // story shear, kN
  char fail_mode = '-';       // '-' none, 's' shear failure, other marks reported only
  std::string failed_member;  // a blank, the member text ("-----" or its name), the line end
};

// Reads the first n points of a story curve file (storysum::StoryFileReader), n the number of its
// count line; what follows them is not read. A file with fewer point lines than its count gives
// the points it holds when its last point is of zero shear (the final step, as storysum writes
// every curve), and stops as cut short when it is not. Stops when a curve has fewer than two
// points, a point line lacks its mark and member columns, or a number is malformed. With `lines`,
// every point line of the file is kept there (those after the n used as well; none when the file
// cannot be read to its end), their mark and member columns only where they list a failure (empty
// otherwise), and the count in `count`.
std::vector<StoryPoint> read_story_curve(common::TextReader& in,
                                         std::vector<storysum::StoryLine>* lines = nullptr,
                                         int* count = nullptr);

// Every trailing point of zero shear takes the shear of the point before it, front to back, so
// that a curve never ends at zero strength.
void fill_trailing_zero_shear(std::vector<StoryPoint>& curve);

}  // namespace bldgpga
