/*
 * Passes program_info and run to common::run_main, whose result is the exit status.
 */
#include "brickqd/brickqd.h"

int main(int argc, char** argv) {
  return common::run_main(argc, argv, brickqd::program_info(), brickqd::run);
}
