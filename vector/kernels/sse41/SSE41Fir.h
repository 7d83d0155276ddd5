#pragma once

// FIR sums in a fixed order, shared by decimation and convolution:
// out[c][i] = sum over j < m of in[c][i·step + j] · tap j.
//
// Outputs are formed in groups of one register's lanes (4 floats, 2 doubles). Each output of
// a group keeps one register accumulator over the taps below the largest multiple of the lane
// count, lane l summing the taps j ≡ l in increasing j, loading each group of filter taps once
// for all outputs and inputs; the lanes are then combined pairwise ((L0 + L1) + (L2 + L3)) and
// the remaining taps added one at a time. Outputs after the last whole group are running sums
// from zero. With fewer taps than lanes the accumulators stay zero and a grouped output equals
// the running sum, so one code path serves every tap count.

#include "vector/kernels/sse41/SSE41Lanes.h"

#include <cstddef>

namespace krn_sse41
{
// Taps read forwards from the first: tap j is f[j].
template <typename T>
struct ForwardTaps
{
    const T* f;
    Reg<T> lanesFrom(unsigned int j) const { return Unaligned::load(f + j); }
    T at(unsigned int j) const { return f[j]; }
};

// Taps read backwards from the last: tap j is f[-j], so lanes j..j+lanes-1 are loaded from
// below f - j and reversed.
template <typename T>
struct BackwardTaps
{
    const T* f;
    Reg<T> lanesFrom(unsigned int j) const
    {
        return reversed(Unaligned::load(f - static_cast<std::ptrdiff_t>(j) - (kLanes<T> - 1)));
    }
    T at(unsigned int j) const { return f[-static_cast<std::ptrdiff_t>(j)]; }
};

template <typename T, std::size_t Inputs, typename Taps>
void firSums(const T* const (&in)[Inputs], int step, const Taps& taps, unsigned int m, T* const (&out)[Inputs],
             unsigned int n)
{
    constexpr int lanes = kLanes<T>;
    const unsigned int grouped = n / lanes * lanes;
    const unsigned int laneTaps = m / lanes * lanes;
    const auto at = [step](unsigned int i) { return static_cast<std::ptrdiff_t>(i) * step; };
    // sum plus the taps from..m-1 over x, one at a time.
    const auto addTaps = [&](T sum, const T* x, unsigned int from) {
        for (unsigned int j = from; j < m; ++j)
            sum = add(sum, mul(x[j], taps.at(j)));
        return sum;
    };

    for (unsigned int i = 0; i < grouped; i += lanes)
    {
        Reg<T> acc[Inputs][lanes];
        for (auto& input : acc)
            for (auto& r : input)
                r = splat(T(0));
        for (unsigned int j = 0; j < laneTaps; j += lanes)
        {
            const Reg<T> group = taps.lanesFrom(j);
            for (std::size_t c = 0; c < Inputs; ++c)
                for (int o = 0; o < lanes; ++o)
                    acc[c][o] = add(acc[c][o], mul(Unaligned::load(in[c] + at(i + o) + j), group));
        }
        for (std::size_t c = 0; c < Inputs; ++c)
            for (int o = 0; o < lanes; ++o)
                out[c][i + o] = addTaps(pairwiseSum(acc[c][o]), in[c] + at(i + o), laneTaps);
    }
    for (unsigned int i = grouped; i < n; ++i)
        for (std::size_t c = 0; c < Inputs; ++c)
            out[c][i] = addTaps(T(0), in[c] + at(i), 0);
}
} // namespace krn_sse41
