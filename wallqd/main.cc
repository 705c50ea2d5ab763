/*
 * Hands the command line and wallqd's entry function to the shared runner.
 */
#include "wallqd/wallqd.h"

int main(int argc, char** argv) {
  return common::run_main(argc, argv, wallqd::program_info(), wallqd::run);
}
