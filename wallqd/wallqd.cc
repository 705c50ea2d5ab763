/*
 * Joins the console dialogue to a WallRun: the answer to the prompt becomes the base name, and the
 * run then does the work in the given folder.
 */
#include "wallqd/wallqd.h"

#include "common/files.h"
#include "wallqd/wall.h"

namespace wallqd {

common::ProgramInfo program_info() {
  common::ProgramInfo info;
  info.name = "wallqd";
  info.summary = "Skeleton curves of RC walls: reads NAME.wal, writes NAME.win and NAME.wck.";
  info.usage = "wallqd [NAME [--force]]";
  info.options = {common::force_option()};
  info.max_positional = 1;
  return info;
}

void run(common::Console& console, common::Folder& folder) { run_scaled(console, folder, nullptr); }

void run_scaled(common::Console& console, common::Folder& folder,
                const common::MemberFactors& factors) {
  std::string base = common::base_name(
      folder, console.ask_word("\nInput file name:", "the input file name"), {".wal"});
  WallRun wall(base, console, folder);
  // Must precede run(), where member() applies the factors; the nullptr from the plain entry
  // leaves strengths as read.
  wall.set_factors(factors);
  wall.run();
}

}  // namespace wallqd
