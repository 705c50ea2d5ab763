/*
 * Reduces sampled capacities to a lognormal fit, percentiles and failure probabilities, giving
 * empty or degenerate input a fixed answer before any division or logarithm. The functions that
 * take sorted values do not check the order: the caller must sort ascending first.
 */
#include "bldgeval/fragility.h"

#include <algorithm>
#include <cmath>

#include "bldgeval/draws.h"

namespace bldgeval {

Lognormal fit_lognormal(const std::vector<double>& values) {
  double sum = 0;
  long n = 0;
  for (double v : values)
    if (v > 0) {
      sum += std::log(v);
      ++n;
    }
  if (n == 0) return {};
  const double mean = sum / double(n);
  double squares = 0;
  for (double v : values)
    if (v > 0) squares += (std::log(v) - mean) * (std::log(v) - mean);
  return {std::exp(mean), n > 1 ? std::sqrt(squares / double(n - 1)) : 0.0};
}

double nearest_rank(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const double n = double(sorted.size());
  // For 10 values, p = 0.84 gives 8.4, so rank 9 and index 8; p = 0 gives rank 0, which the clamp
  // lifts to 1 before the subtraction can wrap.
  size_t rank = static_cast<size_t>(std::ceil(p * n));
  rank = std::clamp<size_t>(rank, 1, sorted.size());
  return sorted[rank - 1];
}

double lognormal_cdf(double x, const Lognormal& d) {
  // A theta of 0, as an empty fit returns, puts the whole capacity at zero: a positive x gives 1,
  // and x / theta is not computed.
  if (!(x > 0) || !(d.theta > 0)) return x > 0 ? 1.0 : 0.0;
  if (d.beta == 0) return x >= d.theta ? 1.0 : 0.0;
  return normal_cdf(std::log(x / d.theta) / d.beta);
}

double empirical_cdf(const std::vector<double>& sorted, double x) {
  if (sorted.empty()) return 0;
  auto at_most = std::upper_bound(sorted.begin(), sorted.end(), x) - sorted.begin();
  return double(at_most) / double(sorted.size());
}

double total_beta(double beta_cap, double beta_model) {
  return std::sqrt(beta_cap * beta_cap + beta_model * beta_model);
}

}  // namespace bldgeval
