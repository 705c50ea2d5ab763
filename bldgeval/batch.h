// A batch of buildings: worker processes that evaluate them side by side, and the summary table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bldgeval/outcome.h"

namespace bldgeval {

// Does `work(i)` for every item i (0 to keys.size() - 1) in worker processes, at most `jobs` at a
// time. Items of equal key are done by one worker, one after the other in the order given
// (buildings of one folder may share story files, which two evaluations must not write at once).
// `ready(i, outcome)` is called in this process in the order of the items, as soon as item i and
// every item before it are done. An item whose outcome does not come back whole (its worker died,
// or could not be started or pass it back) is given `lost(i, why)` in its place.
// The outcomes pass through a private scratch folder (mkdtemp, in TMPDIR or /tmp) that is removed
// at the end in every case; SIGINT, SIGTERM or SIGHUP during the batch end the workers, remove the
// folder and then end this process as the signal would. Throws common::Stop when the scratch
// folder cannot be made.
void run_workers(const std::vector<std::string>& keys, int jobs,
                 const std::function<Outcome(size_t)>& work,
                 const std::function<Outcome(size_t, const std::string&)>& lost,
                 const std::function<void(size_t, const Outcome&)>& ready);

// The key under which run_workers keeps a building with the others of its folder: the folder as
// an absolute, normal path (the name as given when it cannot be located).
std::string folder_key(const std::string& building);

// Writes the summary table FILE: the heading and every building's row, whole or not at all (an
// earlier table stays as it was when it cannot be written). Throws common::Stop naming the file.
// With `sampled`, the heading has the columns of the samples too.
void write_table(const std::string& file, const std::vector<Outcome>& outcomes,
                 bool sampled = false);

// The closing count of a batch.
struct Tally {
  std::int64_t evaluated = 0, stopped = 0, below_demand = 0;
};
Tally tally_of(const std::vector<Outcome>& outcomes, double demand);

}  // namespace bldgeval
