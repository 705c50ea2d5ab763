// The building file NAME.idx of bldgpga, read whole: the floor count, one line per floor (story
// curve file, mass in t, floor level), the damping line and, for spectra index 0, the spectrum
// table. Read with free-format reads: fields may be spread over lines.
//   " %d\n"           N, 1 to 7
//   " %s %f %f\n"     per floor, the lowest first: story curve file name, m(i), H(i)
//   " %f %f %d\n"     kappa, the initial damping in percent, the spectra index
//   " %d\n" + pairs   spectra index 0 only: the number of pairs and " %f %f\n" (T, C) each
#pragma once

#include <string>
#include <vector>

#include "capspec/damping_input.h"
#include "common/files.h"
#include "common/reader.h"

namespace formats {

struct FloorLine {
  std::string file;  // story curve file, as written
  float m = 0;       // floor mass, t
  float H = 0;       // floor level above the base
  int line = 0;      // where the floor's numbers were read, for messages
};

struct BuildingInput {
  std::vector<FloorLine> floors;  // floor 1 (lowest) first
  capspec::DampingInput damping;
};

// The most floors a building may have (7 is taken, although the dialogue's message says "less
// than 7").
constexpr int kMaxFloors = 7;

// Reads the floor count that opens both building files (bldgpga's and curvepga's); a count below 1
// stops with the reader's message.
int read_floor_count(common::TextReader& in);

// Reads the floor count and the floor lines, up to the damping line. Stops as read_building_file.
std::vector<FloorLine> read_building_floors(common::TextReader& in);

// Reads the building file from `in`. Stops with "\nERROR! Floor number must be less than 7. (%d)"
// for N > 7 (on the command line: "B.idx:1: ERROR! 8 floors: a building has at most 7 floors"),
// and with the reader's message for a count below 1 or a malformed file.
BuildingInput read_building_file(common::TextReader& in);

// Writing, for whatever makes a building file (the programs only read it): the layout above, a
// floor or a spectrum pair a line, each number as "%.9g" so that it reads back as the same float.
void write_building_file(common::OutputFile& f, const BuildingInput& b);
// The damping line and, for spectra index 0, the spectrum table (both building files end so).
void write_damping_lines(common::OutputFile& f, const capspec::DampingInput& d);

}  // namespace formats
