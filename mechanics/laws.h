// Material laws of the member sections and the laws of their concrete blocks.
#pragma once

#include "mechanics/concrete_block.h"

namespace mechanics {

// Longitudinal bars: trilinear law, the same in tension and compression.
//  - elastic up to ey (modulus kEs, 2040000 kgf/cm2);
//  - yield plateau fy from ey to eyy;
//  - linear hardening from fy at eyy to fu at eu; beyond eu the bar holds fu.
struct SteelLaw {
  float fy = 0;   // yield strength, kgf/cm2
  float fu = 0;   // tensile strength, kgf/cm2
  float ey = 0;   // yield strain
  float eyy = 0;  // strain at the start of hardening
  float eu = 0;   // ultimate strain
};

// Stress of a bar at `strain`; the stress has the sign of the strain (tension positive).
float fs(const SteelLaw& law, float strain);

// Concrete: parabola up to the peak strain, then a straight falling line without a floor; no
// tension. The confined core uses the same shape with the peak stress and strain scaled by Kf and
// slope Zc.
struct ConcreteLaw {
  float fcp = 0;  // compressive strength, kgf/cm2
  float Kf = 1;   // confinement factor of the core
  float e0 = 0;   // strain at peak stress of unconfined concrete
  float Z = 0;    // falling slope of unconfined concrete, 1/strain
  float Zc = 0;   // falling slope of confined concrete, 1/strain
};

// Compressive stress of unconfined concrete at `strain` (positive for either sign of the strain).
float fc(const ConcreteLaw& law, float strain);

// The law of a concrete block of the section: unconfined concrete (peak fcp at e0, falling slope
// Z) or the confined core (peak Kf fcp at Kf e0, falling slope Zc), each value held in 32 bits.
BlockLaw block_law(const ConcreteLaw& law, bool confined);

}  // namespace mechanics
