// Plausibility of the values in the input files, checked after a member or building is read and
// before it is computed.
//   error    what is physically impossible or outside a quantity's definition (a floor mass of
//   zero,
//            a length a formula divides by that is not positive): the run stops, naming the file,
//            line and field;
//   warning  what is possible but most likely a slip (a strength typed in MPa, a mass in kg): the
//            value is computed as given and a warning says what looks wrong; the check log and
//            the results are those of the value as given.
// A value to which the method gives a meaning (no cover, no axial load, tension, no hoops, kappa
// 0, a count of 0) stays accepted. The bounds live in one table, each with its reason
// (plausibility.cc); the input reference of the documentation lists the same table.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/console.h"

namespace common {

// The quantities that have bounds.
enum class Quantity {
  concrete_strength,  // fcp, kgf/cm2
  steel_strength,     // yield and tensile strengths of bars and hoops, kgf/cm2
  member_dimension,   // section sizes and heights of columns, walls and brick walls, cm
  axial_load_ratio,   // N / (0.85 fcp Ag) of a column
  floor_mass,         // t
  initial_damping,    // percent
  kappa,              // damping modification, -
  mortar_strength,    // fmc of brick walls, kgf/cm2
  brick_strength,     // fbc of brick walls, kgf/cm2
};

// One row of the table. Outside [min, max] (above min only, when `min_open`) the value is an
// error; outside [low, high] a warning with the hint.
struct Bound {
  Quantity quantity;
  const char* name;  // "concrete strength"
  const char* unit;  // "kgf/cm2"; "" for a ratio
  double min;
  bool min_open;
  double max;
  double low, high;
  const char* low_hint;   // "MPa typed for kgf/cm2?" (may be empty)
  const char* high_hint;  // may be empty
  const char* reason;     // why these bounds
};

// The whole table, in the order of the documentation.
const std::vector<Bound>& plausibility_table();
const Bound& bound(Quantity q);

// The checks of one member or building: `where` is "S2.col:4: member 1 (C1)" (file, line and the
// member or floor), `field` the name the input reference gives ("fcp", "the floor mass"). Given as
// a function, `where` is made only when a message is written: most checks find nothing.
class Plausibility {
 public:
  Plausibility(Console& console, std::string where)
      : console_(console), where_([w = std::move(where)] { return w; }) {}
  Plausibility(Console& console, std::function<std::string()> where)
      : console_(console), where_(std::move(where)) {}

  // Against the table: an error stops, a warning is told and the value kept.
  void check(Quantity q, const char* field, double value) const;
  // A length or strength a formula divides by or takes the root of.
  void positive(const char* field, double value, const char* unit) const;
  // Errors and warnings of their own words, led by `where`.
  [[noreturn]] void error(const std::string& text) const;
  void warn(const std::string& text) const;

 private:
  Console& console_;
  std::function<std::string()> where_;
};

// "1st", "2nd", "23rd": for "line 58 starts a 5th member".
std::string ordinal(int n);

}  // namespace common
