/*
 * Derives a random factor purely from a seed, a building name, a sample index and a stream number.
 * The seed, name and index are hashed into a key, the key and stream into a uniform value, and the
 * normal quantile of that value is scaled into a lognormal factor. Nothing is stored between
 * calls, so changing a hash constant or the bit layout of a stream changes the draws for existing
 * seeds.
 */
#include "bldgeval/draws.h"

#include <cmath>

namespace bldgeval {

std::uint64_t mix64(std::uint64_t z) {
  // Without this addition an input of 0 would stay 0 through the xors and multiplications below.
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t fnv1a64(const std::string& text) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  // Read as unsigned char: a sign-extended byte of 0x80 or more would also flip the upper bits of
  // h.
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001B3ull;
  }
  return h;
}

std::uint64_t sample_key(std::uint64_t seed, const std::string& name, std::uint64_t index) {
  // Mixing between the xors keeps the inputs' roles apart; under a plain xor, seed 1 with index 2
  // would equal seed 2 with index 1.
  return mix64(mix64(mix64(seed) ^ fnv1a64(name)) ^ index);
}

double uniform(std::uint64_t key, std::uint64_t stream) {
  // The shift leaves 53 bits, which a double holds exactly.
  const std::uint64_t bits = mix64(key ^ mix64(stream)) >> 11;
  return (double(bits) + 0.5) * 0x1p-53;
}

double inverse_normal(double p) {
  // Wichura, M. J. (1988), Algorithm AS 241: The percentage points of the normal distribution,
  // Applied Statistics 37, 477-484 (PPND16).
  const double q = p - 0.5;
  // Central range, p from 0.075 to 0.925; r is 0.425 squared minus q squared, so it falls from
  // 0.180625 at the median to 0 at the edges.
  if (std::fabs(q) <= 0.425) {
    const double r = 0.180625 - q * q;
    return q *
           (((((((2509.0809287301226727 * r + 33430.575583588128105) * r + 67265.770927008700853) *
                    r +
                45921.953931549871457) *
                   r +
               13731.693765509461125) *
                  r +
              1971.5909503065514427) *
                 r +
             133.14166789178437745) *
                r +
            3.387132872796366608) /
           (((((((5226.495278852854561 * r + 28729.085735721942674) * r + 39307.89580009271061) *
                    r +
                21213.794301586595867) *
                   r +
               5394.1960214247511077) *
                  r +
              687.1870074920579083) *
                 r +
             42.313330701600911252) *
                r +
            1.0);
  }
  // Works on the smaller tail: p = 0.025 and p = 0.975 both give a tail of 0.025 and r of about
  // 1.92 after the next line.
  double r = q < 0 ? p : 1.0 - p;
  r = std::sqrt(-std::log(r));
  double z;
  // The limit 5 corresponds to a tail of exp(-25), about 1.4e-11.
  if (r <= 5.0) {
    r -= 1.6;
    z = (((((((7.7454501427834140764e-4 * r + 0.0227238449892691845833) * r +
              0.24178072517745061177) *
                 r +
             1.27045825245236838258) *
                r +
            3.64784832476320460504) *
               r +
           5.7694972214606914055) *
              r +
          4.6303378461565452959) *
             r +
         1.42343711074968357734) /
        (((((((1.05075007164441684324e-9 * r + 5.475938084995344946e-4) * r +
              0.0151986665636164571966) *
                 r +
             0.14810397642748007459) *
                r +
            0.68976733498510000455) *
               r +
           1.6763848301838038494) *
              r +
          2.05319162663775882187) *
             r +
         1.0);
  } else {
    r -= 5.0;
    z = (((((((2.01033439929228813265e-7 * r + 2.71155556874348757815e-5) * r +
              0.0012426609473880784386) *
                 r +
             0.026532189526576123093) *
                r +
            0.29656057182850489123) *
               r +
           1.7848265399172913358) *
              r +
          5.4637849111641143699) *
             r +
         6.6579046435011037772) /
        (((((((2.04426310338993978564e-15 * r + 1.4215117583164458887e-7) * r +
              1.8463183175100546818e-5) *
                 r +
             7.868691311456132591e-4) *
                r +
            0.0148753612908506148525) *
               r +
           0.13692988092273580531) *
              r +
          0.59983220655588793769) *
             r +
         1.0);
  }
  // Both tail fits give the upper tail's positive z, so the lower half takes the minus sign.
  return q < 0 ? -z : z;
}

// For x far below 0, 1 + erf would cancel to nothing; erfc keeps the small tail's digits.
double normal_cdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

double lognormal_factor(double cov, double z) {
  if (cov == 0) return 1.0;
  // log1p keeps a tiny cov squared that 1 + cov * cov would round away. A cov of 0.2 gives sigma
  // 0.198, so z = 1 yields about 1.219.
  return std::exp(std::sqrt(std::log1p(cov * cov)) * z);
}

std::uint64_t stream_of(Variable v, int story, MemberKind kind, int member) {
  // The fields stay separate only while story and member are non-negative and below 2^24. Widening
  // comes before the shift, as a shift by 40 exceeds a 32-bit int.
  return static_cast<std::uint64_t>(v) | std::uint64_t(story) << 8 |
         static_cast<std::uint64_t>(kind) << 32 | std::uint64_t(member) << 40;
}

}  // namespace bldgeval
