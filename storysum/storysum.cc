/*
 * Offers the ways to run one story, which differ in whether a secondary list marks failures and
 * whether the curve goes to memory or to a file. Each call builds its own StorySum, so its tables
 * and sums start fresh for every story. main_of turns the command line into dialogue answers and
 * chooses the run by whether a list was named.
 */
#include "storysum/storysum.h"

#include "storysum/story.h"

namespace storysum {

common::ProgramInfo program_info() {
  common::ProgramInfo info;
  info.name = "storysum";
  info.summary =
      "Adds the member curves of one story (NAME.cin, NAME.win, NAME.bin) into the story curve "
      "NAME.sum, with the check log NAME.sck.";
  info.usage = "storysum [NAME [--columns] [--walls] [--bricks] [--secondary=FILE] [--force]]";
  info.options = {
      {"columns", "", "the story has RC columns (reads NAME.cin)"},
      {"walls", "", "the story has RC walls (reads NAME.win)"},
      {"bricks", "", "the story has brick walls (reads NAME.bin)"},
      {"secondary", "FILE",
       "the building's list of secondary members (B.sec): the shear failures of the story's "
       "secondary members are marked x, which the building's calculation lists and passes over"},
      common::force_option(),
  };
  // The order is that of the dialogue, whatever the order of the switches: S1 --bricks --columns
  // gives S1, Y, N, Y. A name must be present, as positional[0] is read unchecked.
  info.answers = [](const common::Arguments& a) {
    auto yes_no = [&](const char* name) { return std::string(a.has(name) ? "Y" : "N"); };
    return std::vector<std::string>{a.positional[0], yes_no("columns"), yes_no("walls"),
                                    yes_no("bricks")};
  };
  return info;
}

void run(common::Console& console, common::Folder& folder) {
  StorySum story(console, folder);
  story.run();
}

std::vector<SecondaryMember> run_with(common::Console& console, common::Folder& folder,
                                      const SecondaryList& secondary) {
  StorySum story(console, folder, &secondary);
  story.run();
  // Returned as a copy, since the member list ends with story.
  return story.secondary_members();
}

void run_handing_over(common::Console& console, common::Folder& folder,
                      const SecondaryList* secondary, formats::StoryCurveHandOver& h) {
  StorySum story(console, folder, secondary);
  // Must come before run(), which otherwise has no record to fill.
  story.hand_over_to(h);
  story.run();
}

int main_of(int argc, char** argv) {
  common::ProgramInfo info = program_info();
  std::string secondary;  // the list's file as given; empty: none
  // A copy, because the wrapper below replaces info.answers and would otherwise call itself
  // without end. The wrapper also notes the list's file, which the run reads later.
  auto answers = info.answers;
  info.answers = [&](const common::Arguments& a) {
    secondary = a.value("secondary", "");
    return answers(a);
  };
  return common::run_main(argc, argv, info, [&](common::Console& console, common::Folder& folder) {
    if (secondary.empty()) return run(console, folder);
    // read before any file of the story is opened: a list that cannot be read leaves them as
    // they were
    run_with(console, folder, read_secondary_list(*folder.open(secondary)));
  });
}

}  // namespace storysum
