#pragma once

// Shared shape of the SSE4.1 kernels: register types per element type, one set of
// arithmetic and bit helpers that work on a register and on a single element alike (so a
// formula is written once for the vector part and the scalar tail), aligned and unaligned
// memory access, and the blocked loop with its alignment test and scalar tail.
//
// Include only from files of this folder: everything here is compiled with -msse4.1 and
// lives in krn_sse41, so no inline code is ever shared with a wider variant.

#include <smmintrin.h>

#include <bit>
#include <cstdint>
#include <type_traits>

namespace krn_sse41
{
constexpr unsigned int kAlignment = 16;

// One register of lanes for each element type.
// clang-format off
template <typename T> struct RegisterOf;
template <> struct RegisterOf<float> { using type = __m128; };
template <> struct RegisterOf<double> { using type = __m128d; };
template <> struct RegisterOf<int> { using type = __m128i; };
template <typename T> using Reg = typename RegisterOf<T>::type;

template <typename T> constexpr int kLanes = 16 / static_cast<int>(sizeof(T));
// clang-format on

// True when every address lies on the 16-byte grid.
template <typename... P>
inline bool allAligned(const P*... p)
{
    return ((reinterpret_cast<std::uintptr_t>(p) | ... | std::uintptr_t{0}) & (kAlignment - 1)) == 0;
}

// Elements covered by whole steps of `step` elements; the count is taken as a signed
// 32-bit integer, so a count of 2^31 or more leaves everything to the tail loop's bound.
inline unsigned int vectorCount(unsigned int n, int step)
{
    const int nv = static_cast<int>(n) / step * step;
    return nv > 0 ? static_cast<unsigned int>(nv) : 0u;
}

// ---- Register and element helpers: the same name for a register and for one element ----

inline __m128 splat(float s) { return _mm_set1_ps(s); }
inline __m128d splat(double s) { return _mm_set1_pd(s); }
inline __m128i splat(int s) { return _mm_set1_epi32(s); }

inline __m128 add(__m128 a, __m128 b) { return _mm_add_ps(a, b); }
inline __m128d add(__m128d a, __m128d b) { return _mm_add_pd(a, b); }
inline __m128i add(__m128i a, __m128i b) { return _mm_add_epi32(a, b); }
inline __m128 sub(__m128 a, __m128 b) { return _mm_sub_ps(a, b); }
inline __m128d sub(__m128d a, __m128d b) { return _mm_sub_pd(a, b); }
inline __m128 mul(__m128 a, __m128 b) { return _mm_mul_ps(a, b); }
inline __m128d mul(__m128d a, __m128d b) { return _mm_mul_pd(a, b); }
inline __m128i mul(__m128i a, __m128i b) { return _mm_mullo_epi32(a, b); }
inline __m128 div(__m128 a, __m128 b) { return _mm_div_ps(a, b); }
inline __m128d div(__m128d a, __m128d b) { return _mm_div_pd(a, b); }

inline float add(float a, float b) { return a + b; }
inline double add(double a, double b) { return a + b; }
inline float sub(float a, float b) { return a - b; }
inline double sub(double a, double b) { return a - b; }
inline float mul(float a, float b) { return a * b; }
inline double mul(double a, double b) { return a * b; }
inline float div(float a, float b) { return a / b; }
inline double div(double a, double b) { return a / b; }
// 32-bit two's complement: wraps, computed unsigned so that nothing is undefined.
inline int add(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
inline int mul(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }

inline __m128 bitAnd(__m128 a, __m128 b) { return _mm_and_ps(a, b); }
inline __m128d bitAnd(__m128d a, __m128d b) { return _mm_and_pd(a, b); }
inline __m128 bitOr(__m128 a, __m128 b) { return _mm_or_ps(a, b); }
inline __m128d bitOr(__m128d a, __m128d b) { return _mm_or_pd(a, b); }
inline __m128 bitXor(__m128 a, __m128 b) { return _mm_xor_ps(a, b); }
inline __m128d bitXor(__m128d a, __m128d b) { return _mm_xor_pd(a, b); }
// (NOT a) AND b, as the instruction has it.
inline __m128 bitAndNot(__m128 a, __m128 b) { return _mm_andnot_ps(a, b); }
inline __m128d bitAndNot(__m128d a, __m128d b) { return _mm_andnot_pd(a, b); }

// clang-format off
template <typename T> struct BitsOf;
template <> struct BitsOf<float> { using type = std::uint32_t; };
template <> struct BitsOf<double> { using type = std::uint64_t; };
template <typename T> using Bits = typename BitsOf<T>::type;
// clang-format on

template <typename T, typename F>
inline T onBits(T a, T b, F f)
{
    return std::bit_cast<T>(static_cast<Bits<T>>(f(std::bit_cast<Bits<T>>(a), std::bit_cast<Bits<T>>(b))));
}

template <typename T>
requires std::is_floating_point_v<T>
inline T bitAnd(T a, T b)
{
    return onBits(a, b, [](auto x, auto y) { return x & y; });
}
template <typename T>
requires std::is_floating_point_v<T>
inline T bitOr(T a, T b)
{
    return onBits(a, b, [](auto x, auto y) { return x | y; });
}
template <typename T>
requires std::is_floating_point_v<T>
inline T bitXor(T a, T b)
{
    return onBits(a, b, [](auto x, auto y) { return x ^ y; });
}
template <typename T>
requires std::is_floating_point_v<T>
inline T bitAndNot(T a, T b)
{
    return onBits(a, b, [](auto x, auto y) { return ~x & y; });
}

// The element with only its sign bit set (-0).
template <typename T>
inline T signBit()
{
    return std::bit_cast<T>(Bits<T>{1} << (8 * sizeof(T) - 1));
}

// ---- Memory access: the policy object chooses aligned or unaligned loads and stores ----

struct Aligned
{
    static __m128 load(const float* p) { return _mm_load_ps(p); }
    static __m128d load(const double* p) { return _mm_load_pd(p); }
    static __m128i load(const int* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }
    static void store(float* p, __m128 v) { _mm_store_ps(p, v); }
    static void store(double* p, __m128d v) { _mm_store_pd(p, v); }
    static void store(int* p, __m128i v) { _mm_store_si128(reinterpret_cast<__m128i*>(p), v); }
};

struct Unaligned
{
    static __m128 load(const float* p) { return _mm_loadu_ps(p); }
    static __m128d load(const double* p) { return _mm_loadu_pd(p); }
    static __m128i load(const int* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void store(float* p, __m128 v) { _mm_storeu_ps(p, v); }
    static void store(double* p, __m128d v) { _mm_storeu_pd(p, v); }
    static void store(int* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
};

// ---- The blocked loop ----

// Runs vectorStep(access, i) for i = 0, step, 2 step, ... below the vector count, with the
// aligned policy when every given array lies on the grid and the unaligned one otherwise,
// then tailStep(i) for the remaining elements in increasing order.
template <int Step, typename VectorStep, typename TailStep, typename... P>
inline void blockedLoop(unsigned int n, VectorStep&& vectorStep, TailStep&& tailStep, const P*... arrays)
{
    const unsigned int nv = vectorCount(n, Step);
    if (allAligned(arrays...))
        for (unsigned int i = 0; i < nv; i += Step)
            vectorStep(Aligned{}, i);
    else
        for (unsigned int i = 0; i < nv; i += Step)
            vectorStep(Unaligned{}, i);
    for (unsigned int i = nv; i < n; ++i)
        tailStep(i);
}

// Operands of an element-wise formula: an input array read at the element's index, or a
// scalar copied into every lane of one register before the loop.
template <typename T>
struct Array
{
    const T* p;
    template <typename Access>
    Reg<T> reg(Access, unsigned int i) const
    {
        return Access::load(p + i);
    }
    T at(unsigned int i) const { return p[i]; }
    const T* address() const { return p; }
};

template <typename T>
struct Scalar
{
    T s;
    Reg<T> v = splat(s);
    template <typename Access>
    Reg<T> reg(Access, unsigned int) const
    {
        return v;
    }
    T at(unsigned int) const { return s; }
    // A scalar is not an array: it takes no part in the alignment test.
    const T* address() const { return nullptr; }
};

// clang-format off
template <typename T> Array(const T*) -> Array<T>;
template <typename T> Array(T*) -> Array<T>;
template <typename T> Scalar(T) -> Scalar<T>;
// clang-format on

// out[i] = formula(operands at i), `Registers` registers per step. Each step computes all of
// its registers from its loaded inputs before it stores any of them, so an output that is the
// very same array as an input is read before it is written. The tail runs tailFormula, which
// is the same formula for every operation except those whose tail rounds in another order.
template <int Registers, typename T, typename VectorFormula, typename TailFormula, typename... Operands>
inline void mapWithTail(unsigned int n, VectorFormula&& vectorFormula, TailFormula&& tailFormula, T* out,
                        Operands... operands)
{
    constexpr int lanes = kLanes<T>;
    blockedLoop<Registers * lanes>(
        n,
        [&](auto access, unsigned int i) {
            Reg<T> r[Registers];
            for (int k = 0; k < Registers; ++k)
                r[k] = vectorFormula(operands.reg(access, i + k * lanes)...);
            for (int k = 0; k < Registers; ++k)
                decltype(access)::store(out + i + k * lanes, r[k]);
        },
        [&](unsigned int i) { out[i] = tailFormula(operands.at(i)...); }, static_cast<const T*>(out),
        operands.address()...);
}

template <int Registers, typename T, typename Formula, typename... Operands>
inline void map(unsigned int n, Formula&& formula, T* out, Operands... operands)
{
    mapWithTail<Registers>(n, formula, formula, out, operands...);
}
} // namespace krn_sse41
