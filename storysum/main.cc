/*
 * Passes the command line to storysum::main_of, whose result becomes the exit status.
 */
#include "storysum/storysum.h"

int main(int argc, char** argv) { return storysum::main_of(argc, argv); }
