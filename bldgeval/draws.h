// Random draws that are the same on every machine and whatever the order they are asked in: a
// counter-based generator (each value a function of its key and its counter, no state carried from
// one draw to the next) and the inverse of the standard normal distribution, both written out here
// and in docs/method.md, so that sample i of a building is reproducible anywhere.
#pragma once

#include <cstdint>
#include <string>

namespace bldgeval {

// SplitMix64's output function: the counter plus 0x9E3779B97F4A7C15, then two xor-shift-multiply
// rounds and a final xor-shift. A bijection of the 64-bit words that mixes every bit into every
// other.
std::uint64_t mix64(std::uint64_t z);

// FNV-1a (64 bits) of the bytes of `text`.
std::uint64_t fnv1a64(const std::string& text);

// The key of sample `index` (0-based) of the building named `name` (its base name, without a
// folder) under `seed`: mix64(mix64(mix64(seed) ^ fnv1a64(name)) ^ index).
std::uint64_t sample_key(std::uint64_t seed, const std::string& name, std::uint64_t index);

// The uniform value of stream `stream` of a sample: the top 53 bits of
// mix64(key ^ mix64(stream)), plus one half, over 2^53. Strictly between 0 and 1.
double uniform(std::uint64_t key, std::uint64_t stream);

// The standard normal quantile: z with Phi(z) = p, for 0 < p < 1 (Wichura's algorithm AS 241,
// PPND16: rational approximations in three ranges of p, a relative accuracy of about 1e-16).
double inverse_normal(double p);

// Phi(x), the standard normal distribution function, through std::erfc.
double normal_cdf(double x);

// A lognormal factor of median 1 and coefficient of variation `cov` at the standard normal value
// z: exp(sigma z) with sigma = sqrt(ln(1 + cov^2)). Exactly 1 for a cov of 0.
double lognormal_factor(double cov, double z);

// What a random variable of a building is (the low byte of its stream).
enum class Variable : std::uint64_t { concrete = 0, steel = 1, masonry = 2, mass = 3 };
// The member program a variable of one member belongs to (0: a factor of the whole story).
enum class MemberKind : std::uint64_t { story = 0, column = 1, wall = 2, brick = 3 };

// The stream of a variable: its kind, the story (1-based, in the order the building file first
// names the stories; for a mass, the floor), and for one factor per member the member program and
// the member (1-based, in file order); 0 and 0 for one factor per story:
//   variable | story << 8 | kind << 32 | member << 40.
std::uint64_t stream_of(Variable v, int story, MemberKind kind = MemberKind::story, int member = 0);

}  // namespace bldgeval
