#pragma once

namespace platform {

// The sines, cosines and powers the game's motion is made of. They must come out the same
// to the last bit on every platform, or a recorded run would not replay elsewhere: on Linux
// they are the C library's own; on Windows, where MinGW's library computes them on the x87
// unit and differs in the last bits, correctly rounded ones (RoundedMath.h) that agree with
// Linux's.
double Sin(double radians);
double Cos(double radians);
double Pow(double base, double exponent);

}  // namespace platform
