// The index page of a batch: which buildings to look at first.
#pragma once

#include <string>
#include <vector>

#include "bldgeval/outcome.h"

namespace bldgeval {

// The order of the index: the evaluated buildings by PGA(max), lowest first (equal values in the
// order given), then those that stopped, in the order given.
// With samples and a demand (an entry with a probability of failure), the evaluated buildings by
// that probability instead, highest first (equal ones by PGA(max)).
std::vector<size_t> ranking(const std::vector<IndexEntry>& entries);
// Whether an entry has a probability of failure from samples.
bool sampled(const std::vector<IndexEntry>& entries);

// The page: rank, building (by its folder, see index_name), status, PGA(max), with a design PGA
// (`demand` > 0, g) the ratio PGA(max) / demand and the words "below demand", then the flags, the
// warnings, the first failure, the weakest story, floors, control floor, closing reason and a link
// to the building's report, relative to `index_folder` (where the page is written). It fits a
// window 1280 px wide: long texts wrap inside their cells.
// A building as the index names it: its folder where the building file is named after it
// ("b04/b04" is "b04"), folder and name where they differ ("annex/annex1"), the name alone in the
// current folder.
std::string index_name(const std::string& building);
std::string index_page(const std::vector<IndexEntry>& entries, double demand,
                       const std::string& index_folder);

}  // namespace bldgeval
