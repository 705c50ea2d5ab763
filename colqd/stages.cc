// The stages of one column: factors, cracking, yielding and ultimate, failure, P-delta, and the
// curve.
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "colqd/column.h"
#include "colqd/formulas.h"
#include "common/number_format.h"
#include "common/stop.h"
#include "formats/column_curve.h"
#include "mechanics/engineering.h"
#include "mechanics/factors.h"

namespace colqd {

// Material constants, reinforcement sums, yield bar, hoop area, gross and transformed section.
void Column::factors() {
  ColumnRecord& r = rec;
  const mechanics::Variant column = mechanics::Variant::kColumn;
  const mechanics::ConcreteFactors concrete = mechanics::concrete_factors(r.fcp, column);
  r.Ec = concrete.Ec;
  r.fr = concrete.fr;
  double sqrt_fcp = std::sqrt(double(r.fcp));
  r.u = float(12 * sqrt_fcp);
  r.up = float(6 * sqrt_fcp);
  const mechanics::CoreConfinement core =
      mechanics::core_confinement(r.b, r.h, r.dp, r.nh, r.She, r.fyh, r.fcp, column);  // hoop core
  r.lo_h = core.rho;
  r.e50h = core.e50h;
  r.Kf = core.Kf;
  r.e50c = core.e50c;
  r.Zc = core.Zc;
  r.ecu = r.dp < 0.001 ? float(0.003 * r.Kf) : ecu_default;  // no cover: the whole face confined
  r.e50u = concrete.e50u;
  r.Z = concrete.Z;
  const mechanics::SteelLaw steel = mechanics::steel_law(r.fy, r.fu, column);
  r.ey = steel.ey;
  r.eyy = steel.esh;
  r.eu = steel.esu;
  r.totalAs = 0;
  for (int i = 0; i < nbars; ++i) r.totalAs = float(double(r.totalAs) + bars[i].As);
  r.lo = float(double(r.totalAs) / r.b / r.d);
  r.n = float(mechanics::kEs / double(r.Ec));
  r.bar_y = yield_bar();
  r.Aw = float(double(r.nh) * r.nh * mechanics::kBarArea * r.numh_h);

  bool T = T_section();
  r.Ag = float(double(r.b) * r.h);
  if (T) r.Ag = float(double(r.Ag) + double(r.wall_length) * r.wall_width);
  r.Ig = float(double(r.b) * r.h * r.h * r.h / 12);
  if (T)
    r.Ig = float(double(r.Ig) +
                 double(r.wall_length) * r.wall_width * r.wall_width * r.wall_width / 12);
  float S = float(double(r.b) * r.h * r.h * 0.5);
  if (T) S = float(double(S) + double(r.wall_length) * r.wall_width * r.h * 0.5);
  r.Agt = r.Ag;
  for (int i = 0; i < nbars; ++i) {
    r.Agt = float(double(r.Agt) + (double(r.n) - 1) * bars[i].As);
    S = float(double(S) + (double(r.n) - 1) * bars[i].As * bars[i].pos);
  }
  r.centroid = float(double(S) / r.Agt);
  double offset = double(r.centroid) - 0.5 * r.h;
  r.Igt = float(offset * offset * r.Ag + r.Ig);
  for (int i = 0; i < nbars; ++i) {
    double y = double(bars[i].pos) - r.centroid;
    r.Igt = float(double(r.Igt) + (double(r.n) - 1) * bars[i].As * y * y);
  }
  float moment = 0;
  for (int i = 0; i < nbars; ++i) moment = float(double(moment) + double(bars[i].As) * bars[i].pos);
  r.plastic_centroid = float(double(moment) / r.totalAs);
  r.Nm = double(r.N) * r.b * r.h / r.Ag;  // the column part's share of the axial load
  set_laws();

  logw("--------------------\n");
  logw("MATERIAL & SECTION FACTORS:\n");
  logf(" Ag=%.1f  Agt=%.1f  Ig=%.1f  Igt=%.1f  centroid=%.2f\n", r.Ag, r.Agt, r.Ig, r.Igt,
       r.centroid);
  logf(" Ec=%.2f  n=%.2f  fr=%.2f  plastic centroid=%.2f  Nm=%.2f\n", r.Ec, r.n, r.fr,
       r.plastic_centroid, r.Nm);
  logf(" u=%.3f  up=%.3f\n", r.u, r.up);
  logf(" totalAs=%.2f  lo=%.4f  lo_h=%.4f  Kf=%.2f\n", r.totalAs, r.lo, r.lo_h, r.Kf);
  logf(" ey=%.3e  eyy=%.3e  eu=%.3e  bar_y=%d\n", r.ey, r.eyy, r.eu, r.bar_y + 1);
}

// findkdy for a stage: the section at moment M, or a stop that says why no top strain up to ecu
// carries it. Where the strain walk stepped the strain to zero or below, the console gets the
// strain search's own message and the reason goes to the warnings.
SectionAtMoment Column::section_at(float M) { return reached(findkdy(M)); }

SectionAtMoment Column::reached(SectionAtMoment at) {
  if (at.out_of_reach.empty()) return at;
  if (at.walked_to_zero) {
    console_->warn(where() + ": " + at.out_of_reach);  // before the stop: never held back
    common::stop("\nfindkdy() ectry ERROR!!  member(%d)", member_);
  }
  common::stop_report("\nERROR!! %s: %s.", where().c_str(), at.out_of_reach.c_str());
}

void Column::logf(const char* fmt, ...) {
  // the suite's own formatting: printf's bytes without its machinery
  std::string text;
  std::va_list args;
  va_start(args, fmt);
  common::vformat_append(text, fmt, args);
  va_end(args);
  logw(text);
}

void Column::logw(const std::string& text) {
  if (capture_ != nullptr)
    capture_->log += text;
  else
    cck_->write(text);
}

void Column::say(const std::string& text) {
  if (capture_ != nullptr)
    capture_->console += text;
  else
    std::fwrite(text.data(), 1, text.size(), con_);
}

void Column::warn(const std::string& text) {
  if (capture_ != nullptr)
    capture_->warnings.push_back(text);
  else
    console_->warn(text);
}

void Column::replay(const Capture& c) {
  logw(c.log);
  say(c.console);
  for (const std::string& w : c.warnings) warn(w);
}

bool Column::biaxial() const {
  return (biaxial_ == 'Y' || biaxial_ == 'y' || listed()) && !one_axis_;
}

// The check-log line of a search that needed its bracketed fallback, if it did.
void Column::write_note(const std::string& note, const char* lead, const char* end) {
  if (!note.empty()) logf("%s%s%s", lead, note.c_str(), end);
}

// Cracking point: flexural or shear cracking, whichever comes first, and the elastic displacement.
void Column::cracking() {
  ColumnRecord& r = rec;
  crack_strengths();
  logw("--------------------\n");
  logw("CRACKING:\n");
  logf(" Mcr=%.2f  Qfc=%.2f  Qsc=%.2f  Qwc=%.2f  Qcr=%.2f\n ", r.Mcr, r.Qfc, r.Qsc, r.Qwc, r.Qcr);
  // with biaxial bending the cracked section is that of the member without it
  const bool own_section = !is('S') && !biaxial();
  // the yield shear is known before the cracking point is written: cracking is not above it
  SectionAtMoment at;
  if (own_section) at = findkdy(r.Mcr);
  strengths(!own_section && !is('S'));
  // (a yield shear that is not positive has no cracking point below it: the stop stays)
  if (r.Qy < r.Qcr && r.Qy > 0) {
    logf("Qcr=%.2f above Qy=%.2f: cracking taken at Qy\n ", r.Qcr, r.Qy);
    warn(common::format(
        "%s: the cracking shear Qcr=%.2f kgf lies above the yield shear Qy=%.2f kgf (the "
        "section would reach its strength before it cracks): cracking taken at Qy",
        where().c_str(), r.Qcr, r.Qy));
    r.Qcr = r.Qy;
    if (r.Qy < r.Qfc) r.Qfc = r.Qy;
    if (own_section) at = section_at(float(double(r.Qfc) * r.H * 0.5));
  } else if (own_section) {
    at = reached(std::move(at));
  }
  if (!is('S')) {
    if (own_section) {
      cracked_section(at);
      // the line before ends in a blank that begins the next line; the note keeps that layout
      write_note(at.note, " ", "\n ");
    } else {
      logw("biaxial bending: cracked section of the member without it\n ");
    }
    logf(" Icr=%.2f  kdQcr=%.3f  centroid_cr=%.3f\n ", r.Icr, r.kdQcr, r.centroid_cr);
  }
  crack_displacements();
  say("  > Cracking \n");
  logf(" Dfc=%.3f  Dsc=%.3f  Dsc0=%.3f  Dcr=%.3f\n", r.Dfc, r.Dsc, r.Dsc0, r.Dcr);
}

// Mcr, Qfc, Qsc (with the wall strip's Qwc) and Qcr.
void Column::crack_strengths() {
  ColumnRecord& r = rec;
  bool S_model = is('S');

  // flexural cracking: the tension face (or, with biaxial bending, the corner) reaching fr
  if (S_model) {
    r.Qfc = -999;
  } else {
    if (biaxial())
      r.Mcr = float((double(r.N) / r.Ag + r.fr) /
                    (6 / (double(r.b) * r.h * r.h) + 6 / (double(r.h) * r.b * r.b)));
    else
      r.Mcr = float(2 * double(r.Ig) * (double(r.N) / r.Ag + r.fr) / r.h);
    r.Qfc = float(2 * double(r.Mcr) / r.H);
  }

  // shear cracking, shear span a = H / 2
  double a = double(r.H) * 0.5;
  float beta_p = float(std::sqrt(100 * double(r.lo)) - 1);
  float beta_d = float(std::pow(100 / double(r.d), 0.25) - 1);
  float beta_n = float(0.748 * std::pow(1 + 0.02857142857142857 * r.N / r.Ag, 0.3333));  // 1/35
  r.Qsc = float(0.94 * std::pow(double(r.fcp), 0.3333) * (0.75 + 1.4 * r.d / a) *
                (1 + double(beta_p) + beta_d) * r.b * r.d * beta_n);
  if (T_section()) {
    double sqrt_fcp = std::sqrt(double(r.fcp));
    double Qwc = 0.53 * sqrt_fcp * (1 + 0.007142857142857143 * r.N / r.Ag) *  // 1/140
                 r.wall_length * r.wall_width;
    double Qwc_max = 0.93 * sqrt_fcp * r.wall_length * r.wall_width *
                     std::sqrt(1 + 0.02857142857142857 * r.N / r.Ag);
    if (Qwc_max < Qwc) Qwc = Qwc_max;
    r.Qwc = float(Qwc);
    r.Qsc = float(double(r.Qsc) + r.Qwc);
  }
  if (S_model)
    r.Qcr = r.Qsc;
  else
    r.Qcr = r.Qfc <= r.Qsc ? r.Qfc : r.Qsc;
}

// The cracked transformed section at the cracking moment: kdQcr, Icr and its centroid.
void Column::cracked_section(const SectionAtMoment& at) {
  ColumnRecord& r = rec;
  r.kdQcr = float(at.kd);
  double kd = r.kdQcr;
  r.Icr = float(double(r.b) * kd * kd * kd / 12);
  float A = float(double(r.b) * kd);
  float S = float(double(r.b) * kd * kd * 0.5);
  for (int i = 0; i < nbars; ++i) {
    double nAs = bars[i].pos <= r.kdQcr ? (double(r.n) - 1) * bars[i].As : double(r.n) * bars[i].As;
    A = float(double(A) + nAs);
    S = float(double(S) + nAs * bars[i].pos);
  }
  r.centroid_cr = float(double(S) / A);
  double offset = double(r.centroid_cr) - kd / 2;
  r.Icr = float(double(r.Icr) + offset * offset * r.b * kd);
  for (int i = 0; i < nbars; ++i) {
    double nAs = bars[i].pos <= r.kdQcr ? (double(r.n) - 1) * bars[i].As : double(r.n) * bars[i].As;
    double y = double(bars[i].pos) - r.centroid_cr;
    r.Icr = float(double(r.Icr) + nAs * y * y);
  }
}

// The elastic flexural and shear displacements at Qcr, and the shear displacement at Qsc.
void Column::crack_displacements() {
  ColumnRecord& r = rec;
  if (is('S')) {
    r.Dfc = 0;
  } else {
    r.Cfc = 0.7f;
    r.Dfc = float(double(r.Qcr) * r.H * r.H * r.H / 12 / r.Cfc / r.Ec / r.Igt);
  }
  if (is('F')) {
    r.Dsc = 0;
  } else {
    r.nu = 0.2f;
    r.G = float(0.5 * r.Ec / (1 + double(r.nu)));
    r.Csc = 0.4f;
    r.Dsc = float(1.2 * r.Qcr * r.H / r.Csc / r.G / r.Agt);
    r.Dsc0 = float(1.2 * r.Qsc * r.H / r.Csc / r.G / r.Agt);
  }
  r.Dcr = float(double(r.Dfc) + r.Dsc);
}

// What mu or my reports before its own lines: the console message for a neutral axis at or above
// the compression face (`cracked_text`, with the member's position), and the fallback note.
void Column::report(const FlexuralStrength& u, const char* cracked_text) {
  for (int i = 0; i < u.cracked; ++i) say(common::format(cracked_text, member_));
  write_note(u.note, "  ", "\n");
}

// Flexural and shear strengths, the ultimate and yield shears and the failure mode and position.
void Column::yielding_ultimate() {
  ColumnRecord& r = rec;
  logw("--------------------\n");
  logw("YIELDING & ULTIMATE:\n");
  if (!is('S')) {
    const FlexuralStrength& u = ultimate_;
    report(u, "\nmu()  All the section is cracked.  member(%d)");
    logf("  kdu=%.3f  Mu=%.2f\n", u.kd, r.Mu);
    logw(u.concrete ? "  Mu is controlled by concrete compressive failure.\n"
                    : "  Mu is controlled by steel tensile failure.\n");
    if (biaxial()) {
      logf(" Biaxial bending reducting factor:%.2f   Qfu before=%.2f\n", r.biaxial_factor,
           r.Qfu_before);
      logf(
          " biaxial bending: displacements of the member without it (Qy=%.2f  Qu=%.2f  Dy=%.3f  "
          "Du=%.3f)\n",
          one_axis_Qy_, one_axis_Qu_, r.Dy, r.Du);
    }
  }
  // the title appended whole: a NUL byte in it does not cut the message short
  if (r.Qy < r.Qcr) throw common::Stop("\nERROR!! Qy<Qcr!! " + r.title);
}

// Qfu (from mu, reduced for biaxial bending when asked), the shear strengths, Qu, Qy and the
// failure mode, computed before anything of them is written.
void Column::strengths(bool mu_known) {
  ColumnRecord& r = rec;
  if (is('S')) {
    r.Qfu = -999;
  } else {
    if (!mu_known) ultimate_ = mu();
    flexural_strength(ultimate_);
  }
  shear_strengths();
}

// Mu and Qfu, reduced for biaxial bending when asked.
void Column::flexural_strength(const FlexuralStrength& u) {
  ColumnRecord& r = rec;
  r.Mu = u.M;
  r.Qfu = float(2 * double(r.Mu) / r.H);
  if (biaxial()) {
    r.P0 = float(0.85 * r.fcp * r.Ag);
    for (int i = 0; i < nbars; ++i)
      r.P0 = float(double(r.P0) + (double(r.fy) - r.fcp) * bars[i].As);
    r.biaxial_factor = float(std::pow(0.5 * (1 - double(r.N) / r.P0), 0.6666666666666666));
    r.Qfu_before = r.Qfu;
    r.Qfu = float(double(r.biaxial_factor) * r.Qfu);
  }
}

// Qsu at the ends and Qsu_m at mid-height, Qu and Qy, the failure mode and position.
void Column::shear_strengths() {
  ColumnRecord& r = rec;
  if (is('F')) {
    r.Qsu = -999;
  } else {
    r.Qs = hoop_shear(r.Aw, r.fyh, r.d, r.She);
    r.Qsu = float(double(r.Qsc) + r.Qs);
  }
  EndMode end = end_mode(r.SMindex, r.Qfu, r.Qsu);
  r.Qu = end.Qu;
  r.failmode = end.failmode;
  r.failpos = 'E';
  if (!is('F')) {
    r.Qs_m = hoop_shear(r.Aw, r.fyh, r.d, r.Shm);
    r.Qsu_m = float(double(r.Qsc) + r.Qs_m);
    if (r.Qu > r.Qsu_m) {  // mid-height fails in shear first; the strength itself stays
      r.failmode = 's';
      r.failpos = 'M';
    }
  }
  r.Qy = float(0.85 * r.Qu);
}

// Effective flexural stiffness ratio at shear Q, between the uncracked and the cracked section.
float Column::Ce(float Q) const {
  double c = double(rec.Qfc) / Q;
  double c3 = c * c * c;
  return float((c3 * rec.Igt + (1 - c3) * rec.Icr) / rec.Igt);
}

// Shear displacement on the line through the shear-cracking point and the shear-strength point.
float Column::shear_displacement(float Q) const {
  const ColumnRecord& r = rec;
  if (is('F')) return 0;
  if (Q <= r.Qsc) return float(double(Q) * r.Dsc0 / r.Qsc);
  return float((double(Q) - r.Qsc) * (double(r.Dsu0) - r.Dsc0) / (double(r.Qsu) - r.Qsc) + r.Dsc0);
}

// Displacements at Qy and Qu: flexure, shear and slip of the bars out of the joints. The section at
// MQu is found once and serves both the flexural and the slip displacement at ultimate.
void Column::deformations() { deformations(nullptr); }

void Column::deformations(DeformationText* keep) {
  ColumnRecord& r = rec;
  Capture* outer = capture_;
  if (keep != nullptr) capture_ = &keep->head;
  bool S_model = is('S');
  r.slip_y = r.slip_u = ColumnRecord::SlipPoint{};
  r.strain_slip_y = r.strain_slip_u = ColumnRecord::StrainSlip{};

  SectionAtMoment at_y;
  FlexuralStrength y;
  if (!S_model) {
    r.MQy = float(double(r.Qy) * r.H * 0.5);
    at_y = section_at(r.MQy);
    write_note(at_y.note, "  ", "\n");
    y = my();
    report(y, "\nmy() All the section is cracked!! member(%d)");
    logf("  kdy=%.3f  My=%.2f\n", y.kd, y.M);
  }
  yield_displacement(S_model ? nullptr : &at_y, S_model ? nullptr : &y);
  logf("  Dsu0 by Elwood=%.3f\n", r.Dsu0);
  logf("  kdQy=%.3f  MQy=%.2f  ecQy=%.3e\n", r.kdQy, r.MQy, r.ecQy);
  logf("  for Day: m=%.3f  ep=%.3e  da=%.3f\n", r.slip_y.m, r.slip_y.ep, r.slip_y.da);
  report_strain_slip(r.strain_slip_y, "yield", r.kdQy);
  if (keep != nullptr)
    capture_ = &keep->rest;  // the strength lines are the member's own
  else
    strength_lines();
  logf(" Cfy=%.3f  Csy=%.3f\n", r.Cfy, r.Csc);
  logf(" Dfy=%.3f  Dsy=%.3f  Day=%.3f  Dy=%.3f\n", r.Dfy, r.Dsy, r.Day, r.Dy);

  SectionAtMoment at_u;
  if (!S_model) {
    r.MQu = float(double(r.Qu) * r.H * 0.5);
    at_u = section_at(r.MQu);
  }
  ultimate_displacement(S_model ? nullptr : &at_u);
  // the flexural and the slip displacement each report the section at MQu
  if (!S_model) write_note(at_u.note, "  ", "\n");
  if (!S_model && r.N >= 0) write_note(at_u.note, "  ", "\n");
  logf("  kdQu=%.3f  MQu=%.2f  ecQu=%.3e\n", r.kdQu, r.MQu, r.ecQu);
  logf("  for Dau: m=%.3f  ep=%.3e  da=%.3f\n", r.slip_u.m, r.slip_u.ep, r.slip_u.da);
  report_strain_slip(r.strain_slip_u, "ultimate", r.kdQu);
  say("  > Yielding & Ultimate \n");
  logf(" Cfu=%.3f  Csu=%.3f  phiy=%.3E  phiu=%.3E  Dph=%.3f\n", r.Cfu, r.Csc, r.phiy, r.phiu,
       r.Dph);
  logf(" Dfu=%.3f  Dsu=%.3f  Dau=%.3f  Du=%.3f\n", r.Dfu, r.Dsu, r.Dau, r.Du);
  bound_Dy();
  capture_ = outer;
}

// The three strength lines of the yielding-and-ultimate block.
void Column::strength_lines() {
  const ColumnRecord& r = rec;
  logf(" Qfu=%.2f  Qsu=%.2f  Qs=%.2f\n", r.Qfu, r.Qsu, r.Qs);
  logf(" Qsu_m=%.2f  Qs_m=%.2f\n", r.Qsu_m, r.Qs_m);
  logf(" Qu=%.2f  Qy=%.2f    failmode=%c  failpos=%c\n", r.Qu, r.Qy, r.failmode, r.failpos);
}

// Biaxial bending lowers the strength of a column but not its stiffness or its deformation
// capacity: the displacements at the reduced moments would make it stiffer than without it. So the
// member is first computed without biaxial bending, writing nothing (a stop there is the member's
// stop); then its cracking and strengths are computed with the reduction, on the cracked section
// of that member, and its yield and ultimate displacements are those of that member, with the
// check-log lines that member wrote for them.
void Column::biaxial_member() {
  ColumnRecord& r = rec;
  Capture ahead;
  DeformationText kept;
  one_axis_ = true;
  capture_ = &ahead;
  cracking();
  yielding_ultimate();
  deformations(&kept);
  capture_ = nullptr;
  one_axis_ = false;
  one_axis_Qy_ = r.Qy;
  one_axis_Qu_ = r.Qu;
  cracking();
  yielding_ultimate();
  warn(common::format(
      "%s: biaxial bending: the strength reduced by the factor %.2f (Qu %.2f kgf, %.2f without "
      "it); the cracked section and the yield and ultimate displacements are those of the "
      "column without it",
      where().c_str(), r.biaxial_factor, r.Qu, one_axis_Qu_));
  replay(kept.head);
  strength_lines();
  replay(kept.rest);
}

// Dy: flexure with the effective stiffness at Qy, shear on the line to the shear strength, and the
// slip of the yield bar at MQy (at_y, y: the section at MQy and the yield moment; none for the
// shear model).
void Column::yield_displacement(const SectionAtMoment* at_y, const FlexuralStrength* y) {
  ColumnRecord& r = rec;
  if (at_y == nullptr) {
    r.Dfy = 0;
  } else {
    r.Cfy = Ce(r.Qy);
    if (r.Cfy > r.Cfc) r.Cfy = r.Cfc;
    r.Dfy = float(double(r.Qy) * r.H * r.H * r.H / 12 / r.Cfy / r.Ec / r.Igt);
  }
  r.Dsu0 = drift_capacity(r.H, r.lo_h, r.Qsu, r.Ag, r.fcp, r.N);
  r.Dsy = shear_displacement(r.Qy);
  if (at_y == nullptr) {
    r.Day = 0;
  } else {
    r.phiy = float(at_y->theta);
    r.kdQy = float(at_y->kd);
    r.ecQy = float(at_y->ectry);
    r.My = y->M;
    r.concrete_yield = y->concrete;
    r.strain_slip_y = bar_slip(r.MQy, r.kdQy, at_y->ectry, 2.54, r.slip_y);
    r.Day = r.strain_slip_y.zero ? 0 : float(2.5 * r.slip_y.da / (double(r.d) - r.kdQy) * r.H);
  }
  if (r.Bondslip != 'Y') r.Day = 0;
  r.Dy = float(double(r.Dfy) + r.Dsy + r.Day);
}

// Du: flexure with the effective stiffness at Qu and the plastic hinges, shear on the line to the
// shear strength, and the slip of the yield bar at MQu (at_u: the section at MQu; none for the
// shear model).
void Column::ultimate_displacement(const SectionAtMoment* at_u) {
  ColumnRecord& r = rec;
  if (at_u == nullptr) {
    r.Dfu = 0;
  } else {
    r.phiu = float(at_u->theta);
    r.Cfu = Ce(r.Qu);
    if (r.Cfu > r.Cfy) r.Cfu = r.Cfy;
    // plastic hinges of length h/2 at both ends, rotation carried to the inflection point
    r.Dph = float((double(r.phiu) - r.phiy) * 2 * (double(r.h) * 0.5) *
                  (double(r.H) * 0.5 - double(r.h) * 0.25));
    r.Dfu = float(double(r.Qu) * r.H * r.H * r.H / 12 / r.Cfu / r.Ec / r.Igt + r.Dph);
  }
  r.Dsu = shear_displacement(r.Qu);
  if (at_u == nullptr || r.N < 0) {
    r.Dau = 0;
    r.slip_u = r.slip_y;  // the "for Dau" line repeats the values at yield
  } else {
    r.kdQu = float(at_u->kd);
    r.ecQu = float(at_u->ectry);
    r.strain_slip_u = bar_slip(r.MQu, r.kdQu, at_u->ectry, 1, r.slip_u);
    r.Dau = r.strain_slip_u.zero ? 0 : float(4.5 * r.slip_u.da / (double(r.d) - r.kdQu) * r.H);
    if (r.Dau <= r.Day) r.Dau = r.Day;
  }
  if (r.Bondslip != 'Y') r.Dau = 0;
  r.Du = float(double(r.Dfu) + r.Dsu + r.Dau);
}

// Slip of the yield bar out of the joints at the moment M, with the section found there (neutral
// axis kdq, top strain ecq), times `factor`, into p. The moment ratio M / My stands for the bar's
// strain only where the bars yield before the compression face crushes and the bar lies in tension:
// where the yield moment is the moment at ecu (a compression-controlled section) or the neutral
// axis lies at or below d, the ratio follows the bar's own strain es instead (not above es / ey
// while the bar has not yielded), and a bar that is not in tension does not slip at all. Returns
// whether that rule acted and what it gave.
ColumnRecord::StrainSlip Column::bar_slip(float M, float kdq, double ecq, double factor,
                                          ColumnRecord::SlipPoint& p) const {
  const ColumnRecord& r = rec;
  float dbar = bars[r.bar_y].pos;
  BondSlip bar = bond_slip(bars[r.bar_y].As);
  ColumnRecord::StrainSlip strain;
  strain.acts = r.concrete_yield || kdq >= r.d;
  double es = (double(dbar) - kdq) * ecq / kdq;
  p.m = float(double(M) / r.My);
  if (strain.acts) {
    strain.es = es;
    if (kdq >= r.d || es <= 0) {
      strain.zero = true;
      p = ColumnRecord::SlipPoint{};
      return strain;
    }
    if (es < r.ey && es / r.ey < p.m) p.m = float(es / r.ey);
  }
  p.ep = float(es - r.ey);
  if (p.ep <= 0) p.ep = 0;
  p.da = float(double(slip(bar, p.m, p.ep)) * factor);
  return strain;
}

// The check-log line and the warning of a slip taken from the bar's strain (at "yield" or
// "ultimate", the neutral axis at kdq).
void Column::report_strain_slip(const ColumnRecord::StrainSlip& s, const char* point, float kdq) {
  if (!s.acts) return;
  logf("  slip from the yield bar's strain: es=%.3e\n", s.es);
  const ColumnRecord& r = rec;
  std::string why =
      kdq >= r.d
          ? common::format("the neutral axis (kd=%.3f cm) lies at or below d=%.3f cm", kdq, r.d)
          : std::string("the yield moment is reached with the compression face at ecu");
  warn(common::format(
      "%s: bar slip at %s taken from the yield bar's strain es=%.3e, not from the moment ratio: "
      "%s%s",
      where().c_str(), point, s.es, why.c_str(),
      s.zero ? "; the bar is not in tension: no slip" : ""));
}

// The yield point lies between the cracking and the ultimate points of the curve. The three
// displacements come from separate formulas (the bar-slip term grows without bound as the neutral
// axis at Qy nears d and turns negative beyond it, and a tension column has no slip at ultimate),
// so the yield displacement is held between its neighbours: first raised to Dcr, then lowered to
// Du.
void Column::bound_Dy() {
  ColumnRecord& r = rec;
  float Dy = r.Dy;
  bool below = r.Dy < r.Dcr;
  if (below) r.Dy = r.Dcr;
  bool beyond = r.Dy > r.Du;
  if (beyond) r.Dy = r.Du;
  if (!below && !beyond) return;
  logf(" Dy=%.3f out of order: bounded to %.3f (Dcr=%.3f  Du=%.3f)\n", Dy, r.Dy, r.Dcr, r.Du);
  std::string why;
  if (below && beyond)
    why = common::format(
        "lies below the cracking displacement %.3f cm, which lies beyond the ultimate "
        "displacement %.3f cm",
        r.Dcr, r.Du);
  else if (below)
    why = common::format("lies below the cracking displacement %.3f cm", r.Dcr);
  else
    why = common::format("lies beyond the ultimate displacement %.3f cm", r.Du);
  warn(common::format("%s: yield displacement %.3f cm %s; bounded to %.3f cm", where().c_str(), Dy,
                      why.c_str(), r.Dy));
}

// Failure point: a falling branch cut at a drift limit (flexure), or the loss of axial capacity
// (shear).
void Column::failure() {
  ColumnRecord& r = rec;
  logw("--------------------\n");
  logw("FAILURE:\n");
  r.Qf = float((double(r.Qcr) + r.Qy) * 0.5);  // first estimate of the failure shear
  double H3 = double(r.H) * r.H * r.H;
  if (r.failmode == 'f' || r.failmode == 'm') {
    bool f = r.failmode == 'f';
    r.Cff = f ? -0.0026f : -0.03f;
    r.Dff = float((double(r.Qf) - r.Qu) * H3 / 12 / r.Cff / r.Ec / r.Igt);
    if (is('F')) {
      r.Dsf = 0;
    } else {
      r.nu = 0.5f;
      r.G = float(0.5 * r.Ec / (1 + double(r.nu)));
      r.Csf = f ? -0.0004f : -0.0035714285913854837f;  // -1/280
      r.Dsf = float(1.2 * (double(r.Qf) - r.Qu) * r.H / r.Csf / r.G / r.Agt);
    }
    r.Df = float(double(r.Du) + r.Dff + r.Dsf);
    logf(" Qfo=%.2f  Cff=%.4f  Csf=%.4f\n", r.Qf, r.Cff, r.Csf);
    logf(" Dff=%.3f  Dsf=%.3f  Df=%.3f\n", r.Dff, r.Dsf, r.Df);
  } else {
    float s = r.failpos == 'E' ? r.She : r.Shm;
    r.Df = axial_failure_drift(r.H, r.N, s, r.Aw, r.fyh, r.d, r.dp);
    r.Qf = 0;
  }
  if (r.failmode == 'm' || r.failmode == 'f') {
    double limit = (r.failmode == 'm' ? 0.02 : 0.03) * r.H;
    double Du15 = 1.5 * r.Du;
    r.Dcut = float(Du15 >= limit ? Du15 : limit);
  } else {
    r.Dcut = r.Df;
  }
  logf(" Dcut=%.3f  ", r.Dcut);
  if (r.Df > r.Dcut) {  // the falling line cut at Dcut
    r.Qf = float((double(r.Qf) - r.Qu) * (double(r.Dcut) - r.Du) / (double(r.Df) - r.Du) + r.Qu);
    r.Df = r.Dcut;
  }
  if (r.Df <= r.Du) {
    r.Df = r.Du;
    r.Qf = r.Qu;
  }
  say("  > Failing \n");
  logf(" Df=%.3f  Qf=%.2f\n", r.Df, r.Qf);
}

// Second-order loss of lateral resistance under a compression N: N D / H at each point.
void Column::p_delta() {
  ColumnRecord& r = rec;
  logw("--------------------\n");
  logw("AFTER P_DELTA:\n");
  float* Q[4] = {&r.Qcr, &r.Qy, &r.Qu, &r.Qf};
  const float D[4] = {r.Dcr, r.Dy, r.Du, r.Df};
  if (r.N >= 0) {
    int reduced = r.failmode == 's' ? 3 : 4;  // a shear failure point keeps its shear
    r.ratio[3] = 1;
    for (int i = 0; i < reduced; ++i) {
      r.ratio[i] = float(1 - double(r.N) * D[i] / r.H / *Q[i]);
      *Q[i] = float(double(r.ratio[i]) * *Q[i]);
    }
  } else {
    for (float& ratio : r.ratio) ratio = -999;
  }
  logf("   Qcr=%.2f  Qy=%.2f  Qu=%.2f  Qf=%.2f\n", r.Qcr, r.Qy, r.Qu, r.Qf);
  logw(" Reduction ratio:\n");
  for (float ratio : r.ratio) logf("  %.3f", ratio);
  logw("\n");
  if (r.N < 0) return;
  if (r.Qy <= 0 || r.Qu <= 0) {
    warn(common::format(
        "%s: the column cannot carry its axial load N=%.2f kgf at its %s displacement %.3f cm: "
        "its shear after the P-delta loss is %.2f kgf there; the curve stands as computed",
        where().c_str(), r.N, r.Qy <= 0 ? "yield" : "ultimate", r.Qy <= 0 ? r.Dy : r.Du,
        r.Qy <= 0 ? r.Qy : r.Qu));
    return;
  }
  if (r.Qf < 0) {  // the falling branch ends where it crosses zero shear
    float Df = r.Df;
    r.Df = float(double(r.Du) + (double(r.Df) - r.Du) * r.Qu / (double(r.Qu) - r.Qf));
    r.Qf = 0;
    logf(" failure point moved to zero shear: Df=%.3f (was %.3f)\n", r.Df, Df);
    warn(common::format(
        "%s: the failure point's shear after the P-delta loss is negative; the failure point "
        "moved to zero shear at %.3f cm (was %.3f cm)",
        where().c_str(), r.Df, Df));
  }
}

// The member's lines of the member curve file, in mm and kN. Every value is checked before
// anything of the member is written.
void Column::write_curve() {
  const ColumnRecord& r = rec;
  const char* names[4] = {"cracking", "yielding", "ultimate", "failure"};
  const float D[4] = {r.Dcr, r.Dy, r.Du, r.Df};
  const float Q[4] = {r.Qcr, r.Qy, r.Qu, r.Qf};
  for (int i = 0; i < 4; ++i) {
    if (!std::isfinite(D[i]))
      common::stop_report("\nERROR! the %s displacement of member %d is not a finite number.",
                          names[i], member_);
    if (!std::isfinite(Q[i]))
      common::stop_report("\nERROR! the %s shear of member %d is not a finite number.", names[i],
                          member_);
  }
  const std::string member = common::format("member %d", member_);
  const std::string what[4] = {member, member, member, member};
  formats::write_column_member(*cin_, r.num, r.SMindex, r.Section_type, r.title, D, Q, what,
                               r.failmode, r.failpos);
}

}  // namespace colqd
