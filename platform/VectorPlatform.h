#pragma once

#include <cstddef>

// Our stand-in for the platform vector library (vDSP, vForce and the BLAS strided copy).
// Routine names and argument orders follow the platform's, so callers read the same;
// strides are element strides and counts come last.
namespace vplat
{
using vDSP_Stride = long;
using vDSP_Length = unsigned long;

void vDSP_vfilli(const int* value, int* out, vDSP_Stride outStride, vDSP_Length n);
} // namespace vplat
