// One-command evaluation of a building: the member programs and the story summation for every floor
// that has member input, then the building program, all in this process.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bldgeval/answer.h"
#include "bldgeval/fragility.h"
#include "bldgeval/sampling_options.h"
#include "bldgeval/secondary.h"
#include "bldgpga/bldgpga.h"
#include "chain/chain.h"

namespace bldgeval {

struct SampleRow;

struct Options {
  char biaxial = 'N';   // the column program's biaxial-bending answer
  bool plots = true;    // draw the building's plots (and its story curves') after the evaluation
  bool report = true;   // write the building's report page NAME.html beside the results
  double demand = 0;    // the site's design PGA, g, to compare PGA(max) with; 0: none given
  bool strict = false;  // a warning stops the building ("warning treated as an error: ...")
  // Story curves named outside the building's folder are made there from their member files (and
  // drawn, and after a stop their plots removed) as those inside it; false: only read.
  bool shared_stories = false;
  std::string encoding;  // the member files' text encoding for the report and plots; "": UTF-8
  bool force = false;    // results that are write-protected are replaced (--force), not refused
  std::FILE* programs_console =
      nullptr;               // where the programs' own console text goes (null: dropped)
  SamplingOptions sampling;  // after the evaluation, samples of the strengths and masses (none: 0)
  // The rows of every sample, evaluated elsewhere (see sample_rows), in index order: the samples
  // file and fragility are made from them instead of sampling here. Null: sampled here.
  const std::vector<SampleRow>* sampled_rows = nullptr;
};

// The options of the building's sampling as the evaluation uses them (its biaxial answer and
// demand with them).
SamplingOptions sampling_options(const Options& options);

// Where a building's files lie: its building file is FOLDER + NAME + ".idx".
struct BuildingPath {
  std::string folder;  // as the user named it, ending in '/'; "" for the current folder
  std::string name;    // the base name
  std::string shown() const { return folder + name; }
};

// The building that BUILDING names: NAME or NAME.idx (either with a folder in front), or a folder
// (dir or dir/) that holds exactly one building file. NAME.idx that exists is taken before a folder
// of the same name. Throws common::Stop for a folder that cannot be read, holds no building file
// or several (naming them).
BuildingPath locate_building(const std::string& given);

// What one step of the chain did, for the summary and the error message.
struct Step {
  std::string program;  // "colqd"
  std::string base;     // the base name it was given
  std::string file;     // the file it concerns ("S1.col")
};

// The warnings of one program run, on the file it was run on.
struct WarningGroup {
  std::string program;  // "colqd"; "bldgeval" for the evaluation's own
  std::string file;     // "S1.col"
  std::string lines;    // "PROG: warning: TEXT\n" each
};

struct BuildingResult {
  std::string building;  // folder and base name as located ("schools/b12/b12"); as given when the
                         // building could not be located
  bool ok = false;
  std::string message;       // why it stopped, when !ok: one line, with the system's reason
  Step failed_step;          // which program stopped
  bldgpga::Summary summary;  // what the building program found (first event text trimmed)
  std::string closing;       // the closing message of the result file, without its line end
  std::vector<std::string> story_files;   // story curve files made in this run
  std::vector<std::string> result_files;  // NAME.rpd, NAME.ack (and plots)
  std::vector<std::string> story_plots;   // pictures of the story curves
  std::string report_file;                // NAME.html when written
  std::vector<std::string> notes;         // e.g. plots skipped
  // False when a file of the evaluation could not be written (the report page): the result
  // stands, the run ends with exit status 1.
  bool complete = true;
  // After a stop: the files of an earlier run that would present its result as current (the roof
  // result, the plots, the report), removed.
  std::vector<std::string> removed;
  // The building file gives the pushover curve itself (curvepga's): curvepga made the result;
  // there are no story curves, no control floor and no failure events.
  bool supplied_curve = false;
  std::string warning_lines;  // every warning of the programs, "PROG: warning: TEXT\n" each
  std::int64_t warnings = 0;  // warnings of every program run for the building, summed
  std::vector<WarningGroup> warning_groups;  // the same lines by program run, in run order
  Answer answer;              // what decided the result, the flags, the stories (when ok)
  double demand = 0;          // the design PGA it is compared with (g); 0: none
  SecondaryResult secondary;  // the list of secondary members and the answer without it
  // the stories' columns computed with biaxial bending, "S1: 1 3-4" or "S2: all" (none: empty)
  std::vector<std::string> biaxial;
  long samples = 0;                    // the samples asked for (0: none)
  std::optional<Fragility> fragility;  // what the samples gave, when asked for and written
};
// Every file path a BuildingResult names is as seen from the current folder.

// Evaluates the building that `building` names (see locate_building): the programs run as if in
// the building's folder, without changing the working directory. Never throws: whatever stops the
// evaluation (a program's stop, a file-system error, memory) is a stopped result, after which no
// file of an earlier run presents its result as current.
BuildingResult evaluate(const std::string& building, const Options& options);

// A building whose evaluation was lost (a worker process that died): stopped with `why`, and the
// files of an earlier run removed as after a stop.
BuildingResult lost(const std::string& building, const std::string& why, const Options& options);

// The member programs and the story summation that a floor's story curve file needs: for X.sum the
// programs whose inputs X.col, X.wal, X.bwl exist. Empty when the story file is used as it stands,
// and for a story file named outside the building's folder (an absolute name elsewhere, or one
// that climbs out with ..) unless `shared_stories`: bldgeval writes only inside the folder.
struct FloorPlan {
  std::string story_file;
  std::string base;
  bool outside = false;  // named outside the building's folder
  bool columns = false, walls = false, bricks = false;
  bool runs() const { return columns || walls || bricks; }
  // Whether the member program `m`'s input is there (colqd: columns, ...).
  bool member_input(chain::Id m) const {
    return m == chain::Id::colqd ? columns : m == chain::Id::wallqd ? walls : bricks;
  }
};
// The plan of the building in `b`: its building file read for the floors' story files, the member
// files looked for beside them. Stops when the building file is not a regular file (a FIFO would
// block), and with the reader's message when it cannot be read.
std::vector<FloorPlan> plan_floors(const BuildingPath& b, bool shared_stories = false);

// Whether the building file of `b` gives the pushover curve itself (curvepga's layout: its floor
// lines hold two numbers, mass and shape value) rather than story curve files (bldgpga's: a file
// name before them). False when it cannot be read: the building program says why.
bool gives_pushover_curve(const BuildingPath& b);

// What curvepga's result file `rpd` (of a building file of `floors` floors) says, in the form of
// the building program's summary: no control floor, no events, the calculation run to the last
// point of the supplied curve. Stops with the reader's message.
bldgpga::Summary supplied_curve_summary(const std::string& rpd, int floors);

// Whether `name`, as a program in `folder` opens it, names a file inside that folder (or below),
// judged on the names alone.
bool inside_folder(const std::string& folder, const std::string& name);

// Stops with "NAME: not a regular file" when something that is not a regular file (a FIFO, a
// device, a folder) lies at `path` (shown as `name`); nothing there is no stop.
void refuse_irregular(const std::string& path, const std::string& name);

// The one-line text of what stopped a run: its message without the leading and trailing line
// ends, with the system's reason when the stop gives one ("File <S1.col> open failed: No such file
// or directory").
std::string stop_text(const std::exception& e);

}  // namespace bldgeval
