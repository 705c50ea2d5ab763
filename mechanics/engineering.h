// Constants of the engineering shared by the member programs.
#pragma once

namespace mechanics {

// A reinforcing bar is given by its size number n, its diameter in eighths of an inch; its area is
// kBarArea x n x n cm2 (pi/4 x (n/8 x 2.54)^2, rounded as the method holds it).
inline constexpr double kBarArea = 0.079173;

// Modulus of elasticity of the reinforcing steel, kgf/cm2.
inline constexpr double kEs = 2040000;

// pi, where a formula takes it in full (bar diameters from areas, degrees); the formulas that hold
// a rounded pi keep their own factor where they stand.
inline constexpr double kPi = 3.14159265358979323846;

}  // namespace mechanics
