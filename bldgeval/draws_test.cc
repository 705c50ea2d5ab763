// The random draws and the lognormal fit: reference values of the generator's parts, the normal
// quantile against its known values and its inverse, and what 10,000 draws and a fit give.
#include "bldgeval/draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bldgeval/fragility.h"

namespace bldgeval {
namespace {

// SplitMix64's first output from state 0 and FNV-1a's published test values.
TEST(Draws, GeneratorPartsGiveTheirReferenceValues) {
  EXPECT_EQ(mix64(0), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(fnv1a64(""), 0xCBF29CE484222325ull);
  EXPECT_EQ(fnv1a64("a"), 0xAF63DC4C8601EC8Cull);
  EXPECT_EQ(fnv1a64("foobar"), 0x85944171F73967E8ull);
  // every sample, name and seed a key of its own; the same key whenever asked
  EXPECT_EQ(sample_key(1, "school", 7), sample_key(1, "school", 7));
  EXPECT_NE(sample_key(1, "school", 7), sample_key(1, "school", 8));
  EXPECT_NE(sample_key(1, "school", 7), sample_key(2, "school", 7));
  EXPECT_NE(sample_key(1, "school", 7), sample_key(1, "school2", 7));
  EXPECT_NE(stream_of(Variable::concrete, 1), stream_of(Variable::steel, 1));
  EXPECT_NE(stream_of(Variable::concrete, 1, MemberKind::column, 2),
            stream_of(Variable::concrete, 1, MemberKind::wall, 2));
  const double u = uniform(sample_key(1, "school", 0), stream_of(Variable::mass, 1));
  EXPECT_GT(u, 0);
  EXPECT_LT(u, 1);
}

// Quantiles of the standard normal distribution as tables give them, and Phi(z(p)) = p over
// twenty decades of p.
TEST(Draws, InverseNormalGivesTheQuantiles) {
  const struct {
    double p, z;
  } known[] = {{0.5, 0.0},
               {0.975, 1.959963984540054},
               {0.025, -1.959963984540054},
               {0.95, 1.6448536269514722},
               {0.8413447460685429, 1.0},
               {0.99, 2.3263478740408408},
               {1e-10, -6.361340902404056}};
  for (const auto& k : known) EXPECT_NEAR(inverse_normal(k.p), k.z, 1e-12) << k.p;
  for (double p = 1e-20; p < 0.5; p *= 1.7) {
    EXPECT_NEAR(normal_cdf(inverse_normal(p)) / p, 1.0, 1e-12) << p;
    if (p > 1e-15) {
      EXPECT_NEAR(inverse_normal(1 - p) / -inverse_normal(p), 1.0, std::max(1e-14, 1e-15 / p)) << p;
    }
  }
}

// The factors the sampler draws (one per sample, as for the concrete of a story) follow their
// lognormal: the mean exp(sigma^2 / 2) and the COV within four standard errors, and the
// Kolmogorov-Smirnov distance below its 1 % critical value 1.63 / sqrt(n).
TEST(Draws, TenThousandFactorsFollowTheirLognormal) {
  const int n = 10000;
  const double cov = 0.2, sigma = std::sqrt(std::log(1 + cov * cov));
  std::vector<double> f;
  for (int i = 0; i < n; ++i)
    f.push_back(lognormal_factor(cov, inverse_normal(uniform(sample_key(1, "school", i),
                                                             stream_of(Variable::concrete, 1)))));
  double sum = 0, squares = 0;
  for (double x : f) sum += x;
  const double mean = sum / n;
  for (double x : f) squares += (x - mean) * (x - mean);
  const double sd = std::sqrt(squares / (n - 1));
  EXPECT_NEAR(mean, std::exp(sigma * sigma / 2), 4 * cov / std::sqrt(n));
  EXPECT_NEAR(sd / mean, cov, 4 * cov / std::sqrt(2.0 * n));
  std::sort(f.begin(), f.end());
  double d = 0;
  for (int i = 0; i < n; ++i) {
    double F = normal_cdf(std::log(f[size_t(i)]) / sigma);
    d = std::max({d, F - double(i) / n, double(i + 1) / n - F});
  }
  EXPECT_LT(d, 1.63 / std::sqrt(n));
  EXPECT_EQ(lognormal_factor(0, 3.0), 1.0);
}

// theta and beta of three values ln theta - beta, ln theta, ln theta + beta are theta and beta
// exactly (the sample deviation divides by n - 1 = 2); of 20,000 draws of a lognormal they are
// recovered within three standard errors.
TEST(Fragility, FitRecoversThetaAndBeta) {
  const double theta = 0.4, beta = 0.3;
  Lognormal three = fit_lognormal({theta * std::exp(-beta), theta, theta * std::exp(beta)});
  EXPECT_NEAR(three.theta, theta, 1e-15);
  EXPECT_NEAR(three.beta, beta, 1e-15);
  const int n = 20000;
  std::vector<double> x;
  for (int i = 0; i < n; ++i)
    x.push_back(theta * std::exp(beta * inverse_normal(uniform(mix64(i), 5))));
  x.push_back(0);  // a value that is not positive is left out
  Lognormal fit = fit_lognormal(x);
  EXPECT_NEAR(std::log(fit.theta / theta), 0, 3 * beta / std::sqrt(n));
  EXPECT_NEAR(fit.beta, beta, 3 * beta / std::sqrt(2.0 * n));
  EXPECT_EQ(fit_lognormal({}).theta, 0);
  EXPECT_EQ(fit_lognormal({0.3}).beta, 0);
}

TEST(Fragility, PercentilesByNearestRankAndTheDistributionFunctions) {
  const std::vector<double> v = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(nearest_rank(v, 0.05), 1);
  EXPECT_EQ(nearest_rank(v, 0.16), 2);
  EXPECT_EQ(nearest_rank(v, 0.50), 5);
  EXPECT_EQ(nearest_rank(v, 0.84), 9);
  EXPECT_EQ(nearest_rank(v, 0.95), 10);
  EXPECT_EQ(nearest_rank({}, 0.5), 0);
  EXPECT_EQ(empirical_cdf(v, 3), 0.3);
  EXPECT_EQ(empirical_cdf(v, 0.5), 0);
  const Lognormal d{0.4, 0.3};
  EXPECT_DOUBLE_EQ(lognormal_cdf(0.4, d), 0.5);
  EXPECT_NEAR(lognormal_cdf(0.4 * std::exp(0.3), d), 0.8413447460685429, 1e-15);
  EXPECT_EQ(lognormal_cdf(0.39, {0.4, 0}), 0);
  EXPECT_EQ(lognormal_cdf(0.4, {0.4, 0}), 1);
  EXPECT_DOUBLE_EQ(total_beta(0.3, 0.4), 0.5);
}

}  // namespace
}  // namespace bldgeval
