#pragma once

// The value types of our stand-in for the platform vector library. Strides count elements and
// may be negative (the pointer then addresses the first element visited); counts are unsigned.
namespace vplat
{
using vDSP_Stride = long;
using vDSP_Length = unsigned long;

// One interleaved complex value: real part first.
struct DSPComplex
{
    float real;
    float imag;
};

struct DSPDoubleComplex
{
    double real;
    double imag;
};

// Split complex data: the real parts in one array, the imaginary parts in another.
struct DSPSplitComplex
{
    float* realp;
    float* imagp;
};

struct DSPDoubleSplitComplex
{
    double* realp;
    double* imagp;
};
} // namespace vplat
