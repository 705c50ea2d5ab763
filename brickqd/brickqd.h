// brickqd: skeleton curves of the brick (masonry) wall panels of a story.
// Reads NAME.bwl, writes the brick-wall member curve file NAME.bin and the check log NAME.bck.
#pragma once

#include "common/cli.h"
#include "common/console.h"

namespace brickqd {

// Name, usage and the command-line answers (`brickqd NAME`).
common::ProgramInfo program_info();

// The whole program: dialogue, files, the three stages for every member. Throws common::Stop.
void run(common::Console& console);

}  // namespace brickqd
