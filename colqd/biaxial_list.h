// The columns of a column input file that are computed with biaxial bending whatever the run-wide
// answer: the optional list NAME.biax beside NAME.col.
#pragma once

#include <string>
#include <vector>

#include "common/reader.h"

namespace colqd {

// One entry of the list: the members first..last (positions in the file from 1, as the check log
// counts them), as written on its line.
struct BiaxialEntry {
  int first = 0, last = 0;
  int line = 0;
  std::string text;
};

// Reads the list from `in` (its name in messages): entries separated by blanks or line ends, each a
// position ("4"), a range ("2-5") or "all"; "#" begins a comment to the end of its line. A
// malformed entry stops with file, line and entry.
std::vector<BiaxialEntry> read_biaxial_list(common::TextReader& in);

// The members of a file of `count` members that the list names (index 1..count; entry 0 unused).
// An entry outside 1..count, or a range that runs backwards, stops with file, line and entry.
std::vector<bool> biaxial_members(const std::vector<BiaxialEntry>& list, int count,
                                  const std::string& shown);

}  // namespace colqd
