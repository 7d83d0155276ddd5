#pragma once

#include "vector/kernels/KRNSSE41.h"

// Operations that the wide variants do not compute in their own registers yet: each of them
// runs the reference kernels until its wide form exists. Whoever widens an operation in all
// four wide variants deletes its line here. OP(result, name, (parameters), (arguments)).
#define KRN_WIDE_PENDING(OP) \
    OP(void, vBiquadProcess, (double* x, unsigned int n, const double* coeffs, double* state, unsigned int numSections), (x, n, coeffs, state, numSections)) \
    OP(void, vBiquadProcess, (float* x, unsigned int n, const float* coeffs, float* state, unsigned int numSections), (x, n, coeffs, state, numSections)) \
    OP(void, mean, (const float* x, float* result, unsigned int n), (x, result, n)) \
    OP(void, mean, (const double* x, double* result, unsigned int n), (x, result, n)) \
    OP(void, meanSq, (const float* x, float* result, unsigned int n), (x, result, n)) \
    OP(void, meanSq, (const double* x, double* result, unsigned int n), (x, result, n)) \
    OP(void, sumSq, (const float* x, float* result, unsigned int n), (x, result, n)) \
    OP(void, sumSq, (const double* x, double* result, unsigned int n), (x, result, n)) \
    OP(void, vConv, (const float* a, int aStride, const float* filter, int filterStride, float* out, int outStride, unsigned int n, unsigned int m), (a, aStride, filter, filterStride, out, outStride, n, m)) \
    OP(void, vConv, (const double* a, int aStride, const double* filter, int filterStride, double* out, int outStride, unsigned int n, unsigned int m), (a, aStride, filter, filterStride, out, outStride, n, m)) \
    OP(void, dotProduct, (const float* a, const float* b, float* result, unsigned int n), (a, b, result, n)) \
    OP(void, dotProduct, (const double* a, const double* b, double* result, unsigned int n), (a, b, result, n)) \
    OP(void, dotProduct2, (const float* a, const float* b, const float* c, float* result1, float* result2, unsigned int n), (a, b, c, result1, result2, n)) \
    OP(void, dotProduct2, (const double* a, const double* b, const double* c, double* result1, double* result2, unsigned int n), (a, b, c, result1, result2, n)) \
    OP(void, vDownsample, (const float* in, int step, const float* filter, unsigned int m, float* out, unsigned int n), (in, step, filter, m, out, n)) \
    OP(void, vDownsample, (const double* in, int step, const double* filter, unsigned int m, double* out, unsigned int n), (in, step, filter, m, out, n)) \
    OP(void, vDownsample2, (const float* in1, const float* in2, int step, const float* filter, unsigned int m, float* out1, float* out2, unsigned int n), (in1, in2, step, filter, m, out1, out2, n)) \
    OP(void, vDownsample2, (const double* in1, const double* in2, int step, const double* filter, unsigned int m, double* out1, double* out2, unsigned int n), (in1, in2, step, filter, m, out1, out2, n)) \
    OP(void, vPoly, (const float* x, const float* coeffs, unsigned int m, float* out, unsigned int n), (x, coeffs, m, out, n)) \
    OP(void, vPoly, (const double* x, const double* coeffs, unsigned int m, double* out, unsigned int n), (x, coeffs, m, out, n)) \
    OP(void, vSortIndex, (const float* x, int* index, unsigned int n, bool ascending), (x, index, n, ascending)) \
    OP(void, vSortIndex, (const double* x, int* index, unsigned int n, bool ascending), (x, index, n, ascending)) \
    /* end of the list */

// Defines every pending operation of the class named KRN_WIDE_CLASS as a call of the
// reference object: #define KRN_WIDE_CLASS KRNAVX, then KRN_WIDE_PENDING(KRN_WIDE_FORWARD).
#define KRN_WIDE_FORWARD(result, name, params, args) \
    result KRN_WIDE_CLASS::name params const { return krnReferenceKernels().name args; }
