/*
 * Four entry points, for one or two signals in float and double, reduce to one template that
 * passes its signals, the step and the taps to firSums, so the shared code alone decides the
 * summation order.
 */
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Fir.h"

// Decimating FIR: out[i] = sum over j < m of in[i·step + j]·filter[j], in the summation order
// of the shared FIR sums.
namespace
{
using namespace krn_sse41;

// Inputs is deduced from in and out together, so a call with unequal numbers of signals does not
// compile.
template <typename T, std::size_t Inputs>
void downsample(const T* const (&in)[Inputs], int step, const T* filter, unsigned int m, T* const (&out)[Inputs],
                unsigned int n)
{
    // With step 2 and m = 3, out[1] is in[2]·filter[0] + in[3]·filter[1] + in[4]·filter[2]. For a
    // positive step and nonzero n, in must hold (n - 1)·step + m elements.
    firSums(in, step, ForwardTaps<T>{filter}, m, out, n);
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
