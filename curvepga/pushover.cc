/*
 * Turns a pushover curve from a building file into a result file and a check log. run drives the
 * stages in a fixed order, and they pass data on through the members: the input fills m, H,
 * damping_ and curve_, modal_factor derives modal_ from the first two, SA_SD_curve uses it to
 * complete the curve's points, and calculate_PGA walks those points and writes a row for each. A
 * stage moved ahead of its source would work on default values.
 */
#include "curvepga/pushover.h"

#include "common/plausibility.h"
#include "common/stop.h"
#include "formats/pushover_file.h"
#include "formats/result_file.h"

namespace curvepga {

void Pushover::run() {
  const std::string name = common::base_name(
      folder_, console_.ask_word("\nInput file name (without .***):", "the base name"), {".idx"});
  const std::string idx = common::file_name(name, ".idx"), rpd = common::file_name(name, ".rpd"),
                    ack = common::file_name(name, ".ack");
  // the building file is read whole before an output file is opened
  idx_ = folder_.open(idx);
  read_building_file();
  // a curve ending at zero strength ends at the strength before it
  if (curve_.back().Q == 0) curve_.back().Q = curve_[curve_.size() - 2].Q;
  // The reader is released before any output file is created; all that the later stages need is
  // now in members.
  idx_.reset();
  rpd_ = folder_.create(rpd, common::OutputFile::result);
  ack_ = folder_.create(ack, common::OutputFile::log);
  common::with_check_logs({&*ack_}, [&] {
    write_input_echo();
    modal_factor();
    SA_SD_curve();
    formats::write_result_heading(*rpd_, int(curve_.size()));
    calculate_PGA();
  });
  ack_->flush();
  // Both commits come after the last row is written, so a stop thrown in any stage above leaves
  // neither file committed. The closing console text follows only when both are done.
  rpd_->commit();
  ack_->commit();
  std::fputs("\ncalculate_PGA() finished", console_.out());
}

// Fills the members that the later stages use, and stops before any output exists if a value
// cannot be used. The roof test is written as "not greater than 0", so that a NaN stops here as
// well as zero and negative values.
void Pushover::read_building_file() {
  common::TextReader& in = *idx_;
  formats::PushoverInput p = formats::read_pushover_file(
      in, [&](int num) { std::fprintf(console_.out(), "num=%d\n", num); });
  // The masses set the floor count; H and the line numbers are indexed with the same i, so they
  // must hold one entry per floor.
  N = int(p.m.size());
  m = p.m;
  H = p.H;
  for (int i = 0; i < N; ++i)
    common::Plausibility(console_,
                         common::format("%s:%d: floor %d", in.name().c_str(), p.line[i], i + 1))
        .check(common::Quantity::floor_mass, "the floor mass", m[i]);
  // the mode shape is H(i) / H(N): the roof's value divides
  if (!(H.back() > 0))
    common::stop_report(
        "\n%s:%d: floor %d: the shape value: %g must be greater than 0 (the mode shape "
        "is H(i) / H(N))",
        in.name().c_str(), p.line.back(), N, double(H.back()));
  damping_ = p.damping;
  capspec::check_damping_input(console_, damping_);
  curve_ = p.curve;
}

void Pushover::write_input_echo() {
  ack_->print("Floor number:%d\n", N);
  for (int i = 0; i < N; ++i) ack_->print(" %.3f  %.2f\n", m[i], H[i]);
  capspec::write_damping_echo(*ack_, damping_);
  ack_->write("--\n");  // the separator ends the same line
}

void Pushover::modal_factor() {
  modal_ = capspec::modal_factors(m, H);
  ack_->print("Total m:%.3f  m*phi:%.3f  m*phi^2:%.3f\n", modal_.Total_m, modal_.m_phi,
              modal_.m_phi2);
  for (int i = 0; i < N; ++i) ack_->print("phi(%d)=%.3f  ", i + 1, modal_.phi[i]);
  ack_->write("\n");
  ack_->print("alfa=%.3f  PF=%.3f\n", modal_.alfa, modal_.PF);
  std::fputs("\n > modal_factor()", console_.out());
}

void Pushover::SA_SD_curve() {
  for (capspec::CapacityPoint& p : curve_)
    capspec::SA_SD_point(p, modal_.alfa, modal_.Total_m, modal_.PF);
  std::fputs("\n >SA_SD_curve()", console_.out());
}

// Every point of the curve is evaluated: no failure events and no stop for strength degrading.
void Pushover::calculate_PGA() {
  capspec::write_check_heading(*ack_);
  // One walk serves the whole curve and is read after each point, so the points must be passed in
  // curve order.
  capspec::PgaWalk w(damping_.kappa, damping_.h0,
                     capspec::DemandSpectrum(damping_.spectra_index, damping_.pairs));
  capspec::Maxima max;
  for (std::size_t j = 0; j < curve_.size(); ++j) {
    const capspec::CapacityPoint& p = curve_[j];
    // The first point has no predecessor and is passed as its own, which keeps the index from
    // going below 0.
    w.point(int(j) + 1, p, curve_[j == 0 ? 0 : j - 1]);
    if (p.Q >= max.Q) max.Q = p.Q;
    if (p.SA >= max.SA) max.SA = p.SA;
    max.PGA = w.PGA_max;
    if (w.T() >= max.T) max.T = w.T();
    if (w.heq >= max.damping) max.damping = w.heq;
    formats::write_row_values(*rpd_, formats::result_row(p, w));
    rpd_->write("\n");
    capspec::write_check_line(*ack_, w);
  }
  formats::write_maxima(*rpd_, formats::result_maxima(max));  // the file ends without a line end
}

}  // namespace curvepga
