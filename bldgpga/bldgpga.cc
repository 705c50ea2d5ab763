/*
 * Builds a Building from the console and folder, hands it the mass factors and any story curves
 * held in memory, and runs it. The plain run is the scaled one without factors, so both take the
 * same path.
 */
#include "bldgpga/bldgpga.h"

#include "bldgpga/building.h"

namespace bldgpga {

common::ProgramInfo program_info() {
  common::ProgramInfo info;
  info.name = "bldgpga";
  info.summary =
      "Reads the building file NAME.idx and the story curve files it names and writes the PGA "
      "capacity NAME.rpd and its check log NAME.ack.";
  info.usage = "bldgpga [NAME [--force]]";
  info.options = {common::force_option()};
  return info;
}

Summary run(common::Console& console, common::Folder& folder) {
  return run_scaled(console, folder, nullptr);
}

Summary run_scaled(common::Console& console, common::Folder& folder, const MassFactors& masses) {
  Building building(console, folder);
  building.set_mass_factors(masses);
  return building.run();
}

Summary run_scaled(common::Console& console, common::Folder& folder, const MassFactors& masses,
                   formats::StoryCurveHandOver& h) {
  Building building(console, folder);
  building.set_mass_factors(masses);
  // Building keeps a pointer to h, so h has to outlive run().
  building.take_story_curves(h);
  return building.run();
}

}  // namespace bldgpga
