// The bldgeval program: its command line and the run of the buildings it names.
#pragma once

#include <string>
#include <vector>

#include "bldgeval/evaluate.h"
#include "common/cli.h"

namespace bldgeval {

struct Command {
  Options options;
  std::vector<std::string> buildings;
  int jobs = 1;
  std::string summary;  // the summary table; empty: only for several buildings, the default
  std::string index;    // the index page; empty: index.html beside the table, for several buildings
  bool verbose = false;
};

// Name, usage, options and the help's details.
common::ProgramInfo program_info();

// The command of the parsed arguments; throws common::UsageError for a wrong value.
Command command_of(const common::Arguments& a);

// The whole program: the command line (errors and usage on standard error, exit status 2), the
// buildings one after the other or in workers, their summaries in the order given, the summary
// table, the index page and the tally. Returns the exit status: 0 every building evaluated and
// every file written, 1 a building stopped or a file could not be written, 2 a wrong command line.
int main_of(int argc, char** argv);

}  // namespace bldgeval
