#pragma once

#include "bench/PlainFlags.h"

// The compiler's own loops for the reductions, the biquad cascade, the FIR kernels and the
// polynomial, with the kernels' names and arguments, so that one benchmark adapter calls
// either. Each variant's copy is compiled with that variant's flags (plain/<variant>/
// PlainSums.cpp), never contracting a product and a sum and never reassociating a sum, as the
// project builds everything: what the compiler makes of the obvious loop under those rules.
template <typename Flags>
struct PlainSums
{
#define KRN_PLAIN_SUMS_OF(T) \
    void mean(const T* x, T* result, unsigned int n) const; \
    void sumSq(const T* x, T* result, unsigned int n) const; \
    void dotProduct(const T* a, const T* b, T* result, unsigned int n) const; \
    void dotProduct2(const T* a, const T* b, const T* c, T* result1, T* result2, unsigned int n) const; \
    void vBiquadProcess(T* x, unsigned int n, const T* coeffs, T* state, unsigned int sections) const; \
    void vConv(const T* a, int aStride, const T* f, int fStride, T* out, int outStride, unsigned int n, \
               unsigned int m) const; \
    void vDownsample(const T* in, int step, const T* filter, unsigned int m, T* out, unsigned int n) const; \
    void vDownsample2(const T* in1, const T* in2, int step, const T* filter, unsigned int m, T* out1, T* out2, \
                      unsigned int n) const; \
    void vPoly(const T* x, const T* c, unsigned int m, T* out, unsigned int n) const;
    KRN_PLAIN_SUMS_OF(float)
    KRN_PLAIN_SUMS_OF(double)
#undef KRN_PLAIN_SUMS_OF
};

extern template struct PlainSums<PlainAVX>;
extern template struct PlainSums<PlainAVXFMA>;
extern template struct PlainSums<PlainAVX2FMA>;
extern template struct PlainSums<PlainAVX512F>;
