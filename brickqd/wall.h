// The brick (masonry) wall panel and its skeleton-curve model.
//
// - Strengths: empirical power laws of the mortar and brick strengths, taken in N/mm2 (kgf/cm2 x
// 0.098)
//   and turned back into kgf/cm2 (x 1/0.098).
// - Curve: origin, ultimate point (Du, Qu), start of the residual branch (Df1, Qf), failure (Df2,
// Qf),
//   with the curve cut off at a drift of 20/1000 of the wall height.
// - Units: kgf, cm, kgf/cm2. Every quantity is held as a 32-bit float; each formula is evaluated in
//   double from the held values and rounded once when it is stored.
#pragma once

#include <string>

namespace brickqd {

// One brick wall line of the input file and the results of its three stages.
struct BrickWall {
  // Member line.
  int num = 0;              // like members the line stands for
  char Laying_index = ' ';  // 'F' Flemish, 'E' English, 'O' tan_thita given, other: stretcher bond
  int Confinement_index = 0;  // 4: framed on four sides; 3, 2, 1 and others: less confined
  std::string title;          // rest of the member line, line end included

  // Materials and wall.
  float fmc = 0;        // mortar compressive strength, kgf/cm2
  float fbc = 0;        // brick compressive strength, kgf/cm2
  float tan_thita = 0;  // slope of the stepped diagonal crack through the bond
  float t = 0;          // thickness, cm
  float W = 0;          // width (length in plan), cm
  float H = 0;          // height, cm
  float N = 0;          // axial force, kgf
  float fbs = 0;        // additional normal stress, kgf/cm2
  // Brick sizes and joints, in any one unit (only their ratios count).
  float Lb = 0, Wb = 0, Hb = 0;  // brick length, width, height
  float gh = 0, gv = 0;          // horizontal and vertical joint thicknesses

  // Factors.
  float sigma_n = 0;  // normal stress on the bed joints at mid-height, kgf/cm2
  float tau_0 = 0;    // bond (cohesion) strength of the joints, kgf/cm2
  float myu = 0;      // friction coefficient of the joints
  float tau_f = 0;    // shear strength of the joints, kgf/cm2
  float fmbt = 0;     // masonry tensile strength term, kgf/cm2
  float fbt = 0;      // brick tensile strength, kgf/cm2
  float fmp = 0;      // masonry prism compressive strength, kgf/cm2
  float eta1 = 0;     // aspect factor of the modulus
  float eta2 = 0;     // confinement factor of the modulus
  float Eu = 0;       // modulus for the ultimate displacement, kgf/cm2

  // Curve points.
  float Qu = 0, Du = 0;            // ultimate shear (kgf) and displacement (cm)
  float Qf = 0, Df1 = 0, Df2 = 0;  // residual shear (kgf); its start and the failure (cm)

  // True when the brick line is part of the member (every Laying index but an upper-case 'O').
  bool has_brick_line() const { return Laying_index != 'O'; }
};

// Slope of the stepped crack through the bond from the brick sizes and joints: 'F' Flemish bond,
// 'E' English bond, any other letter stretcher bond.
float bond_tan_thita(char Laying_index, float Lb, float Wb, float Hb, float gh, float gv);

// Aspect factor of the modulus, 1.67 - 0.64 H/W kept between 0.5 and 2.0.
float eta1_of(float H, float W);

// Factors stage: tan_thita (unless given), sigma_n, tau_0, myu, tau_f, fmbt, fbt, fmp, eta1, eta2,
// Eu.
void compute_factors(BrickWall& w);

// Ultimate stage: Qu by the confinement rules and Du from the elastic shear-flexure stiffness at
// Eu.
void compute_ultimate(BrickWall& w);

// Failure stage before the cut-off: Qf (at most 0.6 Qu), Df1 = 2 Du and Df2 = 0.02 H.
void compute_residual(BrickWall& w);

// Cuts the curve off at Df2 = 0.02 H: the ultimate point itself when Du reaches it, otherwise the
// descending line is ended at Df2 when Df1 lies beyond it.
void cut_off(BrickWall& w);

}  // namespace brickqd
