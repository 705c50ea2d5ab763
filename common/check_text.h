// Words that the checks of the member programs share: how a code character read from an input
// file is shown, and the error of a length, spacing or strength that a formula divides by.
#pragma once

#include <string>

#include "common/plausibility.h"

namespace common {

// A code character as the messages show it: 'S' quoted, or a name for one that does not print:
// "(a line end)", "(a blank)", "(character 7)" (its byte value, 0 to 255).
std::string shown(char c);

// "FIELD: VALUE UNIT must be greater than 0 (WHY)", an error of `at`, when `value` is not greater
// than 0 (NaN included); `unit` "" for a value without one, `why` the formula that divides by it.
void positive(const Plausibility& at, const char* field, float value, const char* unit,
              const char* why);

}  // namespace common
