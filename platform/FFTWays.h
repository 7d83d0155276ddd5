#pragma once

#include "platform/PlatformTypes.h"

#include <array>

namespace vplat::detail
{
// The ways a transform runs around FFTW (FFTEngine.h describes each).
enum class Way : unsigned char
{
    packed,
    split,
    halves,
    quarters,
};

// The number of parts FFTW transforms for a complex transform run packed, in halves or in quarters.
constexpr vDSP_Length partsOf(Way way)
{
    return way == Way::quarters ? 4 : way == Way::halves ? 2 : 1;
}

// Per log2n: how a complex transform of 2^log2n points runs, and whether a forward and an
// inverse real transform whose pairs number 2^log2n run as the pairs' complex transform (else
// packed). Chosen by measurement (bench/PlatformFFT.cpp) against Debian 12's FFTW 3.3.10 with
// estimated plans on x86-64 with AVX2: which way wins follows the algorithm FFTW's estimate picks
// for each length, not the length smoothly, so FFTW's own cost estimates choose badly. Longer
// lengths run packed. Halves and quarters serve only lengths whose parts start a whole number of
// SIMD vectors apart in the scratch, as FFTW's plans of the parts require: 16 points and more.
// From 64 to 2048 points split wins even with its copies into and out of the scratch: packed,
// halves and quarters (interleaved, or split with the radix step in the copies) all take 2 to
// 130 % longer.
struct LengthWays
{
    Way complex;
    bool forwardAsPairs;
    bool inverseAsPairs;
};

template <class T>
struct MeasuredWays;

inline constexpr LengthWays packed{Way::packed, false, false};
inline constexpr LengthWays split{Way::split, true, true};
inline constexpr LengthWays halves{Way::halves, true, true};
inline constexpr LengthWays quarters{Way::quarters, true, true};

template <>
struct MeasuredWays<float>
{
    static constexpr std::array<LengthWays, 17> table{
        packed,   packed, packed,   packed,   packed,   packed, // 1 ... 32
        split,    split,  split,    split,    split,    split,  // 64 ... 2048
        quarters, halves, quarters, quarters, quarters,         // 4096 ... 65536
    };
};

template <>
struct MeasuredWays<double>
{
    static constexpr std::array<LengthWays, 17> table{
        packed,
        packed,
        packed,
        packed,
        packed,
        packed, // 1 ... 32
        split,
        split,
        split,
        split,
        split,
        split, // 64 ... 2048
        halves,
        quarters,                      // 4096, 8192
        {Way::quarters, false, true},  // 16384: FFTW's real plan of twice it is fast
        {Way::quarters, false, false}, // 32768
        packed,                        // 65536
    };
};

template <class T>
constexpr LengthWays waysFor(vDSP_Length log2n)
{
    const auto& table = MeasuredWays<T>::table;
    return log2n < table.size() ? table[log2n] : packed;
}
} // namespace vplat::detail
