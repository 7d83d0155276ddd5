#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Reg.h"

#include <array>
#include <cstddef>

// Sums in a fixed order, so that every result is defined to the last bit: lane-wise
// accumulators over the blocks, folded left to right and then across the lanes; the elements
// after the last block follow one at a time.

using namespace krn_sse41;

namespace
{
// Register k of every block adds into accumulator k.
template <typename T, int Regs>
struct BlockSums
{
    std::array<Reg<T>, Regs> acc;

    BlockSums() { acc.fill(Reg<T>::zero()); }

    T total() const
    {
        Reg<T> v = acc[0];
        for (int k = 1; k < Regs; ++k)
            v = v + acc[k];
        return v.hsum();
    }
};

// One register per block; the tail elements are added straight to the block total.
template <typename T>
T plainSum(const T* x, unsigned n)
{
    BlockSums<T, 1> sums;
    const unsigned nv = forBlocks<Reg<T>::lanes>(n, isAligned(x), [&](int i, auto io) {
        sums.acc[0] = sums.acc[0] + io.load(x + i);
    });
    T s = sums.total();
    for (unsigned i = nv; i < n; ++i)
        s = s + x[i];
    return s;
}

// The sums of a[j][i] * c[i] for every row j, in one pass that loads c once for all rows.
// Blocks of Regs registers, one accumulator per register and row; the tail forms a separate
// sum from 0 that is added to the block total at the end.
template <typename T, int Regs, std::size_t Rows>
std::array<T, Rows> productSums(const std::array<const T*, Rows>& a, const T* c, unsigned n)
{
    constexpr int lanes = Reg<T>::lanes;
    std::array<BlockSums<T, Regs>, Rows> sums;
    const unsigned nv = forBlocks<Regs * lanes>(n, allAligned(a) && isAligned(c), [&](int i, auto io) {
        for (int k = 0; k < Regs; ++k)
        {
            const Reg<T> cv = io.load(c + i + k * lanes);
            for (std::size_t j = 0; j < Rows; ++j)
                sums[j].acc[k] = sums[j].acc[k] + io.load(a[j] + i + k * lanes) * cv;
        }
    });
    std::array<T, Rows> s;
    for (std::size_t j = 0; j < Rows; ++j)
    {
        s[j] = sums[j].total();
        if (nv == n)
            continue;
        T t = 0;
        for (unsigned i = nv; i < n; ++i)
            t = t + a[j][i] * c[i];
        s[j] = s[j] + t;
    }
    return s;
}

// Eight elements per block: two float registers or four double registers.
template <typename T>
constexpr int dotRegs = 8 / Reg<T>::lanes;

template <typename T>
T sumOfSquares(const T* x, unsigned n)
{
    return productSums<T, 4, 1>({x}, x, n)[0];
}

template <typename T>
void dot(const T* a, const T* b, T* result, unsigned n)
{
    *result = productSums<T, dotRegs<T>, 1>({a}, b, n)[0];
}

template <typename T>
void dot2(const T* a, const T* b, const T* c, T* result1, T* result2, unsigned n)
{
    const std::array<T, 2> s = productSums<T, dotRegs<T>, 2>({a, b}, c, n);
    *result1 = s[0];
    *result2 = s[1];
}

// Through the interface, so that a variant's own sum of squares serves its mean of squares.
template <typename T>
void meanOfSquares(const KRNSIMD& kernels, const T* x, T* result, unsigned n)
{
    kernels.sumSq(x, result, n);
    *result = *result / static_cast<T>(n);
}
} // namespace

void KRNSSE41::mean(const float* x, float* result, unsigned int n) const { *result = plainSum(x, n) / static_cast<float>(n); }
void KRNSSE41::mean(const double* x, double* result, unsigned int n) const { *result = plainSum(x, n) / static_cast<double>(n); }
void KRNSSE41::meanSq(const float* x, float* result, unsigned int n) const { meanOfSquares(*this, x, result, n); }
void KRNSSE41::meanSq(const double* x, double* result, unsigned int n) const { meanOfSquares(*this, x, result, n); }
void KRNSSE41::sumSq(const float* x, float* result, unsigned int n) const { *result = sumOfSquares(x, n); }
void KRNSSE41::sumSq(const double* x, double* result, unsigned int n) const { *result = sumOfSquares(x, n); }
void KRNSSE41::dotProduct(const float* a, const float* b, float* result, unsigned int n) const { dot(a, b, result, n); }
void KRNSSE41::dotProduct(const double* a, const double* b, double* result, unsigned int n) const { dot(a, b, result, n); }

void KRNSSE41::dotProduct2(const float* a, const float* b, const float* c, float* result1, float* result2,
                           unsigned int n) const
{
    dot2(a, b, c, result1, result2, n);
}

void KRNSSE41::dotProduct2(const double* a, const double* b, const double* c, double* result1, double* result2,
                           unsigned int n) const
{
    dot2(a, b, c, result1, result2, n);
}
