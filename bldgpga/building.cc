/*
 * Turns a building file and its story curves into a roof curve, walks that curve as a capacity
 * spectrum for the largest PGA reached, and writes the result file and check log. The inputs fill
 * floors_, the mode shape gives the shear shares Fi, these pick the control floor and build roof_,
 * and roof_ gets its spectral values before the walk. The steps hand data on through members, so
 * their order in run() matters. The summary's lists and the maxima grow without being cleared, so
 * one Building serves one run.
 */
#include "bldgpga/building.h"

#include "common/plausibility.h"
#include "common/stop.h"
#include "common/text.h"
#include "formats/building_file.h"
#include "formats/result_file.h"

namespace bldgpga {

// The limit itself counts as degraded: with a largest shear of 5000, a point at 4000 ends the walk
// and one at 4100 does not.
bool strength_degraded(float Q, float Q_max) { return Q <= 0.8 * double(Q_max); }

void Building::progress(const char* text) { std::fputs(text, console_.out()); }

Summary Building::run() {
  name_ = common::base_name(
      folder_, console_.ask_word("\nInput file name (without .***):", "the base name"), {".idx"});
  const std::string idx = common::file_name(name_, ".idx");
  summary_.rpd_file = common::file_name(name_, ".rpd");
  summary_.ack_file = common::file_name(name_, ".ack");
  // every input is read before an output file is opened: a stop in them leaves no file touched
  idx_ = folder_.open(idx);
  read_building_file();
  read_story_curves();
  // check_floor() takes the file name for its messages from idx_, so the reader is released only
  // after the reading steps.
  idx_.reset();
  rpd_ = folder_.create(summary_.rpd_file, common::OutputFile::result);
  ack_ = folder_.create(summary_.ack_file, common::OutputFile::log);

  formats::StopCode stop_code = formats::StopCode::natural_end;
  common::with_check_logs({&*ack_}, [&] {
    write_input_echo();
    find_mode_shape();
    roof_QD_curve();
    SA_SD_curve();
    formats::write_result_heading(*rpd_, int(roof_.size()));
    stop_code = calculate_PGA();
    write_result_end(stop_code);
  });
  ack_->flush();
  rpd_->commit();
  ack_->commit();
  progress("\ncalculate_PGA() finished");

  summary_.floors = N;
  summary_.control_floor = c + 1;
  summary_.points = int(roof_.size());
  summary_.Q_max = max_.Q;
  summary_.SA_max = max_.SA;
  summary_.PGA_max = max_.PGA;
  summary_.T_max = max_.T;
  summary_.damping_max = max_.damping;
  summary_.stop_code = static_cast<char>(stop_code);
  // Filled last because Qu and Fi exist only once find_mode_shape() has run; m is the mass after
  // any factor.
  for (const Floor& f : floors_) summary_.floor_table.push_back({f.file, f.m, f.H, f.Qu, f.Fi});
  summary_.damping = damping_;
  return summary_;
}

void Building::read_building_file() {
  formats::BuildingInput b = formats::read_building_file(*idx_);
  N = int(b.floors.size());
  floors_.resize(N);
  for (int i = 0; i < N; ++i) {
    floors_[i].file = b.floors[i].file;
    floors_[i].m = b.floors[i].m;
    floors_[i].H = b.floors[i].H;
    // Compares with the floor below, so the floors are filled and checked in ascending order.
    check_floor(i, b.floors[i].line);
  }
  // An empty function tests false and leaves the masses as read. The factors come after the
  // checks, which therefore judge the file's own numbers.
  if (masses_)
    for (int i = 0; i < N; ++i)
      floors_[i].m = static_cast<float>(double(floors_[i].m) * masses_(i + 1));
  damping_ = b.damping;
  capspec::check_damping_input(console_, damping_);
}

// A mass must be positive; the heights are the floors' levels above the base, so they rise from
// the first floor to the roof.
void Building::check_floor(int i, int line) const {
  const Floor& f = floors_[i];
  common::Plausibility p(console_,
                         common::format("%s:%d: floor %d", idx_->name().c_str(), line, i + 1));
  p.check(common::Quantity::floor_mass, "the floor mass", f.m);
  // Written as a negated comparison so that a NaN height is refused too.
  if (i == 0 && !(f.H > 0))
    p.error(
        common::format("the floor height: %g must be greater than 0 (heights are the floors' "
                       "levels above the base)",
                       double(f.H)));
  // Levels 3.5, 7, 10.5 pass; story heights 3.5, 3.5 are refused at floor 2. The last number
  // printed is i because the floor below, index i - 1, has the 1-based number i.
  if (i > 0 && !(f.H > floors_[i - 1].H))
    p.error(
        common::format("the floor height: %g does not rise above the %g of floor %d (heights "
                       "are the floors' levels above the base, not story heights)",
                       double(f.H), double(floors_[i - 1].H), i));
}

// A building named with its folder (office/office) from outside it: the story files it names are
// still taken relative to the current folder, which a failed open then says.
void Building::read_story_curves() {
  const size_t slash = name_.rfind('/');
  for (Floor& f : floors_) {
    if (handed_ != nullptr) {
      auto it = handed_->curves.find(f.file);
      if (it != handed_->curves.end())
        if (std::optional<std::vector<StoryPoint>> curve = it->second.curve()) {
          f.curve = std::move(*curve);
          fill_trailing_zero_shear(f.curve);
          continue;
        }
      // a curve that takes more than its plain lines, or a name that may spell a handed-over
      // file otherwise: the files themselves are written and read
      if (it != handed_->curves.end() || !folder_.exists(f.file)) handed_->write_files(folder_);
    }
    std::unique_ptr<common::TextReader> opened;
    try {
      opened = folder_.open(f.file);
    } catch (const common::Stop& e) {
      if (slash == std::string::npos || f.file.starts_with('/')) throw;
      throw common::Stop(e.what(), e.reason() + " (the story files " + name_ +
                                       ".idx names are taken relative to the current folder, not "
                                       "to " +
                                       name_.substr(0, slash + 1) + ")");
    }
    // Lines are kept for the first floor that names a file. A second floor with the same name
    // reads the file again for its own curve but adds no entry; with a hand-over nothing is kept.
    bool first = handed_ == nullptr;
    for (const Summary::StoryFileLines& s : summary_.story_files_read)
      first = first && s.file != f.file;
    if (first) {
      Summary::StoryFileLines& kept = summary_.story_files_read.emplace_back();
      kept.file = f.file;
      f.curve = formats::read_story_curve(*opened, &kept.lines, &kept.count);
    } else {
      f.curve = formats::read_story_curve(*opened);
    }
    // Works on the floor's curve alone, so the kept lines stay as read. Handed-over curves get the
    // same treatment above, which keeps both routes alike.
    fill_trailing_zero_shear(f.curve);
  }
}

void Building::write_input_echo() {
  ack_->print("Total floor number:%d\n", N);
  for (const Floor& f : floors_) ack_->print(" %s  %.3f  %.2f\n", f.file.c_str(), f.m, f.H);
  capspec::write_damping_echo(*ack_, damping_);
  ack_->write("\n");
}

// Mode shape linear in height, each story's share Fi of the base shear, alfa and PF.
void Building::find_mode_shape() {
  for (Floor& f : floors_) {
    f.Qu = 0;
    for (const StoryPoint& p : f.curve)
      if (p.Q >= f.Qu) f.Qu = p.Q;
  }
  std::vector<float> m(N), H(N);
  for (int i = 0; i < N; ++i) {
    m[i] = floors_[i].m;
    H[i] = floors_[i].H;
  }
  modal_ = capspec::modal_factors(m, H);
  m_H = 0;
  // The sum is formed in double but rounded to float at each addition, here and in the sums below;
  // a double accumulator could change the last printed digits.
  for (int i = 0; i < N; ++i) m_H = float(double(m_H) + double(m[i]) * H[i]);
  // story shears under lateral forces proportional to m(i)*H(i), then to m(i)*phi(i)
  for (int i = 0; i < N; ++i) {
    // A story carries the forces of its own floor and those above. Two floors of 100 t at 3 m and
    // 6 m give m_H = 900, so fi(1) = 900/900 = 1 and fi(2) = 600/900 = 0.667. fi goes to the log
    // only; Fi drives the roof curve.
    float sum_mH = 0, sum_mphi = 0;
    for (int k = i; k < N; ++k) {
      sum_mH = float(double(sum_mH) + double(m[k]) * H[k]);
      sum_mphi = float(double(sum_mphi) + double(m[k]) * modal_.phi[k]);
    }
    floors_[i].fi = float(double(sum_mH) / m_H);
    floors_[i].Fi = float(double(sum_mphi) / modal_.m_phi);
  }

  ack_->write("initial:  ");
  for (int i = 0; i < N; ++i) ack_->print("fi(%d)=%.3f  ", i + 1, floors_[i].fi);
  ack_->write("\n");
  ack_->print("Total m:%.3f  m*H:%.3f  m*phi:%.3f  m*phi^2:%.3f\n", modal_.Total_m, m_H,
              modal_.m_phi, modal_.m_phi2);
  for (int i = 0; i < N; ++i) ack_->print("phi(%d)=%.3f  ", i + 1, modal_.phi[i]);
  ack_->write("\n");
  for (int i = 0; i < N; ++i) ack_->print("Fi(%d)=%.3f  ", i + 1, floors_[i].Fi);
  ack_->write("\n");
  ack_->print("alfa=%.3f  PF=%.3f\n", modal_.alfa, modal_.PF);
  progress("\nfind_mode_shape() finished");
}

// The control floor reaches its capacity at the smallest base shear; the roof curve has one point
// per point of its story curve, the other floors' displacements read off their own curves.
void Building::roof_QD_curve() {
  // Scales each story's strength to base shear so that floors compare. Qu 3200 with Fi 1 gives
  // 3200, Qu 1500 with Fi 0.5 gives 3000, so the second floor controls. On a tie the lower floor
  // stays, as the test below is strict.
  for (Floor& f : floors_) f.QB = float(double(f.Qu) / f.Fi);
  c = 0;
  Minimum_Base_Qu = floors_[0].QB;
  for (int i = 1; i < N; ++i)
    if (floors_[i].QB < Minimum_Base_Qu) {
      Minimum_Base_Qu = floors_[i].QB;
      c = i;
    }
  ack_->print("Control Floor:%d  Minimum Base Qu:%.3f\n", c + 1, Minimum_Base_Qu);
  for (int i = 0; i < N; ++i) ack_->print("Qu(%d)=%.3f  ", i + 1, floors_[i].Qu);
  ack_->write("\n");
  for (int i = 0; i < N; ++i) ack_->print("QB(%d)=%.3f  ", i + 1, floors_[i].QB);
  ack_->write("\n");

  Floor& control = floors_[c];
  roof_.assign(control.curve.size(), RoofPoint{});
  for (std::size_t j = 0; j < roof_.size(); ++j) {
    RoofPoint& r = roof_[j];
    r.fail_mode.assign(N, '-');
    r.failed_member.assign(N, std::string());
    const StoryPoint& cp = control.curve[j];
    // Back from story to base shear, then out to the other floors by their own Fi: a control shear
    // of 750 with Fi 0.5 is a base shear of 1500, and a floor with Fi 0.2 is looked up at 300.
    r.p.Q = float(double(cp.Q) / control.Fi);
    // The control floor needs no search; setting its d here lets the sum below treat all floors
    // alike.
    control.search.d = cp.disp;
    r.fail_mode[c] = cp.fail_mode;
    r.failed_member[c] = cp.failed_member;
    for (int k = 0; k < N; ++k) {
      if (k == c) continue;
      Floor& f = floors_[k];
      const float Qk = float(double(r.p.Q) * f.Fi);
      // l is a 1-based point number, hence l - 1 for the mark and member. The floor's search state
      // lives on from one roof point to the next, so the points are taken in curve order.
      const int l = find_story_displacement(f.curve, f.search, descent_flag, Qk);
      r.fail_mode[k] = f.curve[l - 1].fail_mode;
      r.failed_member[k] = f.curve[l - 1].failed_member;
    }
    float disp = 0;
    for (const Floor& f : floors_) {
      disp = float(double(disp) + f.search.d);
      r.story_disp.push_back(f.search.d);
    }
    r.p.disp = disp;
  }
  progress("\nroof_QD_curve() finished");
}

void Building::SA_SD_curve() {
  // Needs the shear and displacement from roof_QD_curve() and works on the points in place.
  for (RoofPoint& r : roof_) capspec::SA_SD_point(r.p, modal_.alfa, modal_.Total_m, modal_.PF);
  progress("\nSA_SD_curve() finished");
}

namespace {

using common::trimmed;

}  // namespace

// Walks the capacity spectrum point by point; ends at the first shear failure ('S'), when the
// strength has fallen to 80% of its maximum, or after the last point.
formats::StopCode Building::calculate_PGA() {
  capspec::write_check_heading(*ack_);
  capspec::PgaWalk w(damping_.kappa, damping_.h0,
                     capspec::DemandSpectrum(damping_.spectra_index, damping_.pairs));
  for (std::size_t j = 0; j < roof_.size(); ++j) {
    const RoofPoint& r = roof_[j];
    // The first point has no predecessor and is passed as its own.
    w.point(int(j) + 1, r.p, roof_[j == 0 ? 0 : j - 1].p);
    // Compared before max_.PGA is raised; the strict test keeps the first point that reaches the
    // largest PGA, and j == 0 fills the entry even if no PGA exceeds 0.
    if (j == 0 || w.PGA_max > max_.PGA)
      summary_.at_PGA_max = {int(j) + 1, r.p.disp, r.p.Q, r.p.SD, r.p.SA, w.T(), w.heq, w.CD};
    max_.PGA = w.PGA_max;
    summary_.walk.push_back({r.p, w.T(), w.heq, w.CD, w.PGA, r.story_disp});
    formats::write_row_values(*rpd_, formats::result_row(r.p, w));
    // A point gets one plain row, then a further row per failing floor: two floors with marks
    // other than 's' make three rows.
    formats::write_plain_columns(*rpd_);
    for (int i = 0; i < N; ++i) {
      if (r.fail_mode[i] == '-') continue;
      formats::write_row_values(*rpd_, formats::result_row(r.p, w));
      formats::write_event_columns(*rpd_, r.fail_mode[i], r.failed_member[i]);
      summary_.events.push_back(
          {int(j) + 1, i + 1, r.fail_mode[i], trimmed(r.failed_member[i]), r.p.disp, max_.PGA});
      // The floor number tells whether an event was already taken, since a member text may itself
      // be empty.
      if (summary_.first_event_floor == 0) {
        summary_.first_event = trimmed(r.failed_member[i]);
        summary_.first_event_floor = i + 1;
        summary_.first_event_mode = r.fail_mode[i];
        summary_.first_event_disp = r.p.disp;
      }
      // Leaves at once: higher floors' events at this point are not listed, and the point adds no
      // check line and does not enter the maxima of SA, T, damping and Q. Its PGA and walk entry
      // are already recorded.
      if (r.fail_mode[i] == 's') return formats::StopCode::shear_failure;
    }
    capspec::write_check_line(*ack_, w);
    if (r.p.SA >= max_.SA) max_.SA = r.p.SA;
    if (w.T() >= max_.T) max_.T = w.T();
    if (w.heq >= max_.damping) max_.damping = w.heq;
    // A point that equals or raises the largest shear cannot be degraded, so the 80% test is made
    // only below it. The point that ends the walk here has its check line and has entered the
    // other maxima.
    if (r.p.Q >= max_.Q)
      max_.Q = r.p.Q;
    else if (strength_degraded(r.p.Q, max_.Q))
      return formats::StopCode::strength_degraded;
  }
  return formats::StopCode::natural_end;
}

void Building::write_result_end(formats::StopCode stop_code) {
  // Follows the walk, which completes the maxima and decides the stop code.
  formats::write_maxima(*rpd_, formats::result_maxima(max_));
  formats::write_closing(*rpd_, stop_code);
}

}  // namespace bldgpga
