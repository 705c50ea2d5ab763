// First two stages of a wall: material and section factors, and the cracking point.
#include <cmath>

#include "mechanics/factors.h"
#include "wallqd/record.h"
#include "wallqd/wall.h"

namespace wallqd {

// u is twice up. For fcp = 210 the root of 14.21 x 210 = 2984.1 is 54.63, giving u = 655.5 and up
// = 327.8.
BondTerms bond_terms(float fcp) {
  // 14.21 turns kgf/cm2 into psi
  const double f = fcp;
  return BondTerms{float(12 * std::sqrt(14.21 * f)), float(6 * std::sqrt(14.21 * f))};
}

// Fills w from the segments of s, which it leaves unchanged. It needs at least one segment of type
// 'W' and some bars, because the averages and ratios divide by panel count, panel area and steel
// area.
void material_factors(WallRecord& w, const WallSection& s) {
  const int last = s.Section_number - 1;

  const mechanics::ConcreteFactors c = mechanics::concrete_factors(w.fcp, Variant::kWall);
  w.Ec = c.Ec;
  w.fr = c.fr;
  w.e50u = c.e50u;
  w.Z = c.Z;
  const BondTerms bond = bond_terms(w.fcp);
  w.u = bond.u;
  w.up = bond.up;
  const SteelLaw column_steel = mechanics::steel_law(w.cfy, w.cfu, Variant::kWall);
  w.eyc = column_steel.ey;
  w.eshc = column_steel.esh;
  w.esuc = column_steel.esu;
  const SteelLaw panel_steel = mechanics::steel_law(w.wfy, w.wfu, Variant::kWall);
  w.eyw = panel_steel.ey;
  w.eshw = panel_steel.esh;
  w.esuw = panel_steel.esu;
  w.n = float(kEs / w.Ec);

  w.Lw = s.h1(last);
  // lever from the far end of the wall to the centre of a boundary column at an end
  auto hc = [&](int p) { return double(s.column[p].h1) - s.column[p].h0; };
  // With Lw = 300 and columns 40 long at both ends, Lp = 300 - 20 - 20 = 260. The panel is one
  // segment however it is drawn, so the end column has index 1 in "--O" and 2 in "O-O". Other
  // shapes keep Lp = Lw.
  if (w.shape == "O--")
    w.Lp = float(w.Lw - hc(0) / 2);
  else if (w.shape == "--O")
    w.Lp = float(w.Lw - hc(1) / 2);
  else if (w.shape == "O-O")
    w.Lp = float(w.Lw - hc(0) / 2 - hc(2) / 2);
  else
    w.Lp = w.Lw;

  // gross section
  w.Ag = 0;
  w.Agc = 0;
  float sum_cLb = 0;
  for (int p = 0; p <= last; ++p) {
    double L = double(s.h1(p)) - s.h0(p);
    double cen = (double(s.h1(p)) + s.h0(p)) / 2;
    // The terms are computed in double but the sum is rounded to float at each step; keeping it in
    // double could change the last digits.
    w.Ag = float(w.Ag + L * s.b(p));
    // the middle column of "-O-" is not counted as a column
    if (s.type[p] == 'C' && w.shape != "-O-") w.Agc = float(w.Agc + L * s.b(p));
    sum_cLb = float(sum_cLb + cen * L * s.b(p));
  }
  w.centroid = float(double(sum_cLb) / w.Ag);
  // A second loop is needed because the parallel axis term uses the finished centroid. A single
  // segment 300 long and 15 thick has d = 0 and Ig = 15 x 300^3 / 12 = 33,750,000.
  w.Ig = 0;
  for (int p = 0; p <= last; ++p) {
    double L = double(s.h1(p)) - s.h0(p);
    double d = (double(s.h1(p)) + s.h0(p)) / 2 - w.centroid;
    w.Ig = float(w.Ig + (double(s.b(p)) * L * d * d + double(s.b(p)) * L * L * L / 12));
  }

  // bars
  float SumAsC = 0, SumAsW = 0, sum_Asx = 0;
  for (int p = 0; p <= last; ++p) {
    for (const Bar& bar : s.bars(p)) {
      if (s.type[p] == 'C')
        SumAsC = float(double(SumAsC) + bar.As);
      else
        SumAsW = float(double(SumAsW) + bar.As);
      sum_Asx = float(sum_Asx + double(bar.As) * bar.x);
    }
  }
  const float totalAs = float(double(SumAsC) + SumAsW);
  w.SumAsC = SumAsC;
  w.SumAsW = SumAsW;
  w.totalAs = totalAs;
  // Weighted by bar area alone; the concrete does not enter.
  w.plastic_centroid = float(double(sum_Asx) / totalAs);
  // Centroid of the uncracked section with steel turned into concrete. The factor is n - 1 because
  // Ag already includes the concrete at the bars: with n = 9 a bar adds 8 times its area.
  w.kd_elastic = float(((double(w.n) - 1) * sum_Asx + double(w.Ag) * w.centroid) /
                       ((double(w.n) - 1) * totalAs + w.Ag));

  // steel ratios
  w.lo_vc = w.Agc != 0 ? float(double(SumAsC) / w.Agc) : SumAsC;
  w.lo_vw = float(double(SumAsW) / (double(w.Ag) - w.Agc));
  float sum_lo_h = 0;
  int panels = 0;
  for (int p = 0; p <= last; ++p) {
    if (s.type[p] != 'W') continue;
    const WallPanel& pw = s.panel[p];
    // Only whole sets count: Hn = 310.5 and Ssh = 20 give trunc(310 / 20) = 15. The ratio then
    // divides by the full Hn, so Ash = 1.5 and b = 15 give 15 x 1.5 / 15 / 310.5 = 0.0048.
    double sets = std::trunc(std::trunc(double(w.Hn)) / pw.Ssh);  // horizontal bar sets in Hn
    sum_lo_h = float(sum_lo_h + sets * pw.Ash / pw.b / w.Hn);
    ++panels;
  }
  // A plain mean over the panels, not weighted by their length.
  w.lo_hw = float(double(sum_lo_h) / panels);
}

// Call after material_factors(), which sets the Z and the strain limits copied here.
void section_materials(const WallRecord& w, WallSection& s) {
  s.fcp = w.fcp;
  s.Z = w.Z;
  s.column_steel = SteelLaw{.fy = w.cfy,
                            .fu = w.cfu,
                            .ey = w.eyc,
                            .esh = w.eshc,
                            .esu = w.esuc,
                            .variant = Variant::kWall};
  s.panel_steel = SteelLaw{.fy = w.wfy,
                           .fu = w.wfu,
                           .ey = w.eyw,
                           .esh = w.eshw,
                           .esu = w.esuw,
                           .variant = Variant::kWall};
}

void WallRun::material() {
  material_factors(w_, sec_);
  section_materials(w_, sec_);  // the searches integrate with these laws from here on
  const WallRecord& w = w_;
  wck_.write("--------------------\n");
  wck_.write("MATERIAL & SECTION FACTORS:\n");
  wck_.print(
      " Lw=%.2f  Lp=%.2f  Ag=%.2f  Ag of column=%.2f  Ig=%.1f  centroid=%.2f  "
      "kd_elastic=%.2f\n",
      double(w.Lw), double(w.Lp), double(w.Ag), double(w.Agc), double(w.Ig), double(w.centroid),
      double(w.kd_elastic));
  wck_.print(" Ec=%.2f  n=%.2f  fr=%.2f  plastic centroid=%.2f  totalAs=%.2f\n", double(w.Ec),
             double(w.n), double(w.fr), double(w.plastic_centroid), double(w.totalAs));
  wck_.print(" u=%.2f(psi)  up=%.2f(psi)\n", double(w.u), double(w.up));
  wck_.print(" Sum AsC=%.2f  Sum AsW=%.2f\n", double(w.SumAsC), double(w.SumAsW));
  wck_.print(" Steel ratio lo_vc=%.3f  lo_vw=%.3f  lo_hw=%.3f\n", double(w.lo_vc), double(w.lo_vw),
             double(w.lo_hw));
  std::fputs("  > Material \n", console_);
}

// Takes the lowest cracking shear that applies, then the displacement at it. Relies on the section
// and material values left in w by material_factors().
void cracking_point(WallRecord& w) {
  w.flex_factor = 0.7f;
  w.nu_cr = 0.17f;

  // flexural cracking, the wall bending in double curvature over Hn
  if (w.shear_only()) {
    // A marker, not a shear; the shear_only() test further down keeps it from being chosen as the
    // smallest.
    w.Qfc = -999;
  } else {
    // Moment at which the far edge, Lw - kd_elastic from the axis, reaches the stress fr; a
    // positive N raises it.
    w.Mcr = float((double(w.N) / w.Ag + w.fr) * w.Ig / (double(w.Lw) - w.kd_elastic));
    w.Qfc = float(2 * double(w.Mcr) / w.Hn);
  }
  // diagonal cracking
  const double d = 0.8 * w.Lw;
  const double s = std::sqrt(double(w.fcp));
  w.ssHn_Lw2 = double(w.ss) * w.Hn - double(w.Lw) / 2;
  w.Qc1 = float(0.87 * s * w.tw * d + double(w.N) * d / (4 * double(w.Lw)));
  w.Qc2 = float((0.16 * s + w.Lw * (0.33 * s + 0.2 * w.N / (double(w.Lw) * w.tw)) / w.ssHn_Lw2) *
                w.tw * d);
  // Qc2 counts only when its divisor is positive. ss = 0.5 and Hn = 300 with Lw = 200 give 150 -
  // 100 = 50, so the smaller of the two rules; Lw = 300 gives 0 and Qc1 stands alone.
  if (w.ssHn_Lw2 > 0)
    w.Qcr = w.Qc2 < w.Qc1 ? w.Qc2 : w.Qc1;
  else
    w.Qcr = w.Qc1;
  if (!w.shear_only() && w.Qfc < w.Qcr) w.Qcr = w.Qfc;

  // displacement of the uncracked wall: flexure at 0.7 Ec Ig, shear over Ag with the shape factor
  // 1.2
  const double Hn = w.Hn;
  w.Dfc = w.shear_only() ? 0.0f
                         : float(double(w.Qcr) * Hn * Hn * Hn / 12 / w.flex_factor / w.Ec / w.Ig);
  // The usual elastic relation G = E / (2 (1 + nu)); nu = 0.17 gives about 0.427 Ec.
  w.G_cr = float(double(w.Ec) * 0.5 / (1 + double(w.nu_cr)));
  w.Dsc = float(double(w.Qcr) * w.Hn * 1.2 / w.G_cr / w.Ag);
  w.Dcr = float(double(w.Dfc) + w.Dsc);
}

// Must come before yield_and_ultimate_displacements(), which reads Qcr, Dsc and Dcr from w_.
void WallRun::cracking() {
  cracking_point(w_);
  const WallRecord& w = w_;
  wck_.write("--------------------\n");
  wck_.write("CRACKING:\n");
  wck_.print(" Qc1=%.2f  Qc2=%.2f  Qfc=%.2f  Qcr=%.2f  ss*Hn-Lw/2=%.3f\n ", double(w.Qc1),
             double(w.Qc2), double(w.Qfc), double(w.Qcr), w.ssHn_Lw2);
  std::fputs("  > Cracking \n", console_);
  wck_.print(" Dfc=%.3f  Dsc=%.3f  Dcr=%.3f\n", double(w.Dfc), double(w.Dsc), double(w.Dcr));
}

}  // namespace wallqd
