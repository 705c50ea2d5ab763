// What the batch keeps of one evaluated building, also when a worker process evaluated it: the
// console summary, the table row and the building's entry in the index page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bldgeval/evaluate.h"

namespace bldgeval {

// A building as the index page lists it.
struct IndexEntry {
  std::string building;  // as given on the command line
  bool ok = false;
  int floors = 0, control_floor = 0;
  float PGA_max = 0;
  std::string closing;  // the closing message; for a stop, which program stopped on which file, why
  std::string report;   // the report page as a path from the current folder; empty: none
  std::string flags;    // the flags' codes joined by ';' (bldgeval::flag_codes); empty: none
  std::int64_t warnings = 0;
  std::string first_failure;  // "floor 1: W1 stair core (O-O)"; empty: none listed
  std::string weakest_story;  // "story 1, 0.1824 %": the largest story drift at PGA(max)
  double p_fail = -1;  // the fitted probability of failure at the demand, when sampled; else -1
};

struct Outcome {
  bool ok = false;
  bool complete = true;  // every file of the evaluation written
  std::string console;   // the programs' own console text (--verbose), when a worker kept it
  std::string errors;    // the building's lines for standard error (warnings, the stop)
  std::string summary, row;
  IndexEntry entry;
};

Outcome outcome_of(const BuildingResult& r);

// An outcome as bytes for a file, and back: lengths before texts, floats in hexadecimal, so that
// nothing changes on the way. Empty when the bytes are not a whole outcome.
std::string serialized(const Outcome& o);
std::optional<Outcome> deserialized(const std::string& bytes);

}  // namespace bldgeval
