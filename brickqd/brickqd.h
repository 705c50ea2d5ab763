// brickqd: skeleton curves of the brick (masonry) wall panels of a story.
// Reads NAME.bwl, writes the brick-wall member curve file NAME.bin and the check log NAME.bck.
#pragma once

#include "common/cli.h"
#include "common/console.h"
#include "common/folder.h"
#include "common/strength_factors.h"

namespace brickqd {

// Name, usage and the command-line answers (`brickqd NAME`).
common::ProgramInfo program_info();

// The whole program: dialogue, files (in `folder`), the three stages for every member. Throws
// common::Stop.
void run(common::Console& console, common::Folder& folder);
// The same with every member's strengths times its factors.
void run_scaled(common::Console& console, common::Folder& folder,
                const common::MemberFactors& factors);

}  // namespace brickqd
