/*
 * Passes the arguments to rcplot::command_line and returns its exit status.
 */
#include "rcplot/rcplot.h"

int main(int argc, char** argv) { return rcplot::command_line(argc, argv); }
