/*
 * Finds the trailing zeros from the back, then fills them forward, so one shear carries through.
 */
#include "bldgpga/story_curve.h"

namespace bldgpga {

void fill_trailing_zero_shear(std::vector<formats::StoryPoint>& curve) {
  // Stopping at 1 keeps i - 1 valid; an empty curve is left alone.
  std::size_t first = curve.size();
  while (first > 1 && curve[first - 1].Q == 0) --first;
  for (std::size_t i = first; i < curve.size(); ++i) curve[i].Q = curve[i - 1].Q;
}

}  // namespace bldgpga
