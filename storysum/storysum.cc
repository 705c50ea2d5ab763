#include "storysum/storysum.h"

#include "storysum/story.h"

namespace storysum {

common::ProgramInfo program_info() {
  common::ProgramInfo info;
  info.name = "storysum";
  info.summary =
      "Adds the member curves of one story (NAME.cin, NAME.win, NAME.bin) into the story curve "
      "NAME.sum, with the check log NAME.sck.";
  info.usage = "storysum [NAME [--columns] [--walls] [--bricks]]";
  info.options = {
      {"columns", "", "the story has RC columns (reads NAME.cin)"},
      {"walls", "", "the story has RC walls (reads NAME.win)"},
      {"bricks", "", "the story has brick walls (reads NAME.bin)"},
  };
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

}  // namespace storysum
