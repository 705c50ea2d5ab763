// The wall section: segments along the wall's length, the material laws of concrete and steel,
// and the internal forces at a neutral-axis position and curvature angle.
//
// Positions run along the wall from the compression end (0) to the tension end (Lw). Strains are
// tan(alpha) x (x - kd): positive (tension) beyond the neutral axis, negative towards the
// compression end. Steel stresses follow the sign of the strain; concrete stresses are magnitudes.
// Every stored value is a 32-bit float; each formula is evaluated in double and rounded once.
#pragma once

#include <vector>

#include "mechanics/engineering.h"
#include "mechanics/laws.h"

namespace wallqd {

using mechanics::kBarArea;  // area of one bar per size number squared, cm2
using mechanics::kEs;       // steel modulus, kgf/cm2

// One bar of a segment's bar list.
struct Bar {
  float As = 0;   // area, cm2
  float x = 0;    // position along the wall, cm
  float sig = 0;  // net stress, kgf/cm2, tension positive
};

// Boundary column (segment type 'C').
struct BoundaryColumn {
  int nbar = 0;
  float b = 0;   // width across the wall, cm
  float h0 = 0;  // start along the wall, cm
  float h1 = 0;  // end along the wall, cm
  float dp = 0;  // cover to the bar centres, cm
  float Sh = 0;  // hoop spacing, cm
  float Ah = 0;  // hoop area, cm2
  float Kf = 0;  // confinement factor of the core
  float Zc = 0;  // falling slope of the confined core concrete
  std::vector<Bar> bar;
};

// Wall panel (segment type 'W').
struct WallPanel {
  int nv = 0;
  float b = 0;    // thickness, cm
  float h0 = 0;   // start along the wall, cm
  float h1 = 0;   // end along the wall, cm
  float Ash = 0;  // area of one set of horizontal bars, cm2
  float Ssh = 0;  // spacing of the horizontal bars, cm
  float Ssv = 0;  // spacing of the vertical bars, cm
  std::vector<Bar> bar;
};

// The material laws are the shared ones in the wall's variant (mechanics/laws.h).
using mechanics::block_force;
using mechanics::BlockForce;
using mechanics::BlockLaw;
using mechanics::ConcreteLaw;
using mechanics::SteelLaw;
using mechanics::Variant;

// The wall's concrete of strength fcp and falling slope Z, with the core's Kf and Zc for the
// confined core of a boundary column.
inline ConcreteLaw concrete_law(float fcp, float Z, float Kf = 1, float Zc = 0) {
  return ConcreteLaw{.fcp = fcp, .Kf = Kf, .Z = Z, .Zc = Zc, .variant = Variant::kWall};
}
// The concrete blocks of the section: unconfined concrete, and the confined core.
inline BlockLaw unconfined_law(float fcp, float Z) {
  return block_law(concrete_law(fcp, Z), false);
}
inline BlockLaw confined_law(float fcp, float Kf, float Zc) {
  return block_law(concrete_law(fcp, 0, Kf, Zc), true);
}

// Number of vertical bars of a panel of length h whose first bar lies d1v from its start, at
// spacing Ssv: trunc((h - d1v) / Ssv) + 1. Returns false when the spacing gives no count that a
// bar list can hold (zero or absurdly small spacing, not-a-number input).
bool vertical_bar_count(float h, float d1v, float Ssv, int* nv);

// Neutral-axis position, curvature and the resultants of the section.
struct SectionState {
  float kd = 0;     // neutral axis, cm from the compression end
  float alpha = 0;  // curvature angle; tan(alpha) is the curvature
  float Cc = 0;     // concrete compression, kgf
  float xCc = 0;    // position of Cc, cm
  float Ts = 0;     // sum of all bar forces, kgf, tension positive
  float T = 0;      // sum of the tensile bar forces, kgf
  float xT = 0;     // position of T, cm
  float Cs = 0;     // sum of the compressive bar forces, kgf (negative)
  float xCs = 0;    // position of Cs, cm
};

// A bar strained beyond the strain at its tensile strength, met while the bar forces were summed.
struct Rupture {
  float kd = 0;  // neutral axis of that state, cm
  float es = 0;  // the bar's strain
};

// The segments of one wall with their materials and the section state they are in.
struct WallSection {
  int Section_number = 0;
  char type[3] = {' ', ' ', ' '};  // 'C' boundary column, 'W' wall panel, first to last
  BoundaryColumn column[3];
  WallPanel panel[3];

  float fcp = 0, Z = 0;
  SteelLaw column_steel;  // eyc, eshc, esuc, cfy, cfu
  SteelLaw panel_steel;   // eyw, eshw, esuw, wfy, wfu
  SectionState state;

  // Concrete compression Cc and its position xCc.
  void concrete_force();
  // Every bar's net stress, Ts, T, xT, Cs, xCs. Bars strained beyond their tensile strength's
  // strain are added to `ruptures`, when given, in the order met.
  void steel_force(std::vector<Rupture>* ruptures = nullptr);
  // Moment of the internal forces about the plastic centroid, kgf-cm.
  float moment(float plastic_centroid) const;

  // Steel law of the segment's type.
  const SteelLaw& steel_of(int p) const { return type[p] == 'C' ? column_steel : panel_steel; }
  // Steel law of the last segment's type: the one the anchorage slip at yield takes its yield
  // strength from.
  const SteelLaw& last_segment_steel() const { return steel_of(Section_number - 1); }

  std::vector<Bar>& bars(int p) { return type[p] == 'C' ? column[p].bar : panel[p].bar; }
  const std::vector<Bar>& bars(int p) const {
    return type[p] == 'C' ? column[p].bar : panel[p].bar;
  }
  float h0(int p) const { return type[p] == 'C' ? column[p].h0 : panel[p].h0; }
  float h1(int p) const { return type[p] == 'C' ? column[p].h1 : panel[p].h1; }
  float b(int p) const { return type[p] == 'C' ? column[p].b : panel[p].b; }
};

}  // namespace wallqd
