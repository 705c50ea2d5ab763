/*
 * Connects the command line and the dialogue to the column computation. The command line becomes
 * the two answers the dialogue takes, the name and then the biaxial letter, so their order must
 * stay that of the questions in run_scaled. The plain run is the scaled one with null factors.
 */
#include "colqd/colqd.h"

#include "colqd/column.h"
#include "common/files.h"

namespace colqd {

common::ProgramInfo program_info() {
  common::ProgramInfo info;
  info.name = "colqd";
  info.summary =
      "Computes the skeleton curves of reinforced-concrete columns: reads NAME.col, "
      "writes the member curve file NAME.cin and the check log NAME.cck.";
  info.usage = "colqd [NAME [--biaxial=Y|N] [--force]]";
  info.options = {{"biaxial", "Y|N", "consider biaxial bending (default N)"},
                  common::force_option()};
  info.max_positional = 1;
  info.answers = [](const common::Arguments& a) {
    std::string biaxial = a.value("biaxial", "N");
    // Only the first character decides, so yes counts as y; an empty value yields the null
    // character and is refused.
    char c = biaxial[0];
    if (c != 'Y' && c != 'y' && c != 'N' && c != 'n')
      throw common::UsageError("option '--biaxial' takes Y or N, not '" + biaxial + "'");
    return std::vector<std::string>{a.positional[0], std::string(1, c)};
  };
  return info;
}

void run(common::Console& console, common::Folder& folder) { run_scaled(console, folder, nullptr); }

void run_scaled(common::Console& console, common::Folder& folder,
                const common::MemberFactors& factors) {
  std::string base = common::base_name(
      folder, console.ask_word("\nInput file name:", "the input file name"), {".col"});
  // the files open before the biaxial question is asked
  Column column(base, 'N', console, folder);
  char biaxial =
      console.ask_char("\nConsider biaxial bending effect?(Y/N)", "the biaxial bending answer");
  // Replaces the N the column was built with.
  column.set_biaxial(biaxial);
  column.set_factors(factors);
  column.run();
}

}  // namespace colqd
