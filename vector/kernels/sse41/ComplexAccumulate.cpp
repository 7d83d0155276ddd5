/*
 * Adds products of complex arrays, held as separate real and imaginary arrays, onto one
 * accumulator or onto two that share an operand. The public float and double overloads forward to
 * a template, which hands elementwise a list of inputs, a list of outputs and two formulas, one
 * for blocks and one for the leftover elements. The accumulators stand in both lists, because
 * their old values enter the sum. Position alone ties an array to a formula's parameter or result,
 * so lists and formulas must change together.
 */
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Elementwise.h"

// Split complex multiply-accumulate, acc += a * b. The vector part and the tail round in
// different orders, so their last bits can differ for the same inputs.

using namespace krn_sse41;

namespace
{
constexpr auto blockStep = [](auto ar, auto ai, auto br, auto bi, auto re, auto im) {
    return std::array{ar * br + (re - ai * bi), ar * bi + (ai * br + im)};
};
// The grouping is part of the result. In float, with ar * br = 1 and both re and ai * bi at
// 16777216, blockStep gives 1 + 0 = 1, while this gives 16777216 - 16777216 = 0, the 1 being lost
// in the first sum.
constexpr auto tailStep = [](auto ar, auto ai, auto br, auto bi, auto re, auto im) {
    return std::array{(ar * br + re) - ai * bi, (ar * bi + ai * br) + im};
};

// Two accumulators updated with a * c and b * c, sharing the operand c.
template <typename Step>
constexpr auto sharedOperand(Step step)
{
    return [step](auto ar, auto ai, auto br, auto bi, auto cr, auto ci, auto re1, auto im1, auto re2, auto im2) {
        const auto first = step(ar, ai, cr, ci, re1, im1);
        const auto second = step(br, bi, cr, ci, re2, im2);
        return std::array{first[0], first[1], second[0], second[1]};
    };
}

// Four elements per step: one float register, two double registers.
template <typename T>
void mulAdd(const T* ar, const T* ai, const T* br, const T* bi, T* re, T* im, unsigned n)
{
    elementwise<T, 4 / Reg<T>::lanes>(std::array<const T*, 6>{ar, ai, br, bi, re, im}, std::array{re, im}, n,
                                      blockStep, tailStep);
}

template <typename T>
void mulAdd2(const T* ar, const T* ai, const T* br, const T* bi, const T* cr, const T* ci, T* re1, T* im1, T* re2,
             T* im2, unsigned n)
{
    // One register per step for both types, so a step covers four floats but only two doubles.
    elementwise<T, 1>(std::array<const T*, 10>{ar, ai, br, bi, cr, ci, re1, im1, re2, im2},
                      std::array{re1, im1, re2, im2}, n, sharedOperand(blockStep), sharedOperand(tailStep));
}
} // namespace

void KRNSSE41::zvMulAdd(const float* are, const float* aim, const float* bre, const float* bim, float* outRe,
                        float* outIm, unsigned int n) const
{
    mulAdd(are, aim, bre, bim, outRe, outIm, n);
}

void KRNSSE41::zvMulAdd(const double* are, const double* aim, const double* bre, const double* bim, double* outRe,
                        double* outIm, unsigned int n) const
{
    mulAdd(are, aim, bre, bim, outRe, outIm, n);
}

void KRNSSE41::zvMulAdd2(const float* are, const float* aim, const float* bre, const float* bim, const float* cre,
                         const float* cim, float* out1Re, float* out1Im, float* out2Re, float* out2Im,
                         unsigned int n) const
{
    mulAdd2(are, aim, bre, bim, cre, cim, out1Re, out1Im, out2Re, out2Im, n);
}

void KRNSSE41::zvMulAdd2(const double* are, const double* aim, const double* bre, const double* bim,
                         const double* cre, const double* cim, double* out1Re, double* out1Im, double* out2Re,
                         double* out2Im, unsigned int n) const
{
    mulAdd2(are, aim, bre, bim, cre, cim, out1Re, out1Im, out2Re, out2Im, n);
}
