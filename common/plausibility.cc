/*
 * Judges input values against a constant table of bounds, one row for each quantity.
 * Plausibility::check looks up the row, throws through error when the value is outside the
 * permitted range, and otherwise sends the console a warning when it is outside the plausible one.
 * Both kinds of message begin with the text of where_, which is called only at that point. The
 * small helpers turn numbers and units into the wording of the messages.
 */
#include "common/plausibility.h"

#include <cmath>
#include <limits>

#include "common/stop.h"

namespace common {
namespace {

// Stands for a bound that does not exist: no value is greater than infinity or less than minus
// infinity, so the comparisons in check need no special case. The wording of the range does test
// for it.
constexpr double kNone = std::numeric_limits<double>::infinity();

// The bounds and their reasons. Units are those of the input files.
const std::vector<Bound> kTable = {
    {Quantity::concrete_strength, "concrete strength", "kgf/cm2", 0, true, kNone, 70.4, 1000,
     "MPa typed for kgf/cm2?", "a digit too many?",
     "The concrete of existing low-rise buildings lies between about 100 and 400 kgf/cm2 (10 to "
     "40 MPa). At and below 70.37 kgf/cm2 the unconfined concrete law has no falling branch (its "
     "strain at half the peak stress divides by fcp - 70.37), so the warning starts just above it, "
     "at 70.4; 1000 kgf/cm2 (98 MPa) is beyond any ordinary concrete. A strength must be "
     "positive: its square root gives the modulus."},
    {Quantity::steel_strength, "steel strength", "kgf/cm2", 0, true, kNone, 1500, 10000,
     "MPa typed for kgf/cm2?", "psi typed for kgf/cm2?",
     "Reinforcing bars range from mild steel (yield about 2400 kgf/cm2) to high-strength bars "
     "(about 7000 kgf/cm2, tensile strength about 9000). A yield strength must be positive: the "
     "strains of the steel law are taken from it."},
    {Quantity::member_dimension, "member dimension", "cm", 0, true, kNone, 5, 2000,
     "m typed for cm?", "mm typed for cm?",
     "No structural member is thinner than 5 cm, and 2000 cm (20 m) exceeds the section and "
     "height of any member of a low-rise building. Sizes and heights must be positive: the "
     "stiffness and strength formulas divide by them."},
    {Quantity::axial_load_ratio, "axial load ratio N / (0.85 fcp Ag)", "", -kNone, false, kNone,
     -kNone, 1, "", "N (newtons) typed for kgf?",
     "0.85 fcp Ag is the crushing load of the concrete section alone: a column loaded beyond it "
     "is past its axial capacity, or the load was typed in another unit."},
    {Quantity::floor_mass, "floor mass", "t", 0, true, kNone, -kNone, 20000, "", "kg typed for t?",
     "A floor of a low-rise building weighs about 1 t per square metre: 20000 t would be a floor "
     "of some 20000 m2. A mass must be positive: the mode shape and the spectral acceleration "
     "divide by it."},
    {Quantity::initial_damping, "initial damping", "%", 0, false, kNone, 1, kNone,
     "percent, not a fraction?", "",
     "The initial damping is given in percent (5 for 5 %); reinforced-concrete buildings are "
     "taken at 3 to 5 %. A negative damping is not defined."},
    {Quantity::kappa, "damping modification kappa", "", 0, false, 1, -kNone, kNone, "", "",
     "kappa scales the hysteretic damping: its modification table is defined from 0 (no "
     "hysteretic damping) to 1 (the full energy of the loops)."},
    {Quantity::mortar_strength, "mortar strength", "kgf/cm2", 0, true, kNone, 5, 300,
     "MPa typed for kgf/cm2?", "a digit too many?",
     "Masonry mortars range from weak lime mortar (about 5 kgf/cm2, 0.5 MPa) to strong cement "
     "mortar (about 250 kgf/cm2, 25 MPa); 300 kgf/cm2 is beyond any mortar of a brick wall. A "
     "strength must be positive: the bond, tensile and prism strengths are powers of it with "
     "fractional exponents."},
    {Quantity::brick_strength, "brick strength", "kgf/cm2", 0, true, kNone, 30, 1500,
     "MPa typed for kgf/cm2?", "a digit too many?",
     "Fired clay bricks range from soft bricks (about 30 kgf/cm2, 3 MPa) to engineering bricks "
     "(about 1000 kgf/cm2, 100 MPa); 1500 kgf/cm2 is beyond any brick. A strength must be "
     "positive: the prism strength is a power of it with a fractional exponent."},
};

// %g keeps six significant digits and drops trailing zeros: 70.4 stays "70.4", while 2000000
// becomes "2e+06".
std::string number(double v) { return format("%g", v); }

// A percent sign follows the number directly, as in "3%"; other units take a space, as in "5 cm",
// and an empty unit adds nothing.
std::string with_unit(double v, const char* unit) {
  std::string s = number(v);
  if (*unit == '\0') return s;
  return s + (std::string(unit) == "%" ? "" : " ") + unit;
}

}  // namespace

// The table is built during static initialisation, so it must not be asked for from the static
// initialisers of another source file.
const std::vector<Bound>& plausibility_table() { return kTable; }

const Bound& bound(Quantity q) {
  for (const Bound& b : kTable)
    if (b.quantity == q) return b;
  // Reached only by a quantity without a row: a new enumerator of Quantity needs its row in kTable
  // as well.
  throw std::logic_error("no bound for this quantity");
}

// Throws what Stop::report returns, so callers may rely on nothing after it being run.
void Plausibility::error(const std::string& text) const {
  throw Stop::report("\n" + where_() + ": " + text);
}

void Plausibility::warn(const std::string& text) const { console_.warn(where_() + ": " + text); }

// The negated test refuses nan along with zero and negative values; value <= 0 would let nan
// through.
void Plausibility::positive(const char* field, double value, const char* unit) const {
  if (!(value > 0))
    error(format("%s: %s must be greater than 0", field, with_unit(value, unit).c_str()));
}

void Plausibility::check(Quantity q, const char* field, double value) const {
  const Bound& b = bound(q);
  // An open minimum is itself refused: a floor mass of 0 is an error, while kappa 0 is accepted.
  // Written as negations, both comparisons also count nan as below the minimum.
  const bool below_min = b.min_open ? !(value > b.min) : !(value >= b.min);
  if (below_min || value > b.max || std::isnan(value)) {
    // For kappa 1.2 this gives "between 0 and 1"; without a maximum, a floor mass of 0 gives
    // "greater than 0 t".
    std::string range =
        b.max == kNone
            ? std::string(b.min_open ? "greater than " : "at least ") + with_unit(b.min, b.unit)
            : "between " + number(b.min) + " and " + with_unit(b.max, b.unit);
    error(format("%s: %s must be %s (%s)", field, with_unit(value, b.unit).c_str(), range.c_str(),
                 b.name));
  }
  // A row without a hint adds nothing, so no empty parentheses end the message.
  auto hinted = [](const char* hint) {
    return *hint == '\0' ? std::string() : std::string(" (") + hint + ")";
  };
  // Seen only by values that passed the error test, since error throws. The limits themselves
  // bring no warning: a concrete strength of 70.4 passes silently, while 70 is told with the hint
  // about MPa.
  if (value < b.low)
    warn(format("%s %s is below the plausible %s of %s%s", field, with_unit(value, b.unit).c_str(),
                b.name, with_unit(b.low, b.unit).c_str(), hinted(b.low_hint).c_str()));
  else if (value > b.high)
    warn(format("%s %s is above the plausible %s of %s%s", field, with_unit(value, b.unit).c_str(),
                b.name, with_unit(b.high, b.unit).c_str(), hinted(b.high_hint).c_str()));
}

std::string ordinal(int n) {
  const char* suffix = "th";
  // Numbers ending in 11, 12 or 13 keep "th" whatever their last digit: 112 leaves 12 and becomes
  // "112th", while 23 goes on to its last digit 3 and becomes "23rd".
  if (n % 100 < 11 || n % 100 > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

}  // namespace common
