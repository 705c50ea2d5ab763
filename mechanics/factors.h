// Factors of unconfined concrete and the confinement of a core bound by hoops, for the column and
// the wall (each in its own rounding, see Variant in mechanics/laws.h).
#pragma once

#include "mechanics/laws.h"

namespace mechanics {

// Unconfined concrete of strength fcp (kgf/cm2).
struct ConcreteFactors {
  float Ec = 0;    // modulus, 15000 sqrt(fcp)
  float fr = 0;    // modulus of rupture, 2 sqrt(fcp)
  float e50u = 0;  // strain at half the peak stress on the falling branch
  float Z = 0;     // slope of the falling branch
};
ConcreteFactors concrete_factors(float fcp, Variant v);

// Core of a b x h section (cover dp to the hoops' centre lines) confined by hoops of size number
// nh at spacing Sh, of yield strength fyh, in concrete of strength fcp.
struct CoreConfinement {
  float rho = 0;   // volumetric ratio of one hoop set
  float Kf = 0;    // strength gain of the core
  float e50h = 0;  // extra strain at half the peak stress due to the hoops
  float e50c = 0;  // strain at half the peak stress of the confined strength
  float Zc = 0;    // slope of the falling branch of the core
};
CoreConfinement core_confinement(float b, float h, float dp, float nh, float Sh, float fyh,
                                 float fcp, Variant v);

}  // namespace mechanics
