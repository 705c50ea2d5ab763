// Closed-form integration of the concrete stress over a rectangular block of a section, shared by
// the column and the wall section models.
//   - the stress law: a parabola rising to the peak stress p at the peak strain, then a straight
//     falling line of slope k / (peak strain) relative to p, without a floor; no tension;
//   - the strain varies linearly from the neutral axis: tan(curvature angle) x distance;
//   - every intermediate is held in 32 bits, as the check logs print them.
#pragma once

namespace mechanics {

// The law of one block.
struct BlockLaw {
  float p = 0;       // peak stress, kgf/cm2
  float e_peak = 0;  // strain at the peak stress
  float k = 0;       // falling-branch factor: the falling slope times the peak strain
};

// A block's resultant and the distance of its line of action from the neutral axis.
struct BlockForce {
  float force = 0;     // kgf
  float distance = 0;  // cm
};

// The block of width W whose compressed edge lies X1 from the neutral axis and whose other edge
// lies X2 from it when that edge is in compression too (else X2 = 0). A block with X1 <= 0 carries
// nothing; a block that carries no force (no curvature) has its distance 0.
BlockForce block_force(const BlockLaw& law, double tan_curvature, float W, float X1, float X2);

}  // namespace mechanics
