#pragma once

// Scalar models of the fixed orders of the kernels' sums, in every variant: the reductions,
// the FIR kernels, the biquad cascade and the polynomial, written with plain C++ arithmetic
// in the element type from a description of the variant's order (lanes, accumulators, the fold
// of 512-bit registers, fused products), independent of the kernels' register code.

#include "testing/KernelTestSupport.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace krn_test
{
// How one variant orders a sum.
struct SumShape
{
    unsigned int lanes;         // of one register
    unsigned int registers = 1; // per main-loop step, each adding into an accumulator of its own
    bool fold = false;          // 512-bit lanes folded onto 256 bits before the tree of pairs
    bool fused = false;         // products enter their sums with a single rounding
};

// The sums whose order differs between the variants.
enum class Summed
{
    mean,
    sumSq,
    dot, // dotProduct and dotProduct2
    conv,
    downsample // vDownsample and vDownsample2
};

// The reference kernels: registers of 16 bytes, four of them per step for the sum of squares,
// eight elements per step for the dot products; nothing fused.
template <typename T>
SumShape referenceShape(Summed op)
{
    const unsigned int lanes = 16 / sizeof(T);
    return {lanes, op == Summed::sumSq ? 4u : op == Summed::dot ? 8 / lanes : 1u};
}

// The variant's order: the wide variants take 32-byte registers (AVX-512 64-byte ones for the
// dot products and the decimation, folded before the lanes' tree) with as many accumulators as
// the reference, and the variants with FMA3 fuse every product into its sum.
template <typename T>
SumShape shapeOf(const Variant& v, Summed op)
{
    if (v.alignment == 16)
        return referenceShape<T>(op);
    const bool wider = v.alignment == 64 && (op == Summed::dot || op == Summed::downsample);
    const unsigned int lanes = (wider ? 64 : 32) / sizeof(T);
    const unsigned int registers = op == Summed::sumSq ? 4 : op == Summed::dot ? (sizeof(T) == 4 ? 2 : 4) : 1;
    return {lanes, registers, wider, v.fma};
}

// a·b + c with the product exact and one rounding, by the processor's instruction (so under
// the thread's rounding and denormal modes, as the kernels compute it).
__attribute__((target("fma"))) inline float fusedMultiplyAdd(float a, float b, float c)
{
    return __builtin_fmaf(a, b, c);
}
__attribute__((target("fma"))) inline double fusedMultiplyAdd(double a, double b, double c)
{
    return __builtin_fma(a, b, c);
}

// a·b + c, fused or with the product rounded first.
template <typename T>
T multiplyAdd(bool fused, T a, T b, T c)
{
    return fused ? fusedMultiplyAdd(a, b, c) : a * b + c;
}

template <typename T>
T pairTree(const T* lanes, std::size_t count)
{
    return count == 1 ? lanes[0] : pairTree(lanes, count / 2) + pairTree(lanes + count / 2, count / 2);
}

// The lanes of one register summed as a tree of pairs, ((l0 + l1) + (l2 + l3)) + ..., after
// the fold l[j] + l[j + half] when the shape folds.
template <typename T>
T laneTree(std::vector<T> lanes, bool fold)
{
    std::size_t count = lanes.size();
    if (fold)
    {
        count /= 2;
        for (std::size_t j = 0; j < count; ++j)
            lanes[j] = lanes[j] + lanes[j + count];
    }
    return pairTree(lanes.data(), count);
}

// The sum over i < n of factors(i).first · factors(i).second: element i of the main part (the
// first n / step · step elements, step = lanes · registers) adds into lane i % lanes of
// accumulator (i % step) / lanes; the accumulators are added left to right, then the lanes.
// The rest follows one element at a time, either added straight onto that total or, with
// separateTail, summed from +0 on its own and added last.
template <typename T, typename Factors>
T orderedSum(unsigned int n, const SumShape& shape, bool separateTail, Factors factors)
{
    const unsigned int step = shape.lanes * shape.registers;
    const unsigned int nv = n / step * step;
    const auto term = [&](T sum, unsigned int i) {
        const std::pair<T, T> f = factors(i);
        return multiplyAdd(shape.fused, f.first, f.second, sum);
    };
    std::vector<std::vector<T>> acc(shape.registers, std::vector<T>(shape.lanes, T(0)));
    for (unsigned int i = 0; i < nv; ++i)
    {
        T& a = acc[(i % step) / shape.lanes][i % shape.lanes];
        a = term(a, i);
    }
    std::vector<T> v = acc[0];
    for (unsigned int k = 1; k < shape.registers; ++k)
        for (unsigned int l = 0; l < shape.lanes; ++l)
            v[l] = v[l] + acc[k][l];
    T s = laneTree(v, shape.fold);
    if (!separateTail)
    {
        for (unsigned int i = nv; i < n; ++i)
            s = term(s, i);
        return s;
    }
    if (nv == n)
        return s;
    T t = 0;
    for (unsigned int i = nv; i < n; ++i)
        t = term(t, i);
    return s + t;
}

// out[o] = the sum over k < m of in[start + o·step + k] · taps[k]: the outputs in whole blocks
// of `lanes` sum the taps below the largest multiple of `lanes` in interleaved lane sums, then
// the lanes' tree, then the remaining taps one at a time; the other outputs are one chain
// from +0 in tap order.
template <typename T>
std::vector<T> firModel(const SumShape& shape, const std::vector<T>& in, std::ptrdiff_t start, int step,
                        const std::vector<T>& taps, unsigned int n)
{
    const auto m = static_cast<unsigned int>(taps.size());
    const unsigned int mv = m / shape.lanes * shape.lanes;
    std::vector<T> out(n);
    for (unsigned int o = 0; o < n; ++o)
    {
        const T* x = in.data() + start + static_cast<std::ptrdiff_t>(o) * step;
        T sum = 0;
        unsigned int k = 0;
        if (o < n / shape.lanes * shape.lanes)
        {
            std::vector<T> lanes(shape.lanes, T(0));
            for (; k < mv; ++k)
                lanes[k % shape.lanes] = multiplyAdd(shape.fused, x[k], taps[k], lanes[k % shape.lanes]);
            sum = laneTree(lanes, shape.fold);
        }
        for (; k < m; ++k)
            sum = multiplyAdd(shape.fused, x[k], taps[k], sum);
        out[o] = sum;
    }
    return out;
}

// Transposed direct form II, sample by sample through every section (6 coefficients and 2
// states each): y = b0·x + s1, s1 = (b1·x + s2) - a1·y, s2 = b2·x - a2·y, where a variant with
// FMA3 fuses every product but a2·y into its sum.
template <typename T>
void biquadModel(bool fused, T* x, unsigned int n, const T* coeffs, T* state, unsigned int sections)
{
    for (unsigned int t = 0; t < n && sections > 0; ++t)
    {
        for (unsigned int j = 0; j < sections; ++j)
        {
            const T* c = coeffs + 6 * j;
            T& s1 = state[2 * j];
            T& s2 = state[2 * j + 1];
            const T y = multiplyAdd(fused, c[0], x[t], s1);
            s1 = multiplyAdd(fused, -c[4], y, multiplyAdd(fused, c[1], x[t], s2));
            s2 = multiplyAdd(fused, c[2], x[t], -(c[5] * y));
            x[t] = y;
        }
    }
}

// Running powers: c[m-1] + c[m-2]·x + ..., each power the previous one times x and each term
// added as it is formed; no coefficient gives 0.
template <typename T>
T polynomialModel(bool fused, T x, const std::vector<T>& c)
{
    const int m = static_cast<int>(c.size());
    if (m == 0)
        return 0;
    T sum = c[m - 1];
    T power = x;
    for (int k = m - 2; k >= 0; --k)
    {
        sum = multiplyAdd(fused, power, c[k], sum);
        power = power * x;
    }
    return sum;
}
} // namespace krn_test
