// The damping and demand spectrum inputs of a building file, shared by both building programs.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "capspec/spectrum.h"
#include "common/console.h"
#include "common/files.h"
#include "common/reader.h"

namespace capspec {

struct DampingInput {
  float kappa = 0;                  // damping modification input
  float damping = 0;                // initial damping in percent, as the file gives it
  float h0 = 0;                     // initial damping ratio, damping x 0.01
  int spectra_index = 0;            // 0: supplied table; other values select a built-in shape
  std::vector<SpectrumPair> pairs;  // the supplied table, ascending period
  std::string where;                // "b.idx:4: damping line", for messages
};

// Reads " %f %f %d\n" (kappa, damping in percent, spectra index) and, for index 0, " %d\n" and that
// many " %f %f\n" pairs. A table of fewer than two pairs or with a falling period stops.
DampingInput read_damping_input(common::TextReader& in);

// kappa must lie between 0 and 1 and the damping be 0 or more (stops); a damping below 1 % is most
// likely a ratio typed for a percentage (a warning).
void check_damping_input(common::Console& console, const DampingInput& d);

// "kappa=%.2f  initial damping ratio:%.4f  spectra index:%d", without a line end.
void write_damping_echo(common::OutputFile& f, const DampingInput& d);

}  // namespace capspec
