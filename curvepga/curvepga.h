// curvepga: PGA capacity of a building from a pushover curve given in its building file.
#pragma once

#include "common/cli.h"
#include "common/console.h"

namespace curvepga {

common::ProgramInfo program_info();

// The whole program: dialogue, NAME.idx, NAME.rpd and NAME.ack. Throws common::Stop on an error
// stop.
void run(common::Console& console);

}  // namespace curvepga
