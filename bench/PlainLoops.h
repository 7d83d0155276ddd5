/*
 * Declares one set of array loops per flags tag, in float and double with a few int forms, and
 * leaves every body to be compiled elsewhere. The tag is not used by any member; it only makes
 * each instantiation a distinct type, so copies built with different flags get different symbols
 * and the linker cannot merge them. The struct holds no data, so a caller picks a variant by type
 * alone and passes all arrays and counts in each call.
 */
#pragma once

#include "bench/PlainFlags.h"

// The compiler's own loops for the operations of the element-wise and multiply-add kernels,
// with the kernels' names and arguments, so that one benchmark adapter calls either. Each
// variant's copy is compiled with that variant's flags (plain/<variant>/PlainLoops.cpp): what
// the compiler makes of the obvious loop on the same processor features.
template <typename Flags>
struct PlainLoops
{
// Where a name has a form with one pointer fewer, the last pointer is not const: vAdd(a, b, n) can
// write only to b, and vSq(x, n) only to x.
#define KRN_PLAIN_LOOPS_OF(T) \
    void vAdd(const T* a, const T* b, T* out, unsigned int n) const; \
    void vAdd(const T* a, T* b, unsigned int n) const; \
    void vSub(const T* a, const T* b, T* out, unsigned int n) const; \
    void vMul(const T* a, const T* b, T* out, unsigned int n) const; \
    void vMul(const T* a, T* b, unsigned int n) const; \
    void vDiv(const T* a, const T* b, T* out, unsigned int n) const; \
    void vSq(const T* x, T* out, unsigned int n) const; \
    void vSq(T* x, unsigned int n) const; \
    void vRec(const T* x, T* out, unsigned int n) const; \
    void svDiv(T s, const T* x, T* out, unsigned int n) const; \
    void vsDiv(const T* x, T s, T* out, unsigned int n) const; \
    void vsAdd(const T* x, T s, T* out, unsigned int n) const; \
    void vsMul(const T* x, T s, T* out, unsigned int n) const; \
    void vAbs(const T* x, T* out, unsigned int n) const; \
    void vNeg(const T* x, T* out, unsigned int n) const; \
    void vFill(T* x, T s, unsigned int n) const; \
    void vClr(T* x, unsigned int n) const; \
    void vSwap(T* a, T* b, unsigned int n) const; \
    void vMul(const int* a, const T* b, int* out, unsigned int n) const; \
    void vAddMul(const T* a, const T* b, const T* c, T* out, unsigned int n) const; \
    void vSubMul(const T* a, const T* b, const T* c, T* out, unsigned int n) const; \
    void vMulAdd(const T* a, const T* b, const T* c, T* out, unsigned int n) const; \
    void vMulSub(const T* a, const T* b, const T* c, T* out, unsigned int n) const; \
    void vMulMul(const T* a, const T* b, const T* c, T* out, unsigned int n) const; \
    void vMulMulAdd(const T* a, const T* b, const T* c, const T* d, T* out, unsigned int n) const; \
    void vMulMulSub(const T* a, const T* b, const T* c, const T* d, T* out, unsigned int n) const; \
    void vsMulAdd(const T* a, T s, const T* b, T* out, unsigned int n) const; \
    void vsMulsAdd(const T* x, T s1, T s2, T* out, unsigned int n) const; \
    void vsMulsMulAdd(const T* a, T s1, const T* b, T s2, T* out, unsigned int n) const; \
    void vSubsMul(const T* a, const T* b, T s, T* out, unsigned int n) const; \
    void vCrossfade(const T* a, const T* b, const T* x, T* out, unsigned int n) const; \
    void vMidSide(const T* a, const T* b, T* out1, T* out2, unsigned int n, bool halve) const;
    // The pointer types select the overload. The macro cannot also be expanded for int, since its
    // mixed int and T vMul would then declare the same signature as the plain three-array vMul,
    // which is an error within a class; the int forms are therefore written out below.
    KRN_PLAIN_LOOPS_OF(float)
    KRN_PLAIN_LOOPS_OF(double)
#undef KRN_PLAIN_LOOPS_OF
    void vsAdd(const int* x, int s, int* out, unsigned int n) const;
    void vsMul(const int* x, int s, int* out, unsigned int n) const;
};

// A new tag needs its own line here and a matching explicit instantiation where the bodies are
// visible, otherwise calls to it fail at link time.
extern template struct PlainLoops<PlainAVX>;
extern template struct PlainLoops<PlainAVXFMA>;
extern template struct PlainLoops<PlainAVX2FMA>;
extern template struct PlainLoops<PlainAVX512F>;
