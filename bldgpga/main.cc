/*
 * Passes the program's description and run() to common::run_main, dropping the Summary.
 */
#include "bldgpga/bldgpga.h"

int main(int argc, char** argv) {
  return common::run_main(argc, argv, bldgpga::program_info(),
                          [](common::Console& console) { bldgpga::run(console); });
}
