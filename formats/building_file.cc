#include "formats/building_file.h"

#include "common/stop.h"

namespace formats {

std::vector<FloorLine> read_building_floors(common::TextReader& in) {
  std::vector<FloorLine> floors;
  in.set_context("floor count");
  const int N = in.read_int("the number of floors");
  if (N > kMaxFloors)
    throw common::Stop(common::format("\nERROR! Floor number must be less than 7. (%d)", N))
        .on_command_line(common::format("%s:%d: ERROR! %d floors: a building has at most %d floors",
                                        in.name().c_str(), in.line(), N, kMaxFloors));
  if (N < 1) in.fail("a number of floors of 1 or more", common::format("%d", N));
  in.skip_ws();
  floors.resize(N);
  for (int i = 0; i < N; ++i) {
    in.set_context(common::format("floor %d", i + 1));
    FloorLine& f = floors[i];
    f.file = in.read_word("the story curve file name");
    f.m = in.read_float("the floor mass");
    f.H = in.read_float("the floor height");
    f.line = in.line();
    in.skip_ws();
  }
  return floors;
}

BuildingInput read_building_file(common::TextReader& in) {
  BuildingInput b;
  b.floors = read_building_floors(in);
  b.damping = capspec::read_damping_input(in);
  return b;
}

}  // namespace formats
