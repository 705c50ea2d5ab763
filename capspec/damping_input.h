// The damping and demand spectrum inputs of a building file, shared by both building programs.
#pragma once

#include <cstdio>
#include <vector>

#include "capspec/spectrum.h"
#include "common/files.h"
#include "common/reader.h"

namespace capspec {

struct DampingInput {
  float kappa = 0;                  // damping modification input
  float h0 = 0;                     // initial damping ratio (the file gives it in percent)
  int spectra_index = 0;            // 0: supplied table; other values select a built-in shape
  std::vector<SpectrumPair> pairs;  // the supplied table, ascending period
};

// Reads " %f %f %d\n" (kappa, damping in percent, spectra index) and, for index 0, " %d\n" and that
// many " %f %f\n" pairs. A table of fewer than two pairs or with a falling period stops.
DampingInput read_damping_input(common::TextReader& in);

// "kappa=%.2f  initial damping ratio:%.4f  spectra index:%d", without a line end.
void write_damping_echo(common::OutputFile& f, const DampingInput& d);

}  // namespace capspec
