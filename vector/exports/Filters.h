#pragma once

#include "vector/exports/Conventions.h"

// Filters and filter responses (T float and double).
//   vConv(signal, signalStride, filter, filterStride, out, outStride, n, m)
//                               out[i outStride] = sum over k < m of
//                               signal[(i + k) signalStride] * filter[k filterStride], i < n;
//                               signal holds n + m - 1 elements at its stride. A filter stride of
//                               -1 with the filter pointer at its last tap convolves.
//   vDownsample(in, step, filter, m, out, n)
//                               out[i] = sum over k < m of in[i step + k] * filter[k]; in holds
//                               (n - 1) step + m elements (kernel)
//   vDownsample2(in1, in2, step, filter, m, out1, out2, n)
//                               the same for two channels with one filter (kernel)
//   vPoly(x, coefficients, m, out, n)
//                               the polynomial of m coefficients, highest power first (kernel)
//   vButterworthResp(fc, order, highPass, f, out, n)
//                               magnitude 1 / sqrt(1 + r^(2 order)) at the frequencies f, with
//                               r = f / fc (low-pass) or fc / f (high-pass): 1/sqrt(2) at fc
//   vLinkwitzRileyResp(fc, order, highPass, f, out, n)
//                               the Butterworth magnitude of half the order, squared:
//                               1 / (1 + r^order), 0.5 at fc

// clang-format off
#define KRN_VECTOR_REAL_FILTERS(OP, T) \
    OP(void, vKRN_vConv, (const T* signal, int signalStride, const T* filter, int filterStride, T* out, int outStride, unsigned int n, unsigned int m), pick<T>(vDSP_conv, vDSP_convD), (signal, signalStride, filter, filterStride, out, outStride, n, m)) \
    OP(void, vKRN_vDownsample, (const T* in, int step, const T* filter, unsigned int m, T* out, unsigned int n), kernel().vDownsample, (in, step, filter, m, out, n)) \
    OP(void, vKRN_vDownsample2, (const T* in1, const T* in2, int step, const T* filter, unsigned int m, T* out1, T* out2, unsigned int n), kernel().vDownsample2, (in1, in2, step, filter, m, out1, out2, n)) \
    OP(void, vKRN_vPoly, (const T* x, const T* coefficients, unsigned int m, T* out, unsigned int n), kernel().vPoly, (x, coefficients, m, out, n)) \
    OP(void, vKRN_vButterworthResp, (T fc, T order, bool highPass, const T* f, T* out, unsigned int n), butterworthMagnitude, (fc, order, highPass, f, out, n)) \
    OP(void, vKRN_vLinkwitzRileyResp, (T fc, T order, bool highPass, const T* f, T* out, unsigned int n), linkwitzRileyMagnitude, (fc, order, highPass, f, out, n))
// clang-format on

#define KRN_VECTOR_FILTERS(OP) \
    KRN_VECTOR_REAL_FILTERS(OP, float) \
    KRN_VECTOR_REAL_FILTERS(OP, double)

KRN_VECTOR_FILTERS(KRN_VECTOR_DECLARE)
