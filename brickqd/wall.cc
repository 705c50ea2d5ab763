#include "brickqd/wall.h"

#include <cmath>

namespace brickqd {
namespace {

constexpr double kN_mm2 = 0.098;        // kgf/cm2 to N/mm2
constexpr double kKgf_cm2 = 1 / 0.098;  // N/mm2 back to kgf/cm2

// Strut depth d of the diagonal: 0.5 W tan_thita, but never more than the height.
float strut_depth(const BrickWall& w) {
  double half_run = 0.5 * w.W * w.tan_thita;
  if (half_run > w.H) return w.H;
  return float(half_run);
}

}  // namespace

float bond_tan_thita(char Laying_index, float Lb, float Wb, float Hb, float gh, float gv) {
  switch (Laying_index) {
    case 'F':  // Flemish: a header and a stretcher per step
      return float(2 * (double(Hb) + gh) / (2 * double(gv) + (double(Wb) + Lb)));
    case 'E':  // English: header courses, one header per step
      return float((double(Hb) + gh) / (double(Wb) + gv));
    default:  // stretcher bond: half a stretcher per step
      return float(2 * (double(Hb) + gh) / (2 * double(gv) + Lb));
  }
}

float eta1_of(float H, float W) {
  float eta1 = float(1.67 - 0.64 * H / W);
  if (eta1 < 0.5) eta1 = 0.5f;
  if (eta1 > 2.0) eta1 = 2.0f;
  return eta1;
}

void compute_factors(BrickWall& w) {
  if (w.Laying_index != 'O')
    w.tan_thita = bond_tan_thita(w.Laying_index, w.Lb, w.Wb, w.Hb, w.gh, w.gv);
  // self weight of half the height (0.0019 kgf/cm3), the axial force over the section, the extra
  // stress
  w.sigma_n = float(double(w.H) * 0.5f * 0.0019 + double(w.N) / w.t / w.W + w.fbs);
  double fmc_N = kN_mm2 * w.fmc;  // mortar strength in N/mm2
  double fbc_N = kN_mm2 * w.fbc;  // brick strength in N/mm2
  w.tau_0 = float(std::pow(fmc_N, 0.885) * 0.0258 * kKgf_cm2);
  w.myu = float(0.00515 * w.fmc * 0.098 + 0.654);
  w.tau_f = float(double(w.myu) * w.sigma_n + w.tau_0);
  w.fmbt = float(std::pow(fmc_N, 0.338) * 0.232 * kKgf_cm2);
  w.fbt = float(0.22 * w.fbc);
  double P = std::pow(fbc_N, 0.7) * 0.27;  // brick share of the prism strength, N/mm2
  w.fmp = float(std::pow(fmc_N, 0.3) * P * kKgf_cm2);
  w.eta1 = eta1_of(w.H, w.W);
  w.eta2 = w.Confinement_index == 4 ? 0.556f : 0.367f;
  w.Eu = float(double(227.0f) * w.eta1 * w.eta2 * w.fmp);
}

void compute_ultimate(BrickWall& w) {
  double t = w.t, W = w.W, H = w.H, tan_thita = w.tan_thita;
  double fmbt = w.fmbt, fbt = w.fbt, tau_f = w.tau_f;
  double Qu;
  switch (w.Confinement_index) {
    case 4:
      if (H / W > tan_thita) {
        // slender wall: the crack runs out through the bricks above the diagonal
        double g = H < W ? H : W;
        Qu = t * (0.45 * fmbt * W * tan_thita + tau_f * W +
                  0.5f * (g - W * tan_thita) * (0.45 * fmbt + 0.45 * fbt));
      } else {
        Qu = t * (0.45 * fmbt * H + tau_f * W);
      }
      break;
    case 3:
      Qu = t * (0.45 * fmbt * strut_depth(w) + tau_f * W);
      break;
    case 2:
      Qu = t * W * tau_f;
      break;
    default:  // 1 and every other value
      Qu = t * (0.7 * tau_f * W + 0.45 * fmbt * strut_depth(w));
      break;
  }
  w.Qu = float(Qu);

  // shear and flexure flexibility of the panel, Poisson's ratio nu
  const float nu = 0.15f;
  double shape = (double(1.5f) * nu + 1.25f) * W / H + (double(1.75f) * nu + 2.0f) * H / W +
                 (double(1.5f) * nu + 2.0f) * (H * H * H / W / W / W);
  w.Du = float(shape * w.Qu / w.Eu / t);
}

void compute_residual(BrickWall& w) {
  if (w.Confinement_index == 1)
    w.Qf = float(0.7 * w.tau_f * w.t * w.W);
  else
    w.Qf = float(double(w.tau_f) * w.t * w.W);
  if (!(0.6 * w.Qu > w.Qf)) w.Qf = float(0.6 * w.Qu);  // the residual shear is at most 0.6 Qu
  w.Df1 = float(double(2.0f) * w.Du);
  w.Df2 = float(0.02 * w.H);
}

void cut_off(BrickWall& w) {
  if (w.Du >= w.Df2) {
    // the wall reaches 20/1000 H before its ultimate point: the curve ends flat at Qu
    w.Du = w.Df2;
    w.Qf = w.Qu;
    w.Df1 = w.Df2;
  } else if (w.Df1 >= w.Df2) {
    // the descending line ends at Df2, with the shear it has there
    w.Qf = float(double(w.Qu) +
                 (double(w.Qf) - w.Qu) * (double(w.Df2) - w.Du) / (double(w.Df1) - w.Du));
    w.Df1 = w.Df2;
  }
}

}  // namespace brickqd
