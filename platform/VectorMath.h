#pragma once

// vForce: element-wise functions over *n elements (dense arrays, the output first). A negative
// count does nothing; the output may be the input.
namespace vplat
{
void vvexp(double* y, const double* x, const int* n);
void vvexpf(float* y, const float* x, const int* n);
void vvlog(double* y, const double* x, const int* n);
void vvlogf(float* y, const float* x, const int* n);
void vvsqrt(double* y, const double* x, const int* n);
void vvsqrtf(float* y, const float* x, const int* n);
void vvrsqrt(double* y, const double* x, const int* n); // 1 / sqrt(x)
void vvrsqrtf(float* y, const float* x, const int* n);
void vvsin(double* y, const double* x, const int* n);
void vvsinf(float* y, const float* x, const int* n);
void vvcos(double* y, const double* x, const int* n);
void vvcosf(float* y, const float* x, const int* n);
void vvatan(double* y, const double* x, const int* n);
void vvatanf(float* y, const float* x, const int* n);
void vvfloor(double* y, const double* x, const int* n);
void vvfloorf(float* y, const float* x, const int* n);
// The nearest integer, a tie to the even one (0.5 gives 0, 1.5 and 2.5 give 2), whatever the
// thread's rounding mode.
void vvnint(double* y, const double* x, const int* n);
void vvnintf(float* y, const float* x, const int* n);
// Sine into the first output, cosine into the second.
void vvsincos(double* sine, double* cosine, const double* x, const int* n);
void vvsincosf(float* sine, float* cosine, const float* x, const int* n);
// z = x ^ y: the exponents come before the bases.
void vvpow(double* z, const double* y, const double* x, const int* n);
void vvpowf(float* z, const float* y, const float* x, const int* n);
// z = atan2(y, x)
void vvatan2(double* z, const double* y, const double* x, const int* n);
void vvatan2f(float* z, const float* y, const float* x, const int* n);
// z = |magnitude| with the sign of sign
void vvcopysign(double* z, const double* magnitude, const double* sign, const int* n);
void vvcopysignf(float* z, const float* magnitude, const float* sign, const int* n);
} // namespace vplat
