// The single assumed mode of a building: mode shape linear in height, modal mass ratio and
// participation factor.
#pragma once

#include <vector>

namespace capspec {

// Modal factors of floors 1..N (index 0 = floor 1, the lowest).
struct ModalFactors {
  float Total_m = 0;       // sum of the floor masses, t
  std::vector<float> phi;  // mode shape ordinate, phi(N) = 1
  float m_phi = 0;         // sum of m(i)*phi(i)
  float m_phi2 = 0;        // sum of (m(i)*phi(i))*phi(i)
  float alfa = 0;          // modal mass ratio
  float PF = 0;            // participation factor
};

// phi(i) = H(i)/H(N); sums accumulated from floor 1 upward, each partial sum rounded to 32 bits,
// each product formed in double.
ModalFactors modal_factors(const std::vector<float>& m, const std::vector<float>& H);

}  // namespace capspec
