// bldgeval: evaluates whole buildings, member input to PGA capacity, in one command.
#include "bldgeval/command.h"

int main(int argc, char** argv) { return bldgeval::main_of(argc, argv); }
