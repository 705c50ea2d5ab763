// Yielding and ultimate stage, second half: displacements at yield and at ultimate; and the last
// stage, the failure point on the falling branch with its drift cut-off.
#include <cmath>

#include "common/stop.h"
#include "wallqd/record.h"
#include "wallqd/wall.h"

namespace wallqd {
namespace {

// Passes of the softened strut in flexural failure; psi mostly settles between two neighbouring
// 32-bit values, so the passes are bounded.
constexpr int kMaxStrutPasses = 20;

// Flexural displacement at the shear Q with the stiffness at yield 0.35 Ec Ig (20/7 = 1/0.35).
double elastic_flexure(const WallRecord& w, float Q) {
  return double(Q) * w.Hn * w.Hn * w.Hn / 12 / w.Ec * (20.0 / 7.0) / w.Ig;
}

// Flexural displacement at ultimate: at yield stiffness up to Qfy, then towards the displacement
// at Qfu with the plastic hinge's rotation.
float ultimate_flexure(const WallRecord& w) {
  if (w.shear_only()) return 0;
  if (w.Qu <= w.Qfy) return float(elastic_flexure(w, w.Qu));
  // elastic part at Qfu plus the plastic hinge rotation (the angles stand for the curvatures)
  float Dfuf = float(elastic_flexure(w, w.Qfu) +
                     (double(w.alpha_u) - w.alpha_y) * 2 * w.lp * (0.5 * w.H - 0.5 * w.lp));
  if (!(w.Qfu > w.Qfy)) return w.Dfy;
  return float(w.Dfy + (double(w.Qu) - w.Qfy) * (double(Dfuf) - w.Dfy) / (double(w.Qfu) - w.Qfy));
}

// The strut in flexural failure, softened pass by pass from the psi of the shear strength, until
// its stress reaches its largest value (in ordinary walls it does not: the passes are bounded).
std::vector<StrutPass> soften_strut(const WallRecord& w, StrutStrains& k) {
  std::vector<StrutPass> passes;
  const double sn = std::sin(double(w.thita)), cs = std::cos(double(w.thita));
  for (int pass = 1;; ++pass) {
    const float psi_before = k.psi;
    k.ed = float(double(k.psi) * k.e0);
    k.er = float((double(k.eh) + k.ev) + k.ed);
    const double root = std::sqrt(400 * double(k.er) + 1);
    k.psi = float((5.8 / std::sqrt(double(w.fcp))) / root);
    if (0.9 / root < k.psi) k.psi = float(0.9 / root);
    const double q = double(k.ed) / k.psi / k.e0;
    k.sd = float(-double(k.psi) * w.fcp * (2 * q - q * q));
    k.sdmax =
        float(((1 - 0.5 * sn * sn) * k.Fh / cs + k.D + (1 - 0.5 * cs * cs) * k.Fv / sn) / w.Astr);
    const StrutPass p{k.ed, float(0.002 * k.sdmax), double(k.sdmax) - k.sd};
    passes.push_back(p);
    if (!(std::fabs(p.error) < std::fabs(p.gap))) break;
    if (k.psi == psi_before || pass >= kMaxStrutPasses) break;
  }
  return passes;
}

// Strains of the strut and ties that carry Qu, and the shear strain they give. Returns the passes
// of the softened strut (flexural failure only).
std::vector<StrutPass> strut_strains(const WallRecord& w, StrutStrains& k) {
  k = StrutStrains{};
  // shares of Qu carried by the horizontal tie, the vertical tie and the strut
  const double th = w.thita;
  const double g = 1 - double(w.rh) * w.rv;
  k.Rh = float(w.rh * (1 - double(w.rv)) / g);
  k.Rv = float(w.rv * (1 - double(w.rh)) / g);
  k.Rd = float((1 - double(w.rh)) * (1 - double(w.rv)) / g);
  k.Fh = float(double(k.Rh) * w.Qu);
  k.Fv = float(std::tan(th) * k.Rv * w.Qu);
  k.D = float(double(k.Rd) * w.Qu / std::sin(th));

  // tie strains and the strut strain
  k.eh = float(double(k.Fh) / w.Ath / kEs);
  k.ev = float((double(k.Fv) - 0.75 * w.N) / w.Atv / kEs);
  if (double(k.eh) + k.ev < 0) {  // the shear strain would come out negative
    k.compressed_tie = true;
    k.ev_given = k.ev;
    k.ev = 0;
  }
  k.e0 = float((0.098 * w.fcp - 20) * 0.001 * 0.0125 + 0.002);  // 0.098 fcp in MPa
  k.psi = w.psi;
  std::vector<StrutPass> passes;
  if (w.Failmode == 's') {
    if (k.e0 < 0.002) k.e0 = 0.002f;
    k.ed = float(double(k.psi) * k.e0);
    k.er = float((double(k.eh) + k.ev) + k.ed);
  } else {
    passes = soften_strut(w, k);
  }
  k.rd = float(std::cos(th) * std::sin(th) * (double(k.er) - k.ed) * 2);
  return passes;
}

}  // namespace

std::vector<StrutPass> deformations(WallRecord& w, const SteelLaw& last_segment_steel) {
  w.Dfy = w.shear_only() ? 0.0f : float(elastic_flexure(w, w.Qfy));
  w.lp = float(0.15 * w.ss * w.Lp);
  w.Dfu = ultimate_flexure(w);

  std::vector<StrutPass> passes = strut_strains(w, w.strut);
  w.Dsu = float(double(w.strut.rd) * w.H);

  // bar slip at yield: 14.21 fy in psi as u; the angle stands for the yield curvature
  if (w.shear_only() || w.Qfy >= w.Qu)
    w.Day = 0;
  else
    w.Day = float(double(last_segment_steel.fy) * 14.21 * w.db_y * w.alpha_y * 0.125 / w.u * w.Hn);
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
    w.Dy_formula = w.Dy;
  }
  return passes;
}

// The yield point lies between the cracking and the ultimate point of the curve, but its formulas
// do not see to that: a wall that cracks at a larger shear than it yields at gets a yield
// displacement below the cracking one, and a compressed vertical tie gives a negative shear
// deformation at ultimate, which the yield point's shear part follows down (even below zero) and
// which can leave the ultimate displacement below the yield displacement. The formulas stay as
// they are; the yield displacement is held between its neighbours, first the cracking, then the
// ultimate displacement.
YieldBound bound_yield_displacement(WallRecord& w) {
  YieldBound bound = YieldBound::none;
  if (w.Dy < w.Dcr) {
    w.Dy = w.Dcr;
    bound = YieldBound::cracking;
  }
  if (w.Dy > w.Du) {
    w.Dy = w.Du;
    bound = YieldBound::ultimate;
  }
  return bound;
}

void WallRun::yield_and_ultimate_displacements() {
  const std::vector<StrutPass> passes = deformations(w_, sec_.last_segment_steel());
  const YieldBound bound = w_.has_yield_point() ? bound_yield_displacement(w_) : YieldBound::none;
  const WallRecord& w = w_;
  const StrutStrains& k = w.strut;
  wck_.print(" Rh=%.3f  Rv=%.3f  Fh=%.2f  Fv=%.2f  -D=%.2E\n ", double(k.Rh), double(k.Rv),
             double(k.Fh), double(k.Fv), double(k.D));
  for (const StrutPass& p : passes)
    std::fprintf(console_, "\ned=%.3E  error=%.3E  sdmax-sd=%.3E", double(p.ed), double(p.error),
                 p.gap);
  wck_.print(" eh=%.4f  ev=%.4f  e0=%.4f  -ed=%.4f  er=%.4f\n ", double(k.eh), double(k.ev),
             double(k.e0), double(k.ed), double(k.er));
  wck_.print(" sd=%.3f  sdmax=%.3f  rd=%.3f\n", double(k.sd), double(k.sdmax), double(k.rd));
  if (k.compressed_tie) {
    wck_.print(" ev=%.3e below zero (compressed tie): taken as 0\n", double(k.ev_given));
    dialogue_.warn(common::format(
        "%s: %s: the vertical tie's strain ev=%.3e is so compressed that eh + ev < 0 (the axial "
        "load is carried by the concrete, not the tie's steel alone): ev taken as 0",
        in_.name().c_str(), context().c_str(), double(k.ev_given)));
  }
  if (w.has_yield_point())
    wck_.print(" Dfy=%.3f  Dsy=%.3f  Day=%.3f  Dy=%.3f\n", double(w.Dfy), double(w.Dsy),
               double(w.Day), double(w.Dy_formula));
  std::fputs("  > Yielding & Ultimate \n", console_);
  wck_.print(" Dfu=%.3f  Dsu=%.3f  Dau=%.3f  Du=%.3f\n", double(w.Dfu), double(w.Dsu),
             double(w.Dau), double(w.Du));
  if (bound == YieldBound::none) return;
  wck_.print(" Dy=%.3f out of order: bounded to %.3f (Dcr=%.3f  Du=%.3f)\n", double(w.Dy_formula),
             double(w.Dy), double(w.Dcr), double(w.Du));
  const std::string where =
      bound == YieldBound::cracking
          ? common::format("below the cracking displacement %.3f cm", double(w.Dcr))
          : common::format("beyond the ultimate displacement %.3f cm", double(w.Du));
  dialogue_.warn(common::format("%s: %s: yield displacement %.3f cm lies %s; bounded to %.3f cm",
                                in_.name().c_str(), context().c_str(), double(w.Dy_formula),
                                where.c_str(), double(w.Dy)));
}

void failure_point(WallRecord& w) {
  w.Qf_fall = float(0.8 * w.Qu);
  // falling branch: flexural stiffness -0.06 and shear stiffness -0.03 of the elastic ones
  w.Dff = w.shear_only() ? 0.0f
                         : float((double(w.Qf_fall) - w.Qu) * w.Hn * w.Hn * w.Hn / 12 *
                                 (-50.0 / 3.0) / w.Ec / w.Ig);
  w.nu_f = 0.2f;
  w.G_f = float(double(w.Ec) * 0.5 / (1 + double(w.nu_f)));
  w.Dsf = float((double(w.Qf_fall) - w.Qu) * w.Hn * (-100.0 / 3.0) / w.G_f / w.Ag);
  w.Df_fall = float(double(w.Dff) + w.Dsf + w.Du);

  // drift cut-off at 2.5 % of Hn
  const double Dc = 0.025 * w.Hn;
  w.Qf = w.Qf_fall;
  w.Df = w.Df_fall;
  if (Dc <= w.Du) {
    w.Qf = w.Qu;
    w.Df = w.Du;
  } else if (Dc <= w.Df) {
    w.Qf = float(w.Qu + (Dc - w.Du) * (double(w.Qf) - w.Qu) / (double(w.Df) - w.Du));
    w.Df = float(Dc);
  }
}

void WallRun::failing() {
  failure_point(w_);
  const WallRecord& w = w_;
  wck_.write("--------------------\n");
  wck_.write("FAILURE:\n");
  wck_.print(" Qf=%.2f  Dff=%.3f  Dsf=%.3f  Df=%.3f\n", double(w.Qf_fall), double(w.Dff),
             double(w.Dsf), double(w.Df_fall));
  std::fputs("  > Failing \n", console_);
  wck_.print(" After cut-off at 25/1000 Hn: Qf=%.2f  Df=%.4f\n", double(w.Qf), double(w.Df));
}

}  // namespace wallqd
