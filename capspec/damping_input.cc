/*
 * Reads the damping line and, for spectra index 0, the period table after it, then checks and
 * echoes the values. read_damping_input comes first, as it fills the where text that
 * check_damping_input hands on for its messages.
 */
#include "capspec/damping_input.h"

#include "common/plausibility.h"
#include "common/stop.h"

namespace capspec {

DampingInput read_damping_input(common::TextReader& in) {
  DampingInput d;
  in.set_context("damping line");
  d.kappa = in.read_float("kappa");
  // Taken before skip_ws can move the reader to a later line, so the text names the damping line.
  d.where = in.name() + ":" + std::to_string(in.line()) + ": damping line";
  d.damping = in.read_float("the initial damping in percent");
  // 5 percent becomes 0.05; the check uses the percentage, the echo the ratio.
  d.h0 = float(double(d.damping) * 0.01);
  d.spectra_index = in.read_int("the spectra index");
  in.skip_ws();
  if (d.spectra_index != 0) return d;

  in.set_context("spectrum table");
  const int npairs = in.read_int("the number of spectrum pairs");
  // Zero and negative counts stop here too.
  if (npairs < 2) in.fail("two spectrum pairs or more", common::format("%d", npairs));
  in.skip_ws();
  for (int k = 1; k <= npairs; ++k) {
    in.set_context(common::format("spectrum pair %d", k));
    SpectrumPair p;
    p.T = in.read_float("the period");
    // equal periods are a step in the table: that segment matches no period
    if (k > 1 && p.T < d.pairs.back().T)
      in.fail(common::format("a period not below the one before (%g)", d.pairs.back().T).c_str(),
              common::format("%g", p.T));
    p.C = in.read_float("the spectral coefficient");
    in.skip_ws();
    d.pairs.push_back(p);
  }
  return d;
}

void check_damping_input(common::Console& console, const DampingInput& d) {
  common::Plausibility p(console, d.where);
  p.check(common::Quantity::kappa, "kappa", d.kappa);
  p.check(common::Quantity::initial_damping, "the initial damping", d.damping);
}

void write_damping_echo(common::OutputFile& f, const DampingInput& d) {
  f.print("kappa=%.2f  initial damping ratio:%.4f  spectra index:%d", d.kappa, d.h0,
          d.spectra_index);
}

}  // namespace capspec
