// A batch of buildings: worker processes that evaluate them side by side, and the summary table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bldgeval/outcome.h"

namespace bldgeval {

// Does `work(i)` for every item i (0 to keys.size() - 1) in worker processes, at most `jobs` at a
// time. Items that share a key, directly or through other items, are done by one worker, one
// after the other in the order given (buildings of one folder, or buildings that use one story
// file, which two evaluations must not write or read while it is written).
// `ready(i, outcome)` is called in this process in the order of the items, as soon as item i and
// every item before it are done. An item whose outcome does not come back whole (its worker died,
// or could not be started or pass it back) is given `lost(i, why)` in its place.
// Each worker sends its outcomes down a pipe of its own; this process waits for them with ppoll
// and, at the end of a worker's output, for the worker with waitpid (a worker the system reaped
// because SIGCHLD is ignored is no trouble: its pipe says all). A worker runs in a process group of
// its own, which is ended whole (with whatever the worker started) when the batch ends early, and
// it dies with this process (PR_SET_PDEATHSIG): a batch that is killed leaves nothing running and
// nothing on disk. No signal of this process is caught or held.
void run_workers(const std::vector<std::vector<std::string>>& keys, int jobs,
                 const std::function<Outcome(size_t)>& work,
                 const std::function<Outcome(size_t, const std::string&)>& lost,
                 const std::function<void(size_t, const Outcome&)>& ready);

// The keys under which run_workers keeps a building with the others it must not run beside: its
// folder and each story curve file its building file names, as absolute, normal paths (the name
// as given when it cannot be located).
std::vector<std::string> building_keys(const std::string& building);

// Writes the summary table FILE: the heading and every building's row, whole or not at all (an
// earlier table stays as it was when it cannot be written). Throws common::Stop naming the file.
// With `sampled`, the heading has the columns of the samples too; with `force` the table replaces a
// write-protected file of its name.
void write_table(const std::string& file, const std::vector<Outcome>& outcomes,
                 bool sampled = false, bool force = false);

// The closing count of a batch.
struct Tally {
  std::int64_t evaluated = 0, stopped = 0, below_demand = 0;
};
Tally tally_of(const std::vector<Outcome>& outcomes, double demand);

}  // namespace bldgeval
