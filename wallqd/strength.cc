// Yielding and ultimate stage, first half: the flexural strengths from the neutral-axis searches,
// the lever arm at yield, the strut-and-tie shear strength and the failure mode.
#include <cmath>

#include "common/stop.h"
#include "wallqd/search.h"
#include "wallqd/ties.h"
#include "wallqd/wall.h"

namespace wallqd {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxSearchIterations = 10000;

}  // namespace

Reference WallRun::reference(bool ultimate) {
  Reference ref;
  int missing = ultimate ? reference_bar(sec_, w_.esuc, w_.esuw, false, &ref)
                         : reference_bar(sec_, w_.eyc, w_.eyw, true, &ref);
  if (missing >= 0)
    common::stop("\nERROR! %s of %s: section[%d] has no bars to take the reference bar from.\n",
                 ultimate ? "ultimate_moment" : "yield_moment", context().c_str(), missing + 1);
  return ref;
}

void WallRun::search(const Reference& ref) {
  if (kd_search(sec_, w_.N, w_.plastic_centroid, ref, kMaxSearchIterations) == 0)
    common::stop(
        "\nERROR! The neutral-axis search of %s found no balance of the axial forces "
        "in %d iterations (kd=%.3f).\n",
        context().c_str(), kMaxSearchIterations, double(sec_.state.kd));
  if (sec_.state.kd < 0) std::fprintf(console_, "\nAll section is cracked. %s", w_.title.c_str());
}

void WallRun::yield_moment() {
  Reference ref = reference(false);
  w_.db_y = ref.db;
  search(ref);
  w_.My = sec_.moment(w_.plastic_centroid);
  if (sec_.state.kd >= ref.kd_b)
    wck_.write("  My is controlled by concrete compressive failure.\n");
  else
    wck_.write("  My is controlled by steel tensile failure.\n");
}

void WallRun::ultimate_moment() {
  Reference ref = reference(true);
  w_.db_u = ref.db;
  search(ref);
  const SectionState& st = sec_.state;
  w_.es_u = float(std::tan(double(st.alpha)) * (double(ref.dref) - st.kd));
  w_.Mu = sec_.moment(w_.plastic_centroid);
  wck_.print("  kdu=%.3f  Mu=%.2f\n", double(st.kd), double(w_.Mu));
  if (st.kd >= ref.kd_b)
    wck_.write("  Mu is controlled by concrete compressive failure.\n");
  else
    wck_.write("  Mu is controlled by steel tensile failure.\n");
}

void WallRun::yielding_ultimate() {
  wck_.write("--------------------\n");
  wck_.write("YIELDING & ULTIMATE:\n");
  WallRecord& w = w_;
  const SectionState& st = sec_.state;

  yield_moment();
  w.kdy = st.kd;
  w.alpha_y = st.alpha;
  // lever arm between the steel tension and the total compression at yield
  const double Cs = std::fabs(st.Cs);
  w.xC = float((double(st.Cc) * st.xCc + Cs * st.xCs) / (st.Cc + Cs));
  w.jd = float(double(st.xT) - w.xC);
  if (!(w.jd > 0)) common::stop("\n ERROR! jd<0");
  w.Qfy = w.shear_only() ? -999.0f : float(w.My / (double(w.ss) * w.Hn));
  wck_.print(" Qfy=%.2f  My=%.2f  kdy=%.2f  centroid of Concrete compression=%.2f\n ",
             double(w.Qfy), double(w.My), double(w.kdy), double(st.xCc));
  wck_.print(" centroid of Steel compression=%.2f  of Total compression=%.2f\n ", double(st.xCs),
             double(w.xC));
  wck_.print(" centroid of Steel Tension=%.2f   jd=%.2f\n", double(st.xT), double(w.jd));

  ultimate_moment();
  w.alpha_u = st.alpha;
  w.Qfu = w.shear_only() ? -999.0f : float(w.Mu / (double(w.ss) * w.Hn));

  shear_strength();
  deformations();
}

void WallRun::shear_strength() {
  WallRecord& w = w_;
  const WallSection& s = sec_;
  // strut geometry: only a boundary column at the compression end widens the strut
  int pw = 0;  // panel whose horizontal and vertical bars form the ties
  if (w.shape == "O--" || w.shape == "O-O") {
    w.hb = float(double(s.column[0].h1) - s.column[0].h0);
    w.bb = s.column[0].b;
    w.Ln = float(double(s.panel[1].h1) - s.panel[1].h0);
    pw = 1;
  } else if (w.shape == "-O-") {
    w.hb = 0;
    w.bb = 0;
    w.Ln = float(double(s.panel[2].h1) - s.panel[0].h0);
  } else {
    w.hb = 0;
    w.bb = 0;
    w.Ln = float(double(s.panel[0].h1) - s.panel[0].h0);
  }
  const WallPanel& tie = s.panel[pw];
  // spacing of the vertical bars: first to second bar, or the given spacing for a single bar
  const float sv = tie.bar.size() >= 2 ? float(double(tie.bar[1].x) - tie.bar[0].x) : tie.Ssv;
  const float Asv = tie.bar.empty() ? 0.0f : tie.bar[0].As;

  const double f = hcode_ == 'R' ? 0.5 : 0.2;
  w.ab = float(f * w.hb * (7 * double(w.hb) * w.bb + double(w.Lw) * w.tw) / w.Hn / w.tw);
  if (w.ab > 0.5 * w.Hn) w.ab = float(0.5 * w.Hn);
  wck_.print("  Ln=%.2f  ab=%.3f  hb=%.2f  bb=%.2f\n ", double(w.Ln), double(w.ab), double(w.hb),
             double(w.bb));

  w.Astr = float(std::sqrt(double(w.kdy) * w.kdy + double(w.ab) * w.ab) * w.tw);
  w.thita = float(std::atan((double(w.Hn) - double(w.ab) / 3) / w.jd));
  w.psi = float(10.7 / std::sqrt(double(w.fcp)));
  if (w.psi > 0.52) w.psi = 0.52f;
  w.Ath = float(std::trunc(double(w.Hn) / tie.Ssh) * tie.Ash * 0.75);
  w.Atv = float(std::trunc(double(w.Ln) / sv) * Asv * 0.75);
  w.Fyh = float(double(w.Ath) * w.wfy);
  w.Fyv = float(double(w.Atv) * w.wfy);
  wck_.print(" Astr=%.3f  thita=%.2fdeg.  psi=%.3f  Ath=%.3f  Atv=%.3f\n ", double(w.Astr),
             double(w.thita) * 180 / kPi, double(w.psi), double(w.Ath), double(w.Atv));

  // ties by the slope of the strut
  const double th = w.thita;
  const double t = std::tan(th);
  const double P = double(w.psi) * w.fcp * w.Astr;  // strut capacity
  const Ties k = strut_ties(t, th, P, w.Fyh, w.Fyv);
  w.rh = k.rh;
  w.rv = k.rv;
  w.K_h = k.K_h;
  w.K_v = k.K_v;
  w.F_h = k.F_h;
  w.F_v = k.F_v;
  w.Kh = k.Kh;
  w.Kv = k.Kv;
  wck_.print(" rh=%.2f  rv=%.2f  K_h=%.2f  K_v=%.2f  F_h=%.2f  F_v=%.2f\n", double(w.rh),
             double(w.rv), double(w.K_h), double(w.K_v), double(w.F_h), double(w.F_v));

  w.Qsu = float(std::cos(th) * (double(w.Kh) + w.Kv - 1) * P);
  if (w.shear_only() || w.Qfu > w.Qsu) {
    w.Qu = w.Qsu;
    w.Failmode = 's';
  } else {
    w.Qu = w.Qfu;
    w.Failmode = 'f';
  }
  wck_.print(" Mu=%.2f  Qfu=%.2f  Qsu=%.2f  Qu=%.2f\n ", double(w.Mu), double(w.Qfu), double(w.Qsu),
             double(w.Qu));
}

}  // namespace wallqd
