// Material factors of the wall's concrete and of a boundary column's confined core.
#pragma once

#include "mechanics/engineering.h"

namespace mechanics {

// Unconfined concrete of strength fcp (kgf/cm2).
struct ConcreteFactors {
  float Ec = 0;    // modulus, 15000 sqrt(fcp)
  float fr = 0;    // modulus of rupture, 2 sqrt(fcp)
  float e50u = 0;  // strain at half the peak stress on the falling branch
  float Z = 0;     // slope of the falling branch
  float u = 0;     // bond term at yield, psi
  float up = 0;    // bond term of the ultimate anchorage, psi
};
ConcreteFactors concrete_factors(float fcp);

// Core of a boundary column confined by hoops of size nh at spacing Sh.
struct CoreConfinement {
  float rho = 0;   // volumetric ratio of one hoop set
  float Kf = 0;    // strength gain of the core
  float e50h = 0;  // extra strain at half the peak stress due to the hoops
  float e50c = 0;  // strain at half the peak stress of the confined strength
  float Zc = 0;    // slope of the falling branch of the core
};
CoreConfinement core_confinement(float b, float h, float dp, float nh, float Sh, float cfyh,
                                 float fcp);

}  // namespace mechanics
