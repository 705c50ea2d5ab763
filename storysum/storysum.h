// storysum: the story curve of one story from the member curves of its columns, RC walls and brick
// walls (NAME.cin, NAME.win, NAME.bin), written to NAME.sum with the check log NAME.sck.
#pragma once

#include "common/cli.h"
#include "common/console.h"
#include "common/folder.h"

namespace storysum {

// Name, usage and the command-line answers: `storysum NAME [--columns] [--walls] [--bricks]`, each
// switch answering the dialogue's question for its member kind with Y, its absence with N.
common::ProgramInfo program_info();

// The whole program: dialogue, files (in `folder`), reading, stepping. Throws common::Stop on an
// error stop.
void run(common::Console& console, common::Folder& folder);

}  // namespace storysum
