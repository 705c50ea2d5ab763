// One-command evaluation of a building: the member programs and the story summation for every floor
// that has member input, then the building program, all in this process.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "bldgpga/bldgpga.h"

namespace bldgeval {

struct Options {
  char biaxial = 'N';  // the column program's biaxial-bending answer
  bool plots = true;   // draw the building's plots (and its story curves') after the evaluation
  bool report = true;  // write the building's report page NAME.html beside the results
  double demand = 0;   // the site's design PGA, g, to compare PGA(max) with; 0: none given
  std::FILE* programs_console =
      nullptr;  // where the programs' own console text goes (null: dropped)
};

// What one step of the chain did, for the summary and the error message.
struct Step {
  std::string program;  // "colqd"
  std::string base;     // the base name it was given
  std::string file;     // the file it concerns ("S1.col")
};

struct BuildingResult {
  std::string building;  // as given on the command line (may hold a folder)
  bool ok = false;
  std::string message;       // the stopping program's message when !ok
  Step failed_step;          // which program stopped
  bldgpga::Summary summary;  // what the building program found (first event text trimmed)
  std::string closing;       // the closing message of the result file, without its line end
  std::vector<std::string> story_files;   // story curve files made in this run
  std::vector<std::string> result_files;  // NAME.rpd, NAME.ack (and plots)
  std::vector<std::string> story_plots;   // pictures of the story curves
  std::string report_file;                // NAME.html when written
  std::vector<std::string> notes;         // e.g. plots skipped
  int warnings = 0;                       // warnings of every program run for the building, summed
  double demand = 0;                      // the design PGA it is compared with (g); 0: none
};

// Evaluates the building whose building file is BUILDING.idx. A BUILDING holding a folder
// ("schools/b12/b12") is evaluated inside that folder, as if the programs were run there.
BuildingResult evaluate(const std::string& building, const Options& options);

// The member programs and the story summation that a floor's story curve file needs: for X.sum the
// programs whose inputs X.col, X.wal, X.bwl exist. Empty when the story file is used as it stands.
struct FloorPlan {
  std::string story_file;
  std::string base;
  bool columns = false, walls = false, bricks = false;
  bool runs() const { return columns || walls || bricks; }
};
std::vector<FloorPlan> plan_floors(const std::string& idx_file);

}  // namespace bldgeval
