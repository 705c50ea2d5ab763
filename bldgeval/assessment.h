// The answer of an evaluated building gathered from its folder: the settings and input files that
// decided it, then the flags and the stories (bldgeval/answer.h).
#pragma once

#include <string>
#include <vector>

#include "bldgeval/evaluate.h"

namespace bldgeval {

// The file at `path`, shown as `name`: its size and its SHA-256, read through OpenSSL's libcrypto.
// Throws common::Stop naming the file when it cannot be read.
InputFile input_file(const std::string& path, const std::string& name);

// The local date and time, "2027-01-02 05:40:12 +0000"; with SOURCE_DATE_EPOCH (seconds since
// 1970) in the environment that instant in UTC, so that a run can be repeated byte for byte.
std::string local_time_now();

// The input files of building `b` by the plan of its floors, inside its folder: the building
// file, each story's member input (or the story curve file used as it stands), and the
// secondary-member list NAME.sec when there is one.
std::vector<std::string> input_file_names(const BuildingPath& b,
                                          const std::vector<FloorPlan>& plans);

// Sets r.answer of the evaluated building r (ok): the settings, the input files, the flags and
// the stories. A flag that is also a warning is added to r's warnings as bldgeval's own
// ("bldgeval: warning: TEXT"), on the building file. The member curve files read for it go to
// `read` when given.
void assess_building(const BuildingPath& b, const std::vector<FloorPlan>& plans, const Options& o,
                     BuildingResult& r, MemberFilesRead* read = nullptr);

}  // namespace bldgeval
