/*
 * Forms the mode shape before the weighted sums, since these and the two ratios depend on it.
 */
#include "capspec/modal.h"

#include <cstddef>

namespace capspec {

ModalFactors modal_factors(const std::vector<float>& m, const std::vector<float>& H) {
  ModalFactors f;
  const std::size_t N = m.size();
  for (std::size_t i = 0; i < N; ++i) f.Total_m = float(double(f.Total_m) + m[i]);
  f.phi.resize(N);
  // H needs an entry for each mass and a nonzero last one.
  for (std::size_t i = 0; i < N; ++i) f.phi[i] = float(double(H[i]) / H[N - 1]);
  for (std::size_t i = 0; i < N; ++i) {
    f.m_phi = float(double(f.m_phi) + double(m[i]) * f.phi[i]);
    f.m_phi2 = float(double(f.m_phi2) + double(m[i]) * f.phi[i] * f.phi[i]);
  }
  // Masses 10, 10 at heights 3, 6 give m_phi 15, m_phi2 12.5, alfa 0.9 and PF 1.2.
  f.alfa = float(double(f.m_phi) * f.m_phi / f.Total_m / f.m_phi2);
  f.PF = float(double(f.m_phi) / f.m_phi2);
  return f;
}

}  // namespace capspec
