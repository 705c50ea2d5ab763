/*
 * Passes the command line, program_info and run to common::run_main, returning its result.
 */
#include "colqd/colqd.h"

int main(int argc, char** argv) {
  return common::run_main(argc, argv, colqd::program_info(), colqd::run);
}
