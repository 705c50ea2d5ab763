// The building file NAME.idx of curvepga, which carries the pushover curve itself:
//   " %d\n"          N, the number of floors
//   " %f %f\n"       per floor, the lowest first: the floor mass m(i) in t and its shape value H(i)
//                    (only H(i) / H(N) is used)
//   " %f %f %d\n"    kappa, the initial damping in percent, the spectra index (and for index 0 the
//                    number of pairs and the pairs, as in bldgpga's building file)
//   "--"             the separator
//   "%d:"            num, the number of curve points, then num pairs " %f %f": roof displacement
//                    (mm) and base shear (kN)
#pragma once

#include <functional>
#include <vector>

#include "capspec/damping_input.h"
#include "capspec/pga.h"
#include "common/files.h"
#include "common/reader.h"

namespace formats {

struct PushoverInput {
  std::vector<float> m;   // floor masses, t (floor 1 lowest)
  std::vector<float> H;   // shape values
  std::vector<int> line;  // where each floor's numbers were read
  capspec::DampingInput damping;
  std::vector<capspec::CapacityPoint> curve;  // disp and Q of each point
};

// Reads the file from `in`; `on_num` (when given) is told num as soon as it is read, before the
// points. Stops with the reader's message on a malformed file, a count below 1 floor or 2 points.
PushoverInput read_pushover_file(common::TextReader& in,
                                 const std::function<void(int)>& on_num = nullptr);

// Whether the building file open in `in` is this one rather than bldgpga's (building_file.h): the
// first floor's first field is a number (a mass), not a story curve file name. Reads the floor
// count and that field; stops as the reader does when the file has neither.
bool holds_pushover_curve(common::TextReader& in);

// Writing, for whatever makes such a file (the programs only read it): the layout above, a floor,
// a spectrum pair or a curve point a line, each number as "%.9g" so that it reads back as the same
// float.
void write_pushover_file(common::OutputFile& f, const PushoverInput& p);

}  // namespace formats
