// Yielding and ultimate stage, first half: the flexural strengths from the neutral-axis searches,
// the lever arm at yield, the strut-and-tie shear strength and the failure mode.
#include <cmath>

#include "common/stop.h"
#include "common/text.h"
#include "mechanics/engineering.h"
#include "wallqd/record.h"
#include "wallqd/ties.h"
#include "wallqd/wall.h"

namespace wallqd {
namespace {

using mechanics::kPi;

// One search: the reference bar, the balance of the axial forces from the plastic centroid, and
// the moment of the final state about it.
Flexure flexural_strength(const WallRecord& w, WallSection& s, float column_limit,
                          float panel_limit, bool yield) {
  Flexure f;
  f.missing = reference_bar(s, column_limit, panel_limit, yield, &f.ref);
  if (f.missing >= 0) return f;
  // kd_search returns the number of evaluations it used, and 0 when it gave up, so any other value
  // means the forces balance.
  f.balanced = kd_search(s, w.N, w.plastic_centroid, f.ref, kMaxSearchIterations, &f.ruptures) != 0;
  // The state is copied even without a balance, because the error message of the caller quotes its
  // kd. The moment is taken only from a balanced state, and at once, since it reads bar stresses
  // that the next search on this section overwrites.
  f.state = s.state;
  if (f.balanced) f.M = s.moment(w.plastic_centroid);
  return f;
}

}  // namespace

Flexure yield_moment(const WallRecord& w, WallSection& s) {
  return flexural_strength(w, s, w.eyc, w.eyw, true);
}

Flexure ultimate_moment(const WallRecord& w, WallSection& s) {
  return flexural_strength(w, s, w.esuc, w.esuw, false);
}

void lever_arm(WallRecord& w) {
  const SectionState& st = w.yield_state;
  // the total compression: the concrete and the compressed bars, by its magnitude
  const double Cs = std::fabs(st.Cs);
  // Cs is stored negative, so its magnitude is used to weight the two positions. Cc = 300 at 10
  // and Cs = -100 at 30 give xC = (3000 + 3000) / 400 = 15; tension at 300 then leaves jd = 285.
  w.xC = float((double(st.Cc) * st.xCc + Cs * st.xCs) / (st.Cc + Cs));
  w.jd = float(double(st.xT) - w.xC);
}

TiePanel tie_panel(const std::string& shape, const WallSection& s) {
  TiePanel tie;
  if (shape == "O--" || shape == "O-O") {
    tie.p = 1;
    tie.Ln = float(double(s.panel[1].h1) - s.panel[1].h0);
  } else if (shape == "-O-") {
    // Here the length runs from the start of the first segment to the end of the third, so the
    // segment between them is included.
    tie.Ln = float(double(s.panel[2].h1) - s.panel[0].h0);
  } else {
    tie.Ln = float(double(s.panel[0].h1) - s.panel[0].h0);
  }
  const WallPanel& panel = s.panel[tie.p];
  // The spacing comes from the bars as placed; a single bar has no neighbour to measure to, so the
  // input spacing stands in.
  tie.sv = panel.bar.size() >= 2 ? float(double(panel.bar[1].x) - panel.bar[0].x) : panel.Ssv;
  tie.Asv = panel.bar.empty() ? 0.0f : panel.bar[0].As;
  return tie;
}

float horizontal_tie_area(float Hn, const WallPanel& panel) {
  // Only whole sets of bars count: Hn = 290 at Ssh = 20 is 14.5 spacings, so 14 sets, and three
  // quarters of their area is taken.
  return float(std::trunc(double(Hn) / panel.Ssh) * panel.Ash * 0.75);
}

float vertical_tie_area(const TiePanel& tie) {
  return float(std::trunc(double(tie.Ln) / tie.sv) * tie.Asv * 0.75);
}

// Reads kdy, jd and Qfu from the record, so both flexural searches and lever_arm must have filled
// them first.
void shear_strength(WallRecord& w, const WallSection& s, char hcode) {
  // strut geometry: only a boundary column at the compression end widens the strut
  const TiePanel tie = tie_panel(w.shape, s);
  if (w.shape == "O--" || w.shape == "O-O") {
    w.hb = float(double(s.column[0].h1) - s.column[0].h0);
    w.bb = s.column[0].b;
  } else {
    w.hb = 0;
    w.bb = 0;
  }
  w.Ln = tie.Ln;
  const double f = hcode == 'R' ? 0.5 : 0.2;  // strut-depth factor
  // With hb = bb = 40, Lw = 380, tw = 15, Hn = 300 and a factor of 0.2, this is 0.2 x 40 x (11200
  // + 5700) / 300 / 15 = 30.0. Without an end column hb is 0 and so is ab. The cap below holds ab
  // to half of Hn.
  w.ab = float(f * w.hb * (7 * double(w.hb) * w.bb + double(w.Lw) * w.tw) / w.Hn / w.tw);
  if (w.ab > 0.5 * w.Hn) w.ab = float(0.5 * w.Hn);

  // The strut depth is the hypotenuse of kdy and ab: 120 and 50 give 130, and with ab = 0 it is
  // kdy alone.
  w.Astr = float(std::sqrt(double(w.kdy) * w.kdy + double(w.ab) * w.ab) * w.tw);
  // Divides by jd, which yielding_ultimate has already checked to be positive.
  w.thita = float(std::atan((double(w.Hn) - double(w.ab) / 3) / w.jd));
  w.psi = float(10.7 / std::sqrt(double(w.fcp)));
  // The cap governs up to an fcp of about 423: at 210 the formula gives 0.738 and 0.52 is used,
  // while at 490 it gives 0.483, which stays.
  if (w.psi > 0.52) w.psi = 0.52f;
  w.Ath = horizontal_tie_area(w.Hn, s.panel[tie.p]);
  w.Atv = vertical_tie_area(tie);
  w.Fyh = float(double(w.Ath) * w.wfy);
  w.Fyv = float(double(w.Atv) * w.wfy);

  // ties by the slope of the strut
  const double th = w.thita;
  const double P = double(w.psi) * w.fcp * w.Astr;  // strut capacity
  const Ties k = strut_ties(std::tan(th), th, P, w.Fyh, w.Fyv);
  w.rh = k.rh;
  w.rv = k.rv;
  w.K_h = k.K_h;
  w.K_v = k.K_v;
  w.F_h = k.F_h;
  w.F_v = k.F_v;
  w.Kh = k.Kh;
  w.Kv = k.Kv;

  // The horizontal component of the strut force, scaled by the tie factors: Kh = 1.2 and Kv = 1.1
  // multiply the capacity P by 1.3.
  w.Qsu = float(std::cos(th) * (double(w.Kh) + w.Kv - 1) * P);
  // A shear-only member carries Qfu = -999, which would never exceed a positive Qsu, so it has to
  // be tested by itself. Equal strengths count as a flexural failure.
  if (w.shear_only() || w.Qfu > w.Qsu) {
    w.Qu = w.Qsu;
    w.Failmode = 's';
  } else {
    w.Qu = w.Qfu;
    w.Failmode = 'f';
  }
}

// A search's findings on the console, and the stops of a search that found nothing.
Flexure WallRun::flexure(bool ultimate) {
  Flexure f = ultimate ? ultimate_moment(w_, sec_) : yield_moment(w_, sec_);
  const char* search = ultimate ? "ultimate_moment" : "yield_moment";
  // Checked first, because without a reference bar the search never ran and the rest of f holds no
  // result.
  if (f.missing >= 0)
    common::stop_report(
        "\nERROR! %s of %s: section[%d] has no bars to take the reference bar from.\n", search,
        context().c_str(), f.missing + 1);
  // Ruptures are printed before the balance check, so they still reach the console when the search
  // then stops the run.
  for (const Rupture& r : f.ruptures)
    std::fprintf(console_, "\nfs()  rebar failure!  member(%d) kd=%.3f es=%.3e", i_, double(r.kd),
                 double(r.es));
  if (!f.balanced)
    common::stop_report(
        "\nERROR! The neutral-axis search of %s found no balance of the axial forces "
        "in %d iterations (kd=%.3f).\n",
        context().c_str(), kMaxSearchIterations, double(f.state.kd));
  // An axis ahead of the compression end leaves the whole section in tension. This is only
  // reported, and the run goes on.
  if (f.state.kd < 0)
    std::fprintf(console_, "\nAll section is cracked. %s",
                 common::escaped_controls(w_.title).c_str());
  return f;
}

// The block is written as its steps end, so that a stop leaves it as far as the member got.
void WallRun::yielding_ultimate() {
  WallRecord& w = w_;
  wck_.write("--------------------\n");
  wck_.write("YIELDING & ULTIMATE:\n");

  // Both searches work on the same sec_, so the yield results are copied into the record before
  // the ultimate search replaces them.
  const Flexure y = flexure(false);
  w.yield_state = y.state;
  w.My = y.M;
  w.db_y = y.ref.db;
  w.My_by_concrete = y.by_concrete();
  w.kdy = y.state.kd;
  w.alpha_y = y.state.alpha;
  wck_.write(w.My_by_concrete ? "  My is controlled by concrete compressive failure.\n"
                              : "  My is controlled by steel tensile failure.\n");

  lever_arm(w);
  // Written as a negated test so that a NaN stops here as well as zero or a negative value.
  // Without tensile bar force xT stays 0 and jd becomes -xC.
  if (!(w.jd > 0)) common::stop("\n ERROR! jd<0");
  // The shear at which the moment My is reached; -999 marks a shear-only member.
  w.Qfy = w.shear_only() ? -999.0f : float(w.My / (double(w.ss) * w.Hn));
  const SectionState& ys = w.yield_state;
  wck_.print(" Qfy=%.2f  My=%.2f  kdy=%.2f  centroid of Concrete compression=%.2f\n ",
             double(w.Qfy), double(w.My), double(w.kdy), double(ys.xCc));
  wck_.print(" centroid of Steel compression=%.2f  of Total compression=%.2f\n ", double(ys.xCs),
             double(w.xC));
  wck_.print(" centroid of Steel Tension=%.2f   jd=%.2f\n", double(ys.xT), double(w.jd));

  const Flexure u = flexure(true);
  w.ultimate_state = u.state;
  w.Mu = u.M;
  w.db_u = u.ref.db;
  w.Mu_by_concrete = u.by_concrete();
  // Strain at the reference bar in the balanced state: a curvature of 0.0001 with dref = 330 and
  // kd = 80 gives 0.025.
  w.es_u = float(std::tan(double(u.state.alpha)) * (double(u.ref.dref) - u.state.kd));
  w.alpha_u = u.state.alpha;
  w.Qfu = w.shear_only() ? -999.0f : float(w.Mu / (double(w.ss) * w.Hn));
  wck_.print("  kdu=%.3f  Mu=%.2f\n", double(u.state.kd), double(w.Mu));
  wck_.write(w.Mu_by_concrete ? "  Mu is controlled by concrete compressive failure.\n"
                              : "  Mu is controlled by steel tensile failure.\n");

  // Comes after Qfu is set, since the failure mode is chosen by comparing it with Qsu.
  shear_strength(w, sec_, hcode_);
  wck_.print("  Ln=%.2f  ab=%.3f  hb=%.2f  bb=%.2f\n ", double(w.Ln), double(w.ab), double(w.hb),
             double(w.bb));
  wck_.print(" Astr=%.3f  thita=%.2fdeg.  psi=%.3f  Ath=%.3f  Atv=%.3f\n ", double(w.Astr),
             double(w.thita) * 180 / kPi, double(w.psi), double(w.Ath), double(w.Atv));
  wck_.print(" rh=%.2f  rv=%.2f  K_h=%.2f  K_v=%.2f  F_h=%.2f  F_v=%.2f\n", double(w.rh),
             double(w.rv), double(w.K_h), double(w.K_v), double(w.F_h), double(w.F_v));
  wck_.print(" Mu=%.2f  Qfu=%.2f  Qsu=%.2f  Qu=%.2f\n ", double(w.Mu), double(w.Qfu), double(w.Qsu),
             double(w.Qu));

  yield_and_ultimate_displacements();
}

}  // namespace wallqd
