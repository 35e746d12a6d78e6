#pragma once
// Numeric constants of the math library.

#include <cfloat>

inline constexpr double MoxPI = 3.14159265358979323846;
// The largest finite double, 1.7976931348623157e308.
inline constexpr double MoxdoubleMax = DBL_MAX;
