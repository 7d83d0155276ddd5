// Sums in a fixed order, so that every result is defined to the last bit: lane-wise
// accumulators over the blocks, folded left to right and then across the lanes; the elements
// after the last block follow one at a time.
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Lanes.h"

#include <array>

namespace krn_sse41
{
namespace
{
constexpr auto noTail = [](unsigned int) {};

// Register k of every block adds into accumulator k.
template <typename T, int Registers>
struct BlockSums
{
    Reg<T> acc[Registers];

    BlockSums()
    {
        for (Reg<T>& a : acc)
            a = splat(T(0));
    }

    T total() const
    {
        Reg<T> v = acc[0];
        for (int k = 1; k < Registers; ++k)
            v = add(v, acc[k]);
        return pairwiseSum(v);
    }
};

// One register per block; the tail elements are added straight to the block total.
template <typename T>
T plainSum(const T* x, unsigned int n)
{
    BlockSums<T, 1> sums;
    blockedLoop<kLanes<T>>(
        n, [&](auto access, unsigned int i) { sums.acc[0] = add(sums.acc[0], decltype(access)::load(x + i)); }, noTail,
        x);
    T s = sums.total();
    for (unsigned int i = vectorCount(n, kLanes<T>); i < n; ++i)
        s = add(s, x[i]);
    return s;
}

// The sums of row[i] * c[i] for every row, in one pass that loads c once for all rows.
// Blocks of `Registers` registers, one accumulator per register and row; the tail forms a
// separate sum from 0 that is added to the block total at the end.
template <int Registers, typename T, typename... Rows>
std::array<T, sizeof...(Rows)> productSums(const T* c, unsigned int n, const Rows*... rows)
{
    constexpr int lanes = kLanes<T>, block = Registers * lanes, count = sizeof...(Rows);
    const T* row[count] = {rows...};
    BlockSums<T, Registers> sums[count];
    blockedLoop<block>(
        n,
        [&](auto access, unsigned int i) {
            using Access = decltype(access);
            for (int k = 0; k < Registers; ++k)
            {
                const Reg<T> cv = Access::load(c + i + k * lanes);
                for (int j = 0; j < count; ++j)
                    sums[j].acc[k] = add(sums[j].acc[k], mul(Access::load(row[j] + i + k * lanes), cv));
            }
        },
        noTail, c, rows...);

    const unsigned int nv = vectorCount(n, block);
    std::array<T, count> s;
    for (int j = 0; j < count; ++j)
    {
        s[j] = sums[j].total();
        if (nv == n)
            continue;
        T t = 0;
        for (unsigned int i = nv; i < n; ++i)
            t = add(t, mul(row[j][i], c[i]));
        s[j] = add(s[j], t);
    }
    return s;
}

// Eight elements per block: two float registers or four double registers.
template <typename T>
constexpr int kDotRegisters = 8 / kLanes<T>;

template <typename T>
void mean(const T* x, T* result, unsigned int n)
{
    *result = plainSum(x, n) / static_cast<T>(n);
}

template <typename T>
void sumOfSquares(const T* x, T* result, unsigned int n)
{
    *result = productSums<4>(x, n, x)[0];
}

template <typename T>
void dot(const T* a, const T* b, T* result, unsigned int n)
{
    *result = productSums<kDotRegisters<T>>(b, n, a)[0];
}

template <typename T>
void dot2(const T* a, const T* b, const T* c, T* result1, T* result2, unsigned int n)
{
    const std::array<T, 2> s = productSums<kDotRegisters<T>>(c, n, a, b);
    *result1 = s[0];
    *result2 = s[1];
}

// Through the interface, so that a variant's own sum of squares serves its mean of squares.
template <typename T>
void meanOfSquares(const KRNSIMD& kernels, const T* x, T* result, unsigned int n)
{
    kernels.sumSq(x, result, n);
    *result = *result / static_cast<T>(n);
}
} // namespace
} // namespace krn_sse41

using namespace krn_sse41;

void KRNSSE41::mean(const float* x, float* result, unsigned int n) const { krn_sse41::mean(x, result, n); }
void KRNSSE41::mean(const double* x, double* result, unsigned int n) const { krn_sse41::mean(x, result, n); }
void KRNSSE41::meanSq(const float* x, float* result, unsigned int n) const { meanOfSquares(*this, x, result, n); }
void KRNSSE41::meanSq(const double* x, double* result, unsigned int n) const { meanOfSquares(*this, x, result, n); }
void KRNSSE41::sumSq(const float* x, float* result, unsigned int n) const { sumOfSquares(x, result, n); }
void KRNSSE41::sumSq(const double* x, double* result, unsigned int n) const { sumOfSquares(x, result, n); }
void KRNSSE41::dotProduct(const float* a, const float* b, float* result, unsigned int n) const { dot(a, b, result, n); }
void KRNSSE41::dotProduct(const double* a, const double* b, double* result, unsigned int n) const
{
    dot(a, b, result, n);
}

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
