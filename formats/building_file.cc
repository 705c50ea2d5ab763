/*
 * Reads and writes a building as its floor lines followed by its damping data. read_building_file
 * takes the floors first, then hands the same reader, now standing at the damping line, to
 * capspec; write_building_file keeps that order and leaves the tail to write_damping_lines.
 */
#include "formats/building_file.h"

#include "common/stop.h"

namespace formats {

// Checks only the lower bound: 0 stops here, while 8 is returned and left to the caller to judge.
int read_floor_count(common::TextReader& in) {
  in.set_context("floor count");
  const int N = in.read_int("the number of floors");
  if (N < 1) in.fail("a number of floors of 1 or more", common::format("%d", N));
  return N;
}

std::vector<FloorLine> read_building_floors(common::TextReader& in) {
  std::vector<FloorLine> floors;
  const int N = read_floor_count(in);
  if (N > kMaxFloors)
    throw common::Stop(common::format("\nERROR! Floor number must be less than 7. (%d)", N))
        .on_command_line(common::format("%s:%d: ERROR! %d floors: a building has at most %d floors",
                                        in.name().c_str(), in.line(), N, kMaxFloors));
  in.skip_ws();
  floors.resize(N);
  for (int i = 0; i < N; ++i) {
    in.set_context(common::format("floor %d", i + 1));
    FloorLine& f = floors[i];
    f.file = in.read_word("the story curve file name");
    f.m = in.read_float("the floor mass");
    f.H = in.read_float("the floor height");
    // Taken before the white space is skipped, since the skip can move the reader on to the next
    // floor's line.
    f.line = in.line();
    in.skip_ws();
  }
  return floors;
}

void write_damping_lines(common::OutputFile& f, const capspec::DampingInput& d) {
  f.print(" %.9g %.9g %d\n", double(d.kappa), double(d.damping), d.spectra_index);
  // For a nonzero index the output ends here, and any pairs held in d are not written.
  if (d.spectra_index != 0) return;
  f.print(" %zu\n", d.pairs.size());
  for (const capspec::SpectrumPair& p : d.pairs) f.print(" %.9g %.9g\n", double(p.T), double(p.C));
}

void write_building_file(common::OutputFile& f, const BuildingInput& b) {
  f.print("%zu\n", b.floors.size());
  for (const FloorLine& floor : b.floors)
    f.print(" %s %.9g %.9g\n", floor.file.c_str(), double(floor.m), double(floor.H));
  write_damping_lines(f, b.damping);
}

BuildingInput read_building_file(common::TextReader& in) {
  BuildingInput b;
  b.floors = read_building_floors(in);
  b.damping = capspec::read_damping_input(in);
  return b;
}

}  // namespace formats
