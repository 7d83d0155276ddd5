#pragma once

// The main-loop steps of the kernels whose main part and tail round differently (the complex
// multiply-accumulates and the table kernels), per variant: a variant computes the elements
// below n rounded down to a multiple of its step in its main part, the rest in its tail.

#include "testing/KernelTestSupport.h"

namespace krn_test
{
enum class Stepped
{
    interleaved,  // zvMulAdd on KRNComplex values (counted in complex values)
    mulAddSplit,  // zvMulAdd on split arrays
    mulAdd2,      // zvMulAdd2
    lookup,       // vTabi, vTabiExtrp
    interpolation // vInterpQuad
};

template <typename T>
unsigned int stepOf(const Variant& v, Stepped op)
{
    // Per operation: the reference, the 256-bit variants and AVX-512, each for float and double.
    constexpr unsigned int steps[][3][2] = {
        {{4, 2}, {8, 4}, {8, 4}},      // interleaved
        {{4, 4}, {8, 8}, {16, 16}},    // mulAddSplit
        {{4, 2}, {8, 4}, {16, 8}},     // mulAdd2
        {{16, 8}, {32, 16}, {32, 32}}, // lookup
        {{16, 8}, {32, 16}, {32, 16}}, // interpolation
    };
    const int width = v.alignment == 16 ? 0 : v.alignment == 32 ? 1 : 2;
    return steps[static_cast<int>(op)][width][sizeof(T) == sizeof(double) ? 1 : 0];
}

// The elements of a count of n that the variant's main part computes.
template <typename T>
unsigned int mainPartOf(const Variant& v, Stepped op, unsigned int n)
{
    const unsigned int step = stepOf<T>(v, op);
    return n / step * step;
}

// Variants that compute alike: the same rounding of products (fused or not) and the same step.
template <typename T>
int sameStepAndRounding(const Variant& v, Stepped op)
{
    return static_cast<int>(stepOf<T>(v, op)) * 2 + (v.fma ? 1 : 0);
}
} // namespace krn_test
