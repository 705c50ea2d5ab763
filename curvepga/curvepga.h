// curvepga: PGA capacity of a building from a pushover curve given in its building file.
#pragma once

#include "common/cli.h"
#include "common/console.h"
#include "common/folder.h"

namespace curvepga {

common::ProgramInfo program_info();

// The whole program: dialogue, NAME.idx, NAME.rpd and NAME.ack (in `folder`). Throws common::Stop
// on an error stop.
void run(common::Console& console, common::Folder& folder);

}  // namespace curvepga
