#include "capspec/spectrum.h"

#include <cmath>

namespace capspec {

float period(int j, float SA, float SD) {
  float x = 0;
  if (j != 1) x = float(0.001 * SD / SA * 0.1020408163265306);  // 1/9.8
  return float(std::pow(double(x), 0.5) * 6.2831852);
}

float builtin_C(int spectra_index, float T) {
  const double two_thirds = 2.0 / 3.0;
  if (T <= 0.03) return 1.0f;
  switch (spectra_index) {
    case 1:
      if (T <= 0.15) return float(12.5f * double(T) + 0.625f);
      if (T <= 0.333) return 2.5f;
      if (T <= 1.315) return float(1.2 / std::pow(double(T), two_thirds));
      return 1.0f;
    case 2:
      if (T <= 0.15) return float(12.5f * double(T) + 0.625f);
      if (T <= 0.465) return 2.5f;
      if (T <= 1.837) return float(1.5f / std::pow(double(T), two_thirds));
      return 1.0f;
    case 3:
      if (T <= 0.2) return float(8.824 * T + 0.7352);
      if (T <= 0.611) return 2.5f;
      if (T <= 2.415) return float(1.8 / std::pow(double(T), two_thirds));
      return 1.0f;
    default:
      if (T <= 0.2) return float(8.824 * T + 0.7352);
      if (T <= 1.32) return 2.5f;
      if (T <= 3.3) return float(3.3 / T);
      return 1.0f;
  }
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
    if (!(T >= T0)) break;
  }
}

}  // namespace capspec
