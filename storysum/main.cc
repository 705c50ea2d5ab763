/*
 * Runs storysum through the shared command-line runner and returns its result.
 */
#include "common/cli.h"
#include "storysum/storysum.h"

int main(int argc, char** argv) {
  return common::run_main(argc, argv, storysum::program_info(), storysum::run);
}
