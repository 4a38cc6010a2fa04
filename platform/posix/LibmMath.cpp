/*
 * Forwards sine, cosine and power to the standard maths library, with angles in radians.
 */
#include "platform/system/Math.h"

#include <cmath>

namespace platform {

double Sin(double radians) { return std::sin(radians); }
double Cos(double radians) { return std::cos(radians); }
double Pow(double base, double exponent) { return std::pow(base, exponent); }

}  // namespace platform
