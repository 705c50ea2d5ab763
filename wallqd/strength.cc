// Yielding and ultimate stage, first half: the flexural strengths from the neutral-axis searches,
// the lever arm at yield, the strut-and-tie shear strength and the failure mode.
#include <cmath>

#include "common/stop.h"
#include "wallqd/wall.h"

namespace wallqd {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxSearchIterations = 10000;

float bar_diameter(const Bar& bar) { return float(std::sqrt(4 * double(bar.As) / kPi)); }

}  // namespace

void WallRun::last_bar(int p, const char* what, const Bar** bar) {
  const std::vector<Bar>& bars = sec_.bars(p);
  if (bars.empty())
    common::stop("\nERROR! %s of %s: section[%d] has no bars to take the reference bar from.\n",
                 what, context().c_str(), p + 1);
  *bar = &bars.back();
}

// The bar whose strain limit ends the search: the last bar of the second-to-last segment for
// walls of two or three segments, the last bar of the wall otherwise. Its strain limit is the
// last segment's unless the other bar reaches its own limit at a deeper balanced neutral axis.
WallRun::Reference WallRun::reference_bar(bool ultimate) {
  const char* what = ultimate ? "ultimate_moment" : "yield_moment";
  auto limit = [&](int p) {
    bool column = sec_.type[p] == 'C';
    if (ultimate) return column ? w_.esuc : w_.esuw;
    return column ? w_.eyc : w_.eyw;
  };
  Reference r;
  const int last = sec_.Section_number - 1;
  const Bar* bar = nullptr;
  last_bar(last, what, &bar);
  r.dref = bar->x;
  r.eref = limit(last);
  r.db = bar_diameter(*bar);
  if (sec_.Section_number >= 2) {
    const Bar* inner = nullptr;
    last_bar(last - 1, what, &inner);
    float e_lim = limit(last - 1);
    if (double(e_lim) + 0.003 < (double(r.eref) + 0.003) * inner->x / r.dref) r.eref = e_lim;
    r.dref = inner->x;
    if (!ultimate) r.db = bar_diameter(*inner);
  }
  r.kd_b = float(0.003 / (0.003 + double(r.eref)) * r.dref);
  return r;
}

// Steps the neutral axis from the plastic centroid until the axial forces balance within 0.2 %.
void WallRun::kd_search(const Reference& ref) {
  SectionState& st = sec_.state;
  st.kd = w_.plastic_centroid;
  float s = 10.0f, prev = 0, r = 0;
  for (int iteration = 1;; ++iteration) {
    if (iteration > kMaxSearchIterations)
      common::stop(
          "\nERROR! The neutral-axis search of %s found no balance of the axial forces "
          "in %d iterations (kd=%.3f).\n",
          context().c_str(), kMaxSearchIterations, double(st.kd));
    // move towards more compression while r > 0; on a change of sign step back and take a tenth
    if (r != 0) {
      if (double(prev) * r >= 0) {
        if (r > 0)
          st.kd = float(double(st.kd) + s);
        else if (r < 0)
          st.kd = float(double(st.kd) - s);
        prev = r;
      } else if (prev > 0) {
        st.kd = float(double(st.kd) - s);
        s = float(0.1 * s);
        st.kd = float(double(st.kd) + s);
      } else {
        st.kd = float(double(st.kd) + s);
        s = float(0.1 * s);
        st.kd = float(double(st.kd) - s);
      }
    }
    // compression end at 0.003, or the reference bar at its strain limit
    if (st.kd >= ref.kd_b)
      st.alpha = float(std::atan(0.003 / st.kd));
    else
      st.alpha = float(std::atan(double(ref.eref) / (double(ref.dref) - st.kd)));
    sec_.concrete_force();
    sec_.steel_force();
    r = float(double(w_.N) + st.Ts - st.Cc);
    float V = w_.N;
    if (std::fabs(st.Ts) > std::fabs(V)) V = st.Ts;
    if (std::fabs(st.Cc) > std::fabs(V)) V = st.Cc;
    float tolN = float(0.002 * V);
    if (!(std::fabs(tolN) < std::fabs(r))) break;
  }
  if (st.kd < 0) std::fprintf(console_, "\nAll section is cracked. %s", w_.title.c_str());
}

void WallRun::yield_moment() {
  Reference ref = reference_bar(false);
  w_.db_y = ref.db;
  kd_search(ref);
  w_.My = sec_.moment(w_.plastic_centroid);
  if (sec_.state.kd >= ref.kd_b)
    std::fputs("  My is controlled by concrete compressive failure.\n", log_);
  else
    std::fputs("  My is controlled by steel tensile failure.\n", log_);
}

void WallRun::ultimate_moment() {
  Reference ref = reference_bar(true);
  w_.db_u = ref.db;
  kd_search(ref);
  const SectionState& st = sec_.state;
  w_.es_u = float(std::tan(double(st.alpha)) * (double(ref.dref) - st.kd));
  w_.Mu = sec_.moment(w_.plastic_centroid);
  std::fprintf(log_, "  kdu=%.3f  Mu=%.2f\n", double(st.kd), double(w_.Mu));
  if (st.kd >= ref.kd_b)
    std::fputs("  Mu is controlled by concrete compressive failure.\n", log_);
  else
    std::fputs("  Mu is controlled by steel tensile failure.\n", log_);
}

void WallRun::yielding_ultimate() {
  std::fputs("--------------------\n", log_);
  std::fputs("YIELDING & ULTIMATE:\n", log_);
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
  std::fprintf(log_, " Qfy=%.2f  My=%.2f  kdy=%.2f  centroid of Concrete compression=%.2f\n ",
               double(w.Qfy), double(w.My), double(w.kdy), double(st.xCc));
  std::fprintf(log_, " centroid of Steel compression=%.2f  of Total compression=%.2f\n ",
               double(st.xCs), double(w.xC));
  std::fprintf(log_, " centroid of Steel Tension=%.2f   jd=%.2f\n", double(st.xT), double(w.jd));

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
  std::fprintf(log_, "  Ln=%.2f  ab=%.3f  hb=%.2f  bb=%.2f\n ", double(w.Ln), double(w.ab),
               double(w.hb), double(w.bb));

  w.Astr = float(std::sqrt(double(w.kdy) * w.kdy + double(w.ab) * w.ab) * w.tw);
  w.thita = float(std::atan((double(w.Hn) - double(w.ab) / 3) / w.jd));
  w.psi = float(10.7 / std::sqrt(double(w.fcp)));
  if (w.psi > 0.52) w.psi = 0.52f;
  w.Ath = float(std::trunc(double(w.Hn) / tie.Ssh) * tie.Ash * 0.75);
  w.Atv = float(std::trunc(double(w.Ln) / sv) * Asv * 0.75);
  w.Fyh = float(double(w.Ath) * w.wfy);
  w.Fyv = float(double(w.Atv) * w.wfy);
  std::fprintf(log_, " Astr=%.3f  thita=%.2fdeg.  psi=%.3f  Ath=%.3f  Atv=%.3f\n ", double(w.Astr),
               double(w.thita) * 180 / kPi, double(w.psi), double(w.Ath), double(w.Atv));

  // ties by the slope of the strut
  const double th = w.thita;
  const double t = std::tan(th);
  const double P = double(w.psi) * w.fcp * w.Astr;  // strut capacity
  // effective tie index from the balanced one, limited to it; no gain when the balanced index is 1
  auto effective = [](float K_bal, float Fy, float F_bal) {
    if (double(K_bal) - 1 == 0) return 1.0f;
    float K = float((double(K_bal) - 1) * Fy / F_bal + 1);
    return K > K_bal ? K_bal : K;
  };
  if (t <= 0.5) {
    // flat strut: vertical tie only
    w.rh = 0;
    w.rv = 1;
    w.K_h = 1;
    w.K_v = 1.67f;
    w.F_h = 0;
    w.F_v = float(std::sin(th) * w.rv * w.K_v * P);
    w.Kh = 1;
    w.Kv = effective(w.K_v, w.Fyv, w.F_v);
  } else if (t <= 2) {
    // both ties
    w.rh = float((2 * t - 1) / 3);
    w.rv = float((2 / t - 1) / 3);
    w.K_h = float(1 / (1 - 0.2 * (double(w.rh) + double(w.rh) * w.rh)));
    w.K_v = float(1 / (1 - 0.2 * (double(w.rv) + double(w.rv) * w.rv)));
    w.F_h = float(std::cos(th) * w.rh * w.K_h * P);
    w.F_v = float(std::sin(th) * w.rv * w.K_v * P);
    w.Kh = effective(w.K_h, w.Fyh, w.F_h);
    w.Kv = effective(w.K_v, w.Fyv, w.F_v);
  } else {
    // steep strut: horizontal tie only
    w.rh = 1;
    w.rv = 0;
    w.K_h = 1.67f;
    w.K_v = 1;
    w.F_h = float(std::cos(th) * w.rh * w.K_h * P);
    w.F_v = 0;
    w.Kh = effective(w.K_h, w.Fyh, w.F_h);
    w.Kv = 1;
  }
  std::fprintf(log_, " rh=%.2f  rv=%.2f  K_h=%.2f  K_v=%.2f  F_h=%.2f  F_v=%.2f\n", double(w.rh),
               double(w.rv), double(w.K_h), double(w.K_v), double(w.F_h), double(w.F_v));

  w.Qsu = float(std::cos(th) * (double(w.Kh) + w.Kv - 1) * P);
  if (w.shear_only() || w.Qfu > w.Qsu) {
    w.Qu = w.Qsu;
    w.Failmode = 's';
  } else {
    w.Qu = w.Qfu;
    w.Failmode = 'f';
  }
  std::fprintf(log_, " Mu=%.2f  Qfu=%.2f  Qsu=%.2f  Qu=%.2f\n ", double(w.Mu), double(w.Qfu),
               double(w.Qsu), double(w.Qu));
}

}  // namespace wallqd
