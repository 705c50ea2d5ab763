// The RC-wall program: skeleton curves of reinforced-concrete walls.
// Reads NAME.wal and writes the member curve file NAME.win and the check log NAME.wck.
#pragma once

#include "common/cli.h"
#include "common/console.h"
#include "common/folder.h"
#include "common/strength_factors.h"

namespace wallqd {

// Name, summary, usage and the command-line answers of `wallqd`.
common::ProgramInfo program_info();

// The whole program: the dialogue, the files (in `folder`) and every member's stages. Throws
// common::Stop on an error stop; what was written before it stays in the files.
void run(common::Console& console, common::Folder& folder);
// The same with every member's strengths times its factors.
void run_scaled(common::Console& console, common::Folder& folder,
                const common::MemberFactors& factors);

}  // namespace wallqd
