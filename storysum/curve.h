// Member curves as the story tables hold them, and the laws that give a member's shear at a story
// displacement. Displacements in mm, shears in kN, as the member curve files hold them.
#pragma once

#include <cstdint>
#include <string>

namespace storysum {

// Failure state of a member during the stepping.
constexpr int kCarrying = 0;  // still carries load
constexpr int kDetected = 1;  // failed in the current step, not yet listed in the story curve
constexpr int kListed = -1;   // failure listed in the story curve file

// A column: cracking, yielding, ultimate and failure points at 1..4; index 0 is the implied origin.
// Shears are those of all `num` like columns together.
struct ColumnRecord {
  std::string name;  // rest of the member line after num:SMindex:Section type, line end included
  float D[5] = {};
  float Q[5] = {};
  char Failmode = 0;
  char Fail_position = 0;
  int fail_index = kCarrying;
  bool present = true;     // false for num 0: the line stands for no member
  bool secondary = false;  // its failure is passed over by the building's calculation
};

// An RC wall: the same four points as a column.
struct RCWallRecord {
  std::string name;  // rest of the member line after num:Shear-Mix index:, section-shape code first
  float D[5] = {};
  float Q[5] = {};
  char Failmode = 0;
  int fail_index = kCarrying;
  bool present = true;  // false for num 0: the line stands for no member
  bool secondary = false;
};

// A brick wall: ultimate point (Du, Qu) at 1, start of the residual branch (Df1, Qf) at 2, failure
// point (Df2, Qf) at 3; index 0 is the implied origin.
struct BrickWallRecord {
  std::string name;  // rest of the member line after num:Laying index:Confinement index
  float D[4] = {};
  float Q[4] = {};
  int Confinement_index = 0;
  int fail_index = kCarrying;
  bool present = true;  // false for num 0: the line stands for no member
  bool secondary = false;
};

// The story displacement after one more step of 0.05 mm: a running 32-bit sum, each addition formed
// in double.
float next_delta(float delta);

// Number of displacement steps that reach the largest failure displacement: trunc(Dmax x 20) + 1,
// the product not rounded to 32 bits. Counted in 64 bits; the caller keeps Dmax x 20 within them.
std::int64_t step_count(float Dmax);

// The first of the points 1..n whose displacement lies below zero or below that of the point
// before it, or 0 when the curve goes forward throughout. Equal displacements are in order (a wall
// without a yield point repeats its ultimate point).
int first_point_out_of_order(const float* D, int n);

// k, the number of the points 1..n whose displacement `delta` has reached (delta >= D_i). With
// ascending displacements k selects the segment [D_k, D_k+1) holding delta; k = n is failure.
inline int reached_points(const float* D, int n, float delta) {
  int k = 0;
#pragma GCC unroll 4  // called for every member at every step: no loop for the four compares
  for (int i = 1; i <= n; ++i)
    if (delta >= D[i]) ++k;
  return k;
}

// Shear on the secant from the origin to point 1, below the cracking displacement.
inline double secant_shear(float D1, float Q1, float delta) { return double(delta) / D1 * Q1; }

// Shear on the straight line from point k to point k+1.
inline double segment_shear(float Dk, float Qk, float Dk1, float Qk1, float delta) {
  return (double(Qk1) - Qk) * (double(delta) - Dk) / (double(Dk1) - Dk) + Qk;
}

// Brick wall, rising branch up to the ultimate point (delta <= Du), with zero slope at Du:
// parabola Qu (1 - (1 - x)^2) for confinement index 4, cubic Qu (1 - (1 - x)^3) otherwise.
double brick_rise_shear(float Du, float Qu, int Confinement_index, float delta);

// Shear of a column or RC wall at delta on the segment that k = reached_points(D, 4, delta) counts
// (k < 4): the secant for k = 0, the line from point k to point k+1 otherwise. Points 1..4 in D, Q.
inline double four_point_shear(const float* D, const float* Q, int k, float delta) {
  if (k == 0) return secant_shear(D[1], Q[1], delta);
  return segment_shear(D[k], Q[k], D[k + 1], Q[k + 1], delta);
}

// True when delta lies beyond every branch of a brick-wall curve (beyond D_1, D_2 and D_3): the
// wall has failed. A wall at exactly D_3 still carries its residual shear.
inline bool brick_wall_failed(const float* D, float delta) {
  return !(delta <= D[1]) && !(delta <= D[2]) && !(delta <= D[3]);
}

// Shear of a brick wall that has not failed: rising branch up to D_1, descent up to D_2, residual
// Q_3 up to and including D_3. Points 1..3 in D, Q.
inline double brick_wall_shear(const float* D, const float* Q, int Confinement_index, float delta) {
  if (delta <= D[1]) return brick_rise_shear(D[1], Q[1], Confinement_index, delta);
  if (delta <= D[2]) return segment_shear(D[1], Q[1], D[2], Q[2], delta);
  return Q[3];
}

// Qsum after one member's shear is added: the sum formed in double and rounded to 32 bits.
inline float add_shear(float Qsum, double term) { return static_cast<float>(Qsum + term); }

}  // namespace storysum
