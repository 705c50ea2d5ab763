// Empirical strength and deformation formulas of the column model, as small functions of their
// inputs.
#pragma once

namespace colqd {

// Hoop share of the shear strength at hoop spacing s: full Aw fyh d / s up to s = d, falling
// linearly to zero at s = 2d, nothing beyond.
float hoop_shear(float Aw, float fyh, float d, float s);

// Ultimate shear and failure-mode character of an end region for the strength model SMindex
// (M, F, S in either case; any other letter acts as S).
struct EndMode {
  float Qu = 0;
  char failmode = 's';
};
EndMode end_mode(char SMindex, float Qfu, float Qsu);

// Shear displacement at the shear strength: the drift capacity of a shear-critical column times H,
// never below 1 % of H.
float drift_capacity(float H, float lo_h, float Qsu, float Ag, float fcp, float N);

// Drift at which a shear-damaged column loses its axial capacity (65-degree crack, hoops at spacing
// s across the core depth d - dp), times H.
float axial_failure_drift(float H, float N, float s, float Aw, float fyh, float d, float dp);

// Bond slip of the yield bar out of the joint at moment ratio m and steel strain ep beyond yield.
struct BondSlip {
  float db = 0;  // bar diameter, inches
  float c1 = 0, c2 = 0, c3 = 0;
};
// The slip coefficients of a bar of area As (cm2).
BondSlip bond_slip(float As);
float slip(const BondSlip& bar, float m, float ep);

}  // namespace colqd
