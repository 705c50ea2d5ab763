/*
 * Hands bldgpga's calculation to the shared command-line runner, dropping the summary it returns.
 */
#include "bldgpga/bldgpga.h"

int main(int argc, char** argv) {
  return common::run_main(
      argc, argv, bldgpga::program_info(),
      [](common::Console& console, common::Folder& folder) { bldgpga::run(console, folder); });
}
