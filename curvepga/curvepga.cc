/*
 * Describes curvepga to the command line and runs it: run builds one Pushover on the caller's
 * console and folder, and a Stop thrown inside passes through to the caller.
 */
#include "curvepga/curvepga.h"

#include "curvepga/pushover.h"

namespace curvepga {

common::ProgramInfo program_info() {
  common::ProgramInfo info;
  info.name = "curvepga";
  info.summary =
      "Reads the building file NAME.idx with its pushover curve and writes the PGA capacity "
      "NAME.rpd and its check log NAME.ack.";
  info.usage = "curvepga [NAME [--force]]";
  info.options = {common::force_option()};
  return info;
}

void run(common::Console& console, common::Folder& folder) {
  Pushover pushover(console, folder);
  pushover.run();
}

}  // namespace curvepga
