// colqd: skeleton curves of reinforced-concrete columns (NAME.col -> NAME.cin, NAME.cck).
#pragma once

#include "common/cli.h"
#include "common/console.h"
#include "common/folder.h"
#include "common/strength_factors.h"

namespace colqd {

// Name, usage, the --biaxial option and the mapping of the command line to the dialogue's answers.
common::ProgramInfo program_info();

// The whole program: dialogue, files (in `folder`) and every member's stages. Throws common::Stop
// on an error stop.
void run(common::Console& console, common::Folder& folder);
// The same with every member's strengths times its factors.
void run_scaled(common::Console& console, common::Folder& folder,
                const common::MemberFactors& factors);

}  // namespace colqd
