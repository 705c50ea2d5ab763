// storysum: the story curve of one story from the member curves of its columns, RC walls and brick
// walls (NAME.cin, NAME.win, NAME.bin), written to NAME.sum with the check log NAME.sck.
#pragma once

#include <string>
#include <vector>

#include "common/cli.h"
#include "common/console.h"
#include "common/folder.h"
#include "formats/story_file.h"
#include "storysum/secondary_list.h"

namespace storysum {

// Name, usage and the command-line answers: `storysum NAME [--columns] [--walls] [--bricks]`, each
// switch answering the dialogue's question for its member kind with Y, its absence with N; and
// `--secondary=FILE`, the building's list of secondary members (not a question of the dialogue).
common::ProgramInfo program_info();

// The whole program: dialogue, files (in `folder`), reading, stepping. Throws common::Stop on an
// error stop.
void run(common::Console& console, common::Folder& folder);
// The same with the building's list of secondary members: the story's own entries mark its
// members' shear failures as passed over (story_file.h, kSecondaryMark).
// Returns the story's members that the list marks.
std::vector<SecondaryMember> run_with(common::Console& console, common::Folder& folder,
                                      const SecondaryList& secondary);

// The same (with the secondary list when not null), the story curve handed over to `h` in place of
// its file: for runs whose story curves go straight to the building's calculation.
void run_handing_over(common::Console& console, common::Folder& folder,
                      const SecondaryList* secondary, formats::StoryCurveHandOver& h);

// The program's main: the command line (with --secondary), or the dialogue.
int main_of(int argc, char** argv);

}  // namespace storysum
