/*
 * Hands the program's description and its run to the shared run_main.
 */
#include "curvepga/curvepga.h"

int main(int argc, char** argv) {
  return common::run_main(argc, argv, curvepga::program_info(), curvepga::run);
}
