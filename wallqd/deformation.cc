// Yielding and ultimate stage, second half: displacements at yield and at ultimate; and the last
// stage, the failure point on the falling branch with its drift cut-off.
#include <cmath>

#include "common/stop.h"
#include "wallqd/wall.h"

namespace wallqd {
namespace {

// Passes of the softened strut in flexural failure; psi mostly settles between two neighbouring
// 32-bit values, so the passes are bounded.
constexpr int kMaxStrutPasses = 20;

}  // namespace

void WallRun::deformations() {
  WallRecord& w = w_;
  // flexural stiffness at yield 0.35 Ec Ig: 20/7 = 1/0.35
  auto elastic_flexure = [&](float Q) {
    return double(Q) * w.Hn * w.Hn * w.Hn / 12 / w.Ec * (20.0 / 7.0) / w.Ig;
  };

  w.Dfy = w.shear_only() ? 0.0f : float(elastic_flexure(w.Qfy));
  w.lp = float(0.15 * w.ss * w.Lp);
  if (w.shear_only()) {
    w.Dfu = 0;
  } else if (w.Qu <= w.Qfy) {
    w.Dfu = float(elastic_flexure(w.Qu));
  } else {
    // elastic part at Qfu plus the plastic hinge rotation (the angles stand for the curvatures)
    float Dfuf = float(elastic_flexure(w.Qfu) +
                       (double(w.alpha_u) - w.alpha_y) * 2 * w.lp * (0.5 * w.H - 0.5 * w.lp));
    if (w.Qfu > w.Qfy)
      w.Dfu =
          float(w.Dfy + (double(w.Qu) - w.Qfy) * (double(Dfuf) - w.Dfy) / (double(w.Qfu) - w.Qfy));
    else
      w.Dfu = w.Dfy;
  }

  // shares of Qu carried by the horizontal tie, the vertical tie and the strut
  const double th = w.thita;
  const double g = 1 - double(w.rh) * w.rv;
  float Rh = float(w.rh * (1 - double(w.rv)) / g);
  float Rv = float(w.rv * (1 - double(w.rh)) / g);
  float Rd = float((1 - double(w.rh)) * (1 - double(w.rv)) / g);
  float Fh = float(double(Rh) * w.Qu);
  float Fv = float(std::tan(th) * Rv * w.Qu);
  float D = float(double(Rd) * w.Qu / std::sin(th));
  wck_.print(" Rh=%.3f  Rv=%.3f  Fh=%.2f  Fv=%.2f  -D=%.2E\n ", double(Rh), double(Rv), double(Fh),
             double(Fv), double(D));

  // tie strains and the strut strain
  float eh = float(double(Fh) / w.Ath / kEs);
  float ev = float((double(Fv) - 0.75 * w.N) / w.Atv / kEs);
  float e0 = float((0.098 * w.fcp - 20) * 0.001 * 0.0125 + 0.002);  // 0.098 fcp in MPa
  float ed = 0, er = 0, sd = 0, sdmax = 0;
  if (w.Failmode == 's') {
    if (e0 < 0.002) e0 = 0.002f;
    ed = float(double(w.psi) * e0);
    er = float((double(eh) + ev) + ed);
  } else {
    for (int pass = 1;; ++pass) {
      const float psi_before = w.psi;
      ed = float(double(w.psi) * e0);
      er = float((double(eh) + ev) + ed);
      const double root = std::sqrt(400 * double(er) + 1);
      w.psi = float((5.8 / std::sqrt(double(w.fcp))) / root);
      if (0.9 / root < w.psi) w.psi = float(0.9 / root);
      const double q = double(ed) / w.psi / e0;
      sd = float(-double(w.psi) * w.fcp * (2 * q - q * q));
      const double sn = std::sin(th), cs = std::cos(th);
      sdmax = float(((1 - 0.5 * sn * sn) * Fh / cs + D + (1 - 0.5 * cs * cs) * Fv / sn) / w.Astr);
      float error = float(0.002 * sdmax);
      const double gap = double(sdmax) - sd;
      std::fprintf(console_, "\ned=%.3E  error=%.3E  sdmax-sd=%.3E", double(ed), double(error),
                   gap);
      if (!(std::fabs(error) < std::fabs(gap))) break;
      if (w.psi == psi_before || pass >= kMaxStrutPasses) break;
    }
  }
  float rd = float(std::cos(th) * std::sin(th) * (double(er) - ed) * 2);
  w.Dsu = float(double(rd) * w.H);
  wck_.print(" eh=%.4f  ev=%.4f  e0=%.4f  -ed=%.4f  er=%.4f\n ", double(eh), double(ev), double(e0),
             double(ed), double(er));
  wck_.print(" sd=%.3f  sdmax=%.3f  rd=%.3f\n", double(sd), double(sdmax), double(rd));

  // bar slip at yield: 14.21 fy in psi as u; the angle stands for the yield curvature
  const SteelLaw& steel = sec_.steel;
  if (w.shear_only() || w.Qfy >= w.Qu)
    w.Day = 0;
  else
    w.Day = float(double(steel.fy) * 14.21 * w.db_y * w.alpha_y * 0.125 / w.u * w.Hn);
  // bar anchorage at ultimate: its rule only applies when Qu exceeds Qfu, which never happens
  w.Dau = 0;
  w.Du = float(double(w.Dfu) + w.Dsu + w.Dau);
  if (w.Du < w.Dcr) w.Du = w.Dcr;

  if (w.has_yield_point()) {
    if (w.Qfy <= w.Qcr)
      w.Dsy = float(double(w.Qfy) * w.Dsc / w.Qcr);
    else if (w.Qsu <= w.Qcr)
      w.Dsy = w.Dsc;
    else
      w.Dsy = float(w.Dsc +
                    (double(w.Dsu) - w.Dsc) * (double(w.Qfy) - w.Qcr) / (double(w.Qsu) - w.Qcr));
    w.Dy = float(double(w.Dfy) + w.Dsy + w.Day);
    wck_.print(" Dfy=%.3f  Dsy=%.3f  Day=%.3f  Dy=%.3f\n", double(w.Dfy), double(w.Dsy),
               double(w.Day), double(w.Dy));
  }
  std::fputs("  > Yielding & Ultimate \n", console_);
  wck_.print(" Dfu=%.3f  Dsu=%.3f  Dau=%.3f  Du=%.3f\n", double(w.Dfu), double(w.Dsu),
             double(w.Dau), double(w.Du));
  if (w.has_yield_point()) bound_yield_displacement();
}

// The yield point lies between the cracking and the ultimate point of the curve, but its formulas
// do not see to that: a wall that cracks at a larger shear than it yields at gets a yield
// displacement below the cracking one, and a compressed vertical tie gives a negative shear
// deformation at ultimate, which the yield point's shear part follows down (even below zero) and
// which can leave the ultimate displacement below the yield displacement. The formulas stay as
// they are; the yield displacement is held between its neighbours, first the cracking, then the
// ultimate displacement, and the check log and a warning say so.
void WallRun::bound_yield_displacement() {
  WallRecord& w = w_;
  const float Dy = w.Dy;
  std::string where;
  if (w.Dy < w.Dcr) {
    w.Dy = w.Dcr;
    where = common::format("below the cracking displacement %.3f cm", double(w.Dcr));
  }
  if (w.Dy > w.Du) {
    w.Dy = w.Du;
    where = common::format("beyond the ultimate displacement %.3f cm", double(w.Du));
  }
  if (where.empty()) return;
  wck_.print(" Dy=%.3f out of order: bounded to %.3f (Dcr=%.3f  Du=%.3f)\n", double(Dy),
             double(w.Dy), double(w.Dcr), double(w.Du));
  dialogue_.warn(common::format("%s: %s: yield displacement %.3f cm lies %s; bounded to %.3f cm",
                                in_.name().c_str(), context().c_str(), double(Dy), where.c_str(),
                                double(w.Dy)));
}

void WallRun::failing() {
  WallRecord& w = w_;
  w.Qf = float(0.8 * w.Qu);
  // falling branch: flexural stiffness -0.06 and shear stiffness -0.03 of the elastic ones
  w.Dff =
      w.shear_only()
          ? 0.0f
          : float((double(w.Qf) - w.Qu) * w.Hn * w.Hn * w.Hn / 12 * (-50.0 / 3.0) / w.Ec / w.Ig);
  w.nu = 0.2f;
  w.G = float(double(w.Ec) * 0.5 / (1 + double(w.nu)));
  w.Dsf = float((double(w.Qf) - w.Qu) * w.Hn * (-100.0 / 3.0) / w.G / w.Ag);
  w.Df = float(double(w.Dff) + w.Dsf + w.Du);
  wck_.write("--------------------\n");
  wck_.write("FAILURE:\n");
  wck_.print(" Qf=%.2f  Dff=%.3f  Dsf=%.3f  Df=%.3f\n", double(w.Qf), double(w.Dff), double(w.Dsf),
             double(w.Df));

  // drift cut-off at 2.5 % of Hn
  const double Dc = 0.025 * w.Hn;
  if (Dc <= w.Du) {
    w.Qf = w.Qu;
    w.Df = w.Du;
  } else if (Dc <= w.Df) {
    w.Qf = float(w.Qu + (Dc - w.Du) * (double(w.Qf) - w.Qu) / (double(w.Df) - w.Du));
    w.Df = float(Dc);
  }
  std::fputs("  > Failing \n", console_);
  wck_.print(" After cut-off at 25/1000 Hn: Qf=%.2f  Df=%.4f\n", double(w.Qf), double(w.Df));
}

}  // namespace wallqd
