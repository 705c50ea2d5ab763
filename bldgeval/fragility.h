// The capacity of a building as a distribution: the lognormal fit of sampled PGA(max) values, its
// percentiles and the probability of failure at a design PGA.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace bldgeval {

// A lognormal distribution by its median theta and the standard deviation beta of its logarithm.
struct Lognormal {
  double theta = 0;
  double beta = 0;
};

// The fit of positive values: theta = exp(mean of ln x), beta = the sample standard deviation of
// ln x (divisor n - 1; 0 for a single value). Values that are not positive are left out; no value
// left gives theta 0.
Lognormal fit_lognormal(const std::vector<double>& values);

// The p-quantile of sorted values by the nearest rank: the value of rank ceil(p n) (at least 1).
// Always one of the values, so that for a quantity that rises with a factor the percentile of the
// quantity is the quantity at the percentile of the factor.
double nearest_rank(const std::vector<double>& sorted, double p);

// The probability that the lognormal capacity is at most x: Phi(ln(x / theta) / beta); a step at
// theta for a beta of 0.
double lognormal_cdf(double x, const Lognormal& d);

// The share of the values at most x (0 when there are none).
double empirical_cdf(const std::vector<double>& sorted, double x);

// The total dispersion of capacity and model: sqrt(beta_cap^2 + beta_model^2).
double total_beta(double beta_cap, double beta_model);

// What the samples of a building give.
struct Fragility {
  long samples = 0, evaluated = 0, stopped = 0;
  Lognormal capacity;  // the fit of ln PGA(max): median theta, dispersion beta_cap
  double beta_model = 0;
  double beta = 0;  // sqrt(beta_cap^2 + beta_model^2)
  static constexpr std::array<double, 5> kPercentiles = {0.05, 0.16, 0.50, 0.84, 0.95};
  std::array<double, 5> percentiles{};  // PGA(max) at kPercentiles, nearest rank
  double demand = 0;                    // g; 0: none
  double p_fail_empirical = 0;          // share of evaluated samples with PGA(max) <= demand
  double p_fail_fitted = 0;             // the fitted lognormal (total beta) at the demand
  std::vector<double> sorted_PGA;       // every evaluated sample's PGA(max), ascending
  std::string samples_file;             // NAME-samples.csv as seen from the current folder
};

}  // namespace bldgeval
