#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Loop.h"

#include <cstddef>

// Decimating FIR: out[i] = sum over j < m of in[i·step + j]·filter[j].
//
// Outputs are formed in groups of one register's lanes (4 floats, 2 doubles). Each output of
// a group keeps one register accumulator over the taps below the largest multiple of the lane
// count, lane l summing the taps j ≡ l in increasing j, loading each group of filter taps once
// for all outputs and inputs; the lanes are then combined pairwise ((L0 + L1) + (L2 + L3)) and
// the remaining taps added one at a time. Outputs after the last whole group are running sums
// from zero. With fewer taps than lanes the accumulators stay zero and a grouped output equals
// the running sum, so one code path serves every tap count.
namespace
{
using namespace krn_sse41;

// The lanes of an accumulator combined pairwise: (L0 + L1) + (L2 + L3), or L0 + L1.
inline float pairwiseSum(__m128 acc)
{
    const __m128 pairs = _mm_hadd_ps(acc, acc);
    return _mm_cvtss_f32(_mm_hadd_ps(pairs, pairs));
}
inline double pairwiseSum(__m128d acc) { return _mm_cvtsd_f64(_mm_hadd_pd(acc, acc)); }

template <typename T>
T addTaps(T sum, const T* in, const T* filter, unsigned int from, unsigned int m)
{
    for (unsigned int j = from; j < m; ++j)
        sum = sum + in[j] * filter[j];
    return sum;
}

template <typename T, std::size_t Inputs>
void downsample(const T* const (&in)[Inputs], int step, const T* filter, unsigned int m, T* const (&out)[Inputs],
                unsigned int n)
{
    constexpr int lanes = kLanes<T>;
    const unsigned int grouped = n / lanes * lanes;
    const unsigned int laneTaps = m / lanes * lanes;
    const auto at = [step](unsigned int i) { return static_cast<std::ptrdiff_t>(i) * step; };

    for (unsigned int i = 0; i < grouped; i += lanes)
    {
        Reg<T> acc[Inputs][lanes];
        for (auto& input : acc)
            for (auto& r : input)
                r = splat(T(0));
        for (unsigned int j = 0; j < laneTaps; j += lanes)
        {
            const Reg<T> taps = Unaligned::load(filter + j);
            for (std::size_t c = 0; c < Inputs; ++c)
                for (int o = 0; o < lanes; ++o)
                    acc[c][o] = add(acc[c][o], mul(Unaligned::load(in[c] + at(i + o) + j), taps));
        }
        for (std::size_t c = 0; c < Inputs; ++c)
            for (int o = 0; o < lanes; ++o)
                out[c][i + o] = addTaps(pairwiseSum(acc[c][o]), in[c] + at(i + o), filter, laneTaps, m);
    }
    for (unsigned int i = grouped; i < n; ++i)
        for (std::size_t c = 0; c < Inputs; ++c)
            out[c][i] = addTaps(T(0), in[c] + at(i), filter, 0, m);
}
} // namespace

void KRNSSE41::vDownsample(const float* in, int step, const float* filter, unsigned int m, float* out,
                           unsigned int n) const
{
    downsample({in}, step, filter, m, {out}, n);
}

void KRNSSE41::vDownsample(const double* in, int step, const double* filter, unsigned int m, double* out,
                           unsigned int n) const
{
    downsample({in}, step, filter, m, {out}, n);
}

void KRNSSE41::vDownsample2(const float* in1, const float* in2, int step, const float* filter, unsigned int m,
                            float* out1, float* out2, unsigned int n) const
{
    downsample({in1, in2}, step, filter, m, {out1, out2}, n);
}

void KRNSSE41::vDownsample2(const double* in1, const double* in2, int step, const double* filter, unsigned int m,
                            double* out1, double* out2, unsigned int n) const
{
    downsample({in1, in2}, step, filter, m, {out1, out2}, n);
}
