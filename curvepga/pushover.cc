#include "curvepga/pushover.h"

#include "common/plausibility.h"
#include "common/stop.h"

namespace curvepga {

void Pushover::run() {
  const std::string name = common::base_name(
      console_.ask_word("\nInput file name (without .***):", "the base name"), {".idx"});
  // the building file is read whole before an output file is opened
  idx_ = std::make_unique<common::TextReader>(common::file_name(name, ".idx"));
  read_building_file();
  // a curve ending at zero strength ends at the strength before it
  if (curve_.back().Q == 0) curve_.back().Q = curve_[curve_.size() - 2].Q;
  idx_.reset();
  rpd_.emplace(common::file_name(name, ".rpd"), common::OutputFile::result);
  ack_.emplace(common::file_name(name, ".ack"));
  common::with_check_logs({&*ack_}, [&] {
    write_input_echo();
    modal_factor();
    SA_SD_curve();
    rpd_->print("%d:\n", int(curve_.size()));
    rpd_->write(
        " disp.(mm)  Base Shear(kN)    SD(mm)    SA(g)   T(sec)    C(g)   damping(%)   CD     "
        "PGA(g)\n");
    calculate_PGA();
  });
  rpd_->commit();
  ack_->commit();
  std::fputs("\ncalculate_PGA() finished", console_.out());
}

// NAME.idx: the floor count, "mass shape" per floor, the damping line (and spectrum table), the
// separator "--", "num:" and the num points of the curve.
void Pushover::read_building_file() {
  common::TextReader& in = *idx_;
  in.set_context("floor count");
  N = in.read_int("the number of floors");
  if (N < 1) in.fail("a number of floors of 1 or more", common::format("%d", N));
  in.skip_ws();
  // the tables grow as their lines are read: a count far beyond the file stops at its end
  for (int i = 0; i < N; ++i) {
    in.set_context(common::format("floor %d", i + 1));
    m.push_back(in.read_float("the floor mass"));
    H.push_back(in.read_float("the shape value"));
    common::Plausibility(console_,
                         common::format("%s:%d: floor %d", in.name().c_str(), in.line(), i + 1))
        .check(common::Quantity::floor_mass, "the floor mass", m.back());
    in.skip_ws();
  }
  // the mode shape is H(i) / H(N): the roof's value divides
  if (!(H.back() > 0))
    in.fail("a shape value of the roof greater than 0", common::format("%g", double(H.back())));
  damping_ = capspec::read_damping_input(in);
  capspec::check_damping_input(console_, damping_);
  in.set_context("curve");
  in.expect('-', "the separator \"--\"");
  in.expect('-', "the separator \"--\"");
  in.skip_ws();
  const int num = in.read_int("the number of curve points");
  in.expect(':', "':' after the number of curve points");
  std::fprintf(console_.out(), "num=%d\n", num);
  if (num < 2) in.fail("a curve of 2 points or more", common::format("%d", num));
  in.skip_ws();
  for (int j = 0; j < num; ++j) {
    in.set_context(common::format("curve point %d", j + 1));
    capspec::CapacityPoint p;
    p.disp = in.read_float("the roof displacement");
    p.Q = in.read_float("the base shear");
    in.skip_ws();
    curve_.push_back(p);
  }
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
  capspec::PgaWalk w(damping_.kappa, damping_.h0,
                     capspec::DemandSpectrum(damping_.spectra_index, damping_.pairs));
  capspec::Maxima max;
  for (std::size_t j = 0; j < curve_.size(); ++j) {
    const capspec::CapacityPoint& p = curve_[j];
    w.point(int(j) + 1, p, curve_[j == 0 ? 0 : j - 1]);
    if (p.Q >= max.Q) max.Q = p.Q;
    if (p.SA >= max.SA) max.SA = p.SA;
    max.PGA = w.PGA_max;
    if (w.T() >= max.T) max.T = w.T();
    if (w.heq >= max.damping) max.damping = w.heq;
    capspec::write_row_values(*rpd_, p, w);
    rpd_->write("\n");
    capspec::write_check_line(*ack_, w);
  }
  capspec::write_maxima(*rpd_, max);  // the file ends without a line end
}

}  // namespace curvepga
