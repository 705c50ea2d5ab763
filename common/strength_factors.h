// Factors on the material strengths of a member program's members, for a caller that evaluates a
// building many times with its strengths drawn at random. Applied to the values after they are
// read and checked, before any stage uses them; the files and their checks stay as they are.
#pragma once

#include <functional>

namespace common {

struct StrengthFactors {
  double concrete = 1;  // fcp of columns and walls
  double steel = 1;     // fy and fu of main bars, fyh of hoops (one factor for all)
  double masonry = 1;   // brick and mortar strengths
};

// The factors of member i (1-based, in file order) of the program's input file.
using MemberFactors = std::function<StrengthFactors(int member)>;

// A strength times its factor, rounded once to the stored float.
inline float scaled(float value, double factor) {
  return static_cast<float>(double(value) * factor);
}

}  // namespace common
