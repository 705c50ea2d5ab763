// Material laws of the member sections: the reinforcing steel, the unconfined and the confined
// concrete, and the laws of the concrete blocks the sections integrate.
#pragma once

#include "mechanics/concrete_block.h"

namespace mechanics {

// The column and the wall programs evaluate several of these formulas in two ways that agree to
// rounding but not always in the last bit of a 32-bit value. Every digit a program prints (check
// log, member curve file, and the story curves and PGAs computed from them) was fixed with its own
// way and is compared byte for byte, so each program keeps its variant:
//  - kColumn: the peak strain e0 of unconfined concrete is the float 0.002f (0.00200000009...);
//    the concrete parabola divides by e0; the hoop area is n n kBarArea and the confinement gain
//    (rho fyh) / fcp; beyond the strain at the tensile strength the bar holds fu, also for a
//    strain that is not a number;
//  - kWall: e0 is the double 0.002; the parabola multiplies by 500 instead of dividing by e0; the
//    hoop area is kBarArea n n and the gain (fyh / fcp) rho; beyond the strain at the tensile
//    strength the stress is |e| fu / e, which is fu with the sign of the strain and carries a
//    strain that is not a number on into the section forces.
// The peak strain and the parabola part often (Z, e50c, Zc, the stresses of the rising branch);
// the two orders of the hoop area and of the gain part in the double's last bit only and have not
// been seen to round to different floats, but nothing proves they never do, so they stay apart.
enum class Variant { kColumn, kWall };

// Strain at the peak stress of unconfined concrete, 0.002, as the variant holds it.
constexpr double peak_strain(Variant v) { return v == Variant::kColumn ? double(0.002f) : 0.002; }

// Longitudinal bars: trilinear law, the same in tension and compression.
//  - elastic up to ey (modulus kEs, 2040000 kgf/cm2);
//  - yield plateau fy from ey to esh;
//  - linear hardening from fy at esh to fu at esu; beyond esu the bar holds fu (the wall counts
//    such a bar as ruptured).
struct SteelLaw {
  float fy = 0;   // yield strength, kgf/cm2
  float fu = 0;   // tensile strength, kgf/cm2
  float ey = 0;   // yield strain
  float esh = 0;  // strain at the start of hardening
  float esu = 0;  // strain at the tensile strength
  Variant variant = Variant::kColumn;
};

// The law of bars of strengths fy and fu: ey = fy / Es, esh = 6 ey, esu = 56 ey.
SteelLaw steel_law(float fy, float fu, Variant v);

// Stress of a bar at `strain`; the stress has the sign of the strain (tension positive).
float fs(const SteelLaw& law, float strain);

// True when the strain lies beyond the strain at the tensile strength (bar rupture).
inline bool ruptured(const SteelLaw& law, float strain) {
  return (strain < 0 ? -strain : strain) > law.esu;
}

// Concrete: parabola up to the peak strain e0, then a straight falling line without a floor; no
// tension. The confined core uses the same shape with the peak stress and strain scaled by Kf and
// the falling slope Zc.
struct ConcreteLaw {
  float fcp = 0;  // compressive strength, kgf/cm2
  float Kf = 1;   // confinement factor of the core
  float Z = 0;    // falling slope of unconfined concrete, 1/strain
  float Zc = 0;   // falling slope of confined concrete, 1/strain
  Variant variant = Variant::kColumn;
};

// Compressive stress of unconfined concrete at `strain` (positive for either sign of the strain).
float fc(const ConcreteLaw& law, float strain);

// The law of a concrete block of the section: unconfined concrete (peak fcp at e0, falling slope
// Z) or the confined core (peak Kf fcp at Kf e0, falling slope Zc), each value held in 32 bits.
BlockLaw block_law(const ConcreteLaw& law, bool confined);

}  // namespace mechanics
