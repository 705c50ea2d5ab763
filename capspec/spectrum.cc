/*
 * Turns the SA and SD of a capacity point into a period, then into a demand coefficient, from a
 * formula for a nonzero index or from the supplied pairs for index 0. DemandSpectrum sets T first
 * because both look-ups read it. C and the last matched segment carry over between calls, so
 * points have to come in walking order; the free functions keep no state.
 */
#include "capspec/spectrum.h"

#include <cmath>

namespace capspec {

float period(int j, float SA, float SD) {
  float x = 0;
  // Skipping the division at point 1 lets a curve start at SA = 0 and SD = 0 with T = 0 instead of
  // 0/0.
  if (j != 1) x = float(0.001 * SD / SA * 0.1020408163265306);  // 1/9.8
  return float(std::pow(double(x), 0.5) * 6.2831852);
}

BuiltinShape builtin_shape(int spectra_index) {
  switch (spectra_index) {
    case 1:
      return {0.15, 0.333, 1.315};
    case 2:
      return {0.15, 0.465, 1.837};
    case 3:
      return {0.2, 0.611, 2.415};
    default:
      return {0.2, 1.32, 3.3};
  }
}

float builtin_C(int spectra_index, float T) {
  const double two_thirds = 2.0 / 3.0;
  const BuiltinShape s = builtin_shape(spectra_index);
  if (T <= 0.03) return 1.0f;
  // the rise to the plateau; the 32-bit constants of shapes 1 and 2 are those of their formula
  if (T <= s.rise_end)
    return spectra_index == 1 || spectra_index == 2 ? float(12.5f * double(T) + 0.625f)
                                                    : float(8.824 * T + 0.7352);
  // The rise ends at this value: 12.5 x 0.15 + 0.625 = 2.5, and 8.824 x 0.2 + 0.7352 = 2.5.
  if (T <= s.plateau_end) return 2.5f;
  if (T <= s.fall_end) {
    switch (spectra_index) {
      case 1:
        return float(1.2 / std::pow(double(T), two_thirds));
      case 2:
        return float(1.5f / std::pow(double(T), two_thirds));
      case 3:
        return float(1.8 / std::pow(double(T), two_thirds));
      default:
        return float(3.3 / T);
    }
  }
  // A NaN period fails each comparison above and also gets 1, so C alone does not reveal it.
  return 1.0f;
}

bool table_C(const std::vector<SpectrumPair>& pairs, float T, float& C) {
  for (size_t k = 0; k + 1 < pairs.size(); ++k) {
    const SpectrumPair& a = pairs[k];
    const SpectrumPair& b = pairs[k + 1];
    // The half-open test also keeps the divisor above zero: two pairs with equal periods can never
    // match.
    if (a.T <= T && T < b.T) {
      C = float((double(b.C) - a.C) * (double(T) - a.T) / (double(b.T) - a.T) + a.C);
      return true;
    }
  }
  return false;
}

std::vector<double> corner_periods(int spectra_index, const std::vector<SpectrumPair>& pairs) {
  std::vector<double> Ts = {0.03};
  if (spectra_index == 0) {
    for (const SpectrumPair& p : pairs) Ts.push_back(p.T);
    return Ts;
  }
  const BuiltinShape s = builtin_shape(spectra_index);
  Ts.insert(Ts.end(), {s.rise_end, s.plateau_end, s.fall_end});
  return Ts;
}

DemandSpectrum::DemandSpectrum(int spectra_index, std::vector<SpectrumPair> pairs)
    : spectra_index_(spectra_index), pairs_(std::move(pairs)) {}

void DemandSpectrum::find_T_and_C(int j, float SA, float SD) {
  T = period(j, SA, SD);
  if (spectra_index_ != 0)
    C = builtin_C(spectra_index_, T);
  else
    search_table();
}

void DemandSpectrum::search_table() {
  const int npairs = int(pairs_.size());
  int k = 1;
  // lastT_ is 0 before the first match and also after a match in a segment starting at 0; both
  // cases search from segment 1.
  if (lastT_ != 0) {
    if (T > lastT_)
      k = lastK_;
    else
      lastK_ = 1;
  }
  while (k <= npairs - 1) {
    const float T0 = pairs_[k - 1].T, C0 = pairs_[k - 1].C;
    const float T1 = pairs_[k].T, C1 = pairs_[k].C;
    if (T0 <= T && T < T1) {
      C = float((double(C1) - C0) * (double(T) - T0) / (double(T1) - T0) + C0);
      lastT_ = T0;
      lastK_ = k;
    }
    ++k;
    // This ends the search after a match too, since the next segment starts at T1, above T.
    if (!(T >= T0)) break;
  }
}

}  // namespace capspec
