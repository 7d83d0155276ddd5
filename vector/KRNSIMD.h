/*
 * Defines the vector kernel interface from one macro list that is expanded twice: once into pure
 * virtual functions and once into matching overrides for the implementations. The list passes each
 * entry to whatever macro it is given, so a changed signature reaches the interface and its
 * implementations together. Callers work through a KRNSIMD pointer, and overloads are chosen by
 * argument types, mostly in float and double pairs. Adding an operation means adding one entry
 * here and a definition in every implementation.
 */
#pragma once

#include "vector/KRNTypes.h"

// The 145 kernel operations in their fixed interface order: OP(result, name, (parameters)).
// Every implementation declares exactly this list, so the order and the signatures exist once.
// clang-format off
#define KRN_SIMD_OPERATIONS(OP) \
    OP(void, vBiquadProcess, (double* x, unsigned int n, const double* coeffs, double* state, unsigned int numSections)) \
    OP(void, vBiquadProcess, (float* x, unsigned int n, const float* coeffs, float* state, unsigned int numSections)) \
    OP(unsigned int, getAlignment, ()) \
    OP(bool, getIsAligned, (const float* p)) \
    OP(bool, getIsAligned, (const double* p)) \
    OP(unsigned int, getNumParallel, (const float* p)) \
    OP(unsigned int, getNumParallel, (const double* p)) \
    OP(void, mean, (const float* x, float* result, unsigned int n)) \
    OP(void, mean, (const double* x, double* result, unsigned int n)) \
    OP(void, meanSq, (const float* x, float* result, unsigned int n)) \
    OP(void, meanSq, (const double* x, double* result, unsigned int n)) \
    OP(void, sumSq, (const float* x, float* result, unsigned int n)) \
    OP(void, sumSq, (const double* x, double* result, unsigned int n)) \
    OP(void, svDiv, (float s, const float* x, float* out, unsigned int n)) \
    OP(void, svDiv, (double s, const double* x, double* out, unsigned int n)) \
    OP(void, vAbs, (const float* x, float* out, unsigned int n)) \
    OP(void, vAbs, (const double* x, double* out, unsigned int n)) \
    OP(void, vAdd, (const float* a, float* b, unsigned int n)) \
    OP(void, vAdd, (const double* a, double* b, unsigned int n)) \
    OP(void, vAdd, (const float* a, const float* b, float* out, unsigned int n)) \
    OP(void, vAdd, (const double* a, const double* b, double* out, unsigned int n)) \
    OP(void, vAddMul, (const float* a, const float* b, const float* c, float* out, unsigned int n)) \
    OP(void, vAddMul, (const double* a, const double* b, const double* c, double* out, unsigned int n)) \
    OP(void, vComplexToReal, (const float* in, float* re, float* im, unsigned int n)) \
    OP(void, vComplexToReal, (const double* in, double* re, double* im, unsigned int n)) \
    OP(void, vComplexToReal, (const KRNComplex<float>* in, float* re, float* im, unsigned int n)) \
    OP(void, vComplexToReal, (const KRNComplex<double>* in, double* re, double* im, unsigned int n)) \
    OP(void, vConv, (const float* a, int aStride, const float* filter, int filterStride, float* out, int outStride, unsigned int n, unsigned int m)) \
    OP(void, vConv, (const double* a, int aStride, const double* filter, int filterStride, double* out, int outStride, unsigned int n, unsigned int m)) \
    OP(void, vCopySign, (const float* a, const float* b, float* out, unsigned int n)) \
    OP(void, vCopySign, (const double* a, const double* b, double* out, unsigned int n)) \
    OP(void, vCrossfade, (const float* a, const float* b, const float* x, float* out, unsigned int n)) \
    OP(void, vCrossfade, (const double* a, const double* b, const double* x, double* out, unsigned int n)) \
    OP(void, vDiv, (const float* a, const float* b, float* out, unsigned int n)) \
    OP(void, vDiv, (const double* a, const double* b, double* out, unsigned int n)) \
    OP(void, dotProduct, (const float* a, const float* b, float* result, unsigned int n)) \
    OP(void, dotProduct, (const double* a, const double* b, double* result, unsigned int n)) \
    OP(void, dotProduct2, (const float* a, const float* b, const float* c, float* result1, float* result2, unsigned int n)) \
    OP(void, dotProduct2, (const double* a, const double* b, const double* c, double* result1, double* result2, unsigned int n)) \
    OP(long, getDAZFTZMask, ()) \
    OP(long, getCSR, ()) \
    OP(void, setCSR, (long csr)) \
    OP(void, setDAZFTZ, (bool on)) \
    OP(void, vClip, (const float* x, float lo, float hi, float* out, unsigned int n)) \
    OP(void, vClip, (const double* x, double lo, double hi, double* out, unsigned int n)) \
    OP(void, vClr, (float* x, unsigned int n)) \
    OP(void, vClr, (double* x, unsigned int n)) \
    OP(void, vDownsample, (const float* in, int step, const float* filter, unsigned int m, float* out, unsigned int n)) \
    OP(void, vDownsample, (const double* in, int step, const double* filter, unsigned int m, double* out, unsigned int n)) \
    OP(void, vDownsample2, (const float* in1, const float* in2, int step, const float* filter, unsigned int m, float* out1, float* out2, unsigned int n)) \
    OP(void, vDownsample2, (const double* in1, const double* in2, int step, const double* filter, unsigned int m, double* out1, double* out2, unsigned int n)) \
    OP(void, vFill, (float* x, float s, unsigned int n)) \
    OP(void, vFill, (double* x, double s, unsigned int n)) \
    OP(void, vFloor, (const float* x, float* out, unsigned int n)) \
    OP(void, vFloor, (const double* x, double* out, unsigned int n)) \
    OP(void, vFrac, (const float* x, float* out, unsigned int n)) \
    OP(void, vFrac, (const double* x, double* out, unsigned int n)) \
    OP(void, vInterpQuad, (const float* table, const float* pos, float* out, unsigned int n)) \
    OP(void, vInterpQuad, (const double* table, const double* pos, double* out, unsigned int n)) \
    OP(void, vMax, (const float* a, const float* b, float* out, unsigned int n)) \
    OP(void, vMax, (const double* a, const double* b, double* out, unsigned int n)) \
    OP(void, vMaxMag, (const float* a, const float* b, float* out, unsigned int n)) \
    OP(void, vMaxMag, (const double* a, const double* b, double* out, unsigned int n)) \
    OP(void, vMidSide, (const float* a, const float* b, float* out1, float* out2, unsigned int n, bool halve)) \
    OP(void, vMidSide, (const double* a, const double* b, double* out1, double* out2, unsigned int n, bool halve)) \
    OP(void, vMul, (const float* a, float* b, unsigned int n)) \
    OP(void, vMul, (const double* a, double* b, unsigned int n)) \
    OP(void, vMul, (const float* a, const float* b, float* out, unsigned int n)) \
    OP(void, vMul, (const double* a, const double* b, double* out, unsigned int n)) \
    OP(void, vMul, (const int* a, const float* b, int* out, unsigned int n)) \
    OP(void, vMul, (const int* a, const double* b, int* out, unsigned int n)) \
    OP(void, vMulAdd, (const float* a, const float* b, const float* c, float* out, unsigned int n)) \
    OP(void, vMulAdd, (const double* a, const double* b, const double* c, double* out, unsigned int n)) \
    OP(void, vMulMul, (const float* a, const float* b, const float* c, float* out, unsigned int n)) \
    OP(void, vMulMul, (const double* a, const double* b, const double* c, double* out, unsigned int n)) \
    OP(void, vMulMulAdd, (const float* a, const float* b, const float* c, const float* d, float* out, unsigned int n)) \
    OP(void, vMulMulAdd, (const double* a, const double* b, const double* c, const double* d, double* out, unsigned int n)) \
    OP(void, vMulMulSub, (const float* a, const float* b, const float* c, const float* d, float* out, unsigned int n)) \
    OP(void, vMulMulSub, (const double* a, const double* b, const double* c, const double* d, double* out, unsigned int n)) \
    OP(void, vMulSub, (const float* a, const float* b, const float* c, float* out, unsigned int n)) \
    OP(void, vMulSub, (const double* a, const double* b, const double* c, double* out, unsigned int n)) \
    OP(void, vNeg, (const float* x, float* out, unsigned int n)) \
    OP(void, vNeg, (const double* x, double* out, unsigned int n)) \
    OP(void, vPoly, (const float* x, const float* coeffs, unsigned int m, float* out, unsigned int n)) \
    OP(void, vPoly, (const double* x, const double* coeffs, unsigned int m, double* out, unsigned int n)) \
    OP(void, vRec, (const float* x, float* out, unsigned int n)) \
    OP(void, vRec, (const double* x, double* out, unsigned int n)) \
    OP(void, vsDiv, (const float* x, float s, float* out, unsigned int n)) \
    OP(void, vsDiv, (const double* x, double s, double* out, unsigned int n)) \
    OP(void, vSignSplit, (const float* x, float* pos, float* neg, unsigned int n, bool magnitude)) \
    OP(void, vSignSplit, (const double* x, double* pos, double* neg, unsigned int n, bool magnitude)) \
    OP(void, vSortIndex, (const float* x, int* index, unsigned int n, bool ascending)) \
    OP(void, vSortIndex, (const double* x, int* index, unsigned int n, bool ascending)) \
    OP(void, vSub, (const float* a, const float* b, float* out, unsigned int n)) \
    OP(void, vSub, (const double* a, const double* b, double* out, unsigned int n)) \
    OP(void, vsAdd, (const float* x, float s, float* out, unsigned int n)) \
    OP(void, vsAdd, (const double* x, double s, double* out, unsigned int n)) \
    OP(void, vsAdd, (const int* x, int s, int* out, unsigned int n)) \
    OP(void, vsMul, (const float* x, float s, float* out, unsigned int n)) \
    OP(void, vsMul, (const double* x, double s, double* out, unsigned int n)) \
    OP(void, vsMul, (const int* x, int s, int* out, unsigned int n)) \
    OP(void, vsMulAdd, (const float* a, float s, const float* b, float* out, unsigned int n)) \
    OP(void, vsMulAdd, (const double* a, double s, const double* b, double* out, unsigned int n)) \
    OP(void, vsMulsAdd, (const float* x, float s1, float s2, float* out, unsigned int n)) \
    OP(void, vsMulsAdd, (const double* x, double s1, double s2, double* out, unsigned int n)) \
    OP(void, vsMulsMulAdd, (const float* a, float s1, const float* b, float s2, float* out, unsigned int n)) \
    OP(void, vsMulsMulAdd, (const double* a, double s1, const double* b, double s2, double* out, unsigned int n)) \
    OP(void, vSubMul, (const float* a, const float* b, const float* c, float* out, unsigned int n)) \
    OP(void, vSubMul, (const double* a, const double* b, const double* c, double* out, unsigned int n)) \
    OP(void, vSubsMul, (const float* a, const float* b, float s, float* out, unsigned int n)) \
    OP(void, vSubsMul, (const double* a, const double* b, double s, double* out, unsigned int n)) \
    OP(void, vSq, (float* x, unsigned int n)) \
    OP(void, vSq, (double* x, unsigned int n)) \
    OP(void, vSq, (const float* x, float* out, unsigned int n)) \
    OP(void, vSq, (const double* x, double* out, unsigned int n)) \
    OP(void, vSwap, (float* a, float* b, unsigned int n)) \
    OP(void, vSwap, (double* a, double* b, unsigned int n)) \
    OP(void, vTabi, (const float* x, float scale, float offset, const float* table, unsigned int m, float* out, unsigned int n)) \
    OP(void, vTabi, (const double* x, double scale, double offset, const double* table, unsigned int m, double* out, unsigned int n)) \
    OP(void, vTabiExtrp, (const float* x, float scale, float offset, const float* table, unsigned int m, float* out, unsigned int n)) \
    OP(void, vTabiExtrp, (const double* x, double scale, double offset, const double* table, unsigned int m, double* out, unsigned int n)) \
    OP(void, vThreshold, (const float* x, float t, float* out, unsigned int n)) \
    OP(void, vThreshold, (const double* x, double t, double* out, unsigned int n)) \
    OP(void, vThreshSignedConst, (const float* x, float t, float c, float* out, unsigned int n)) \
    OP(void, vThreshSignedConst, (const double* x, double t, double c, double* out, unsigned int n)) \
    OP(void, vSignedThreshold, (const float* x, float t, float* out, unsigned int n)) \
    OP(void, vSignedThreshold, (const double* x, double t, double* out, unsigned int n)) \
    OP(void, vTri, (const float* x, float amplitude, float frequency, float* out, unsigned int n)) \
    OP(void, vTri, (const double* x, double amplitude, double frequency, double* out, unsigned int n)) \
    OP(void, vTriNorm, (const float* x, float* out, unsigned int n)) \
    OP(void, vTriNorm, (const double* x, double* out, unsigned int n)) \
    OP(void, zvAdd, (const float* are, const float* aim, const float* bre, const float* bim, float* outRe, float* outIm, unsigned int n)) \
    OP(void, zvAdd, (const double* are, const double* aim, const double* bre, const double* bim, double* outRe, double* outIm, unsigned int n)) \
    OP(void, zvMul, (const KRNComplex<float>* a, const KRNComplex<float>* b, KRNComplex<float>* out, unsigned int n)) \
    OP(void, zvMul, (const KRNComplex<double>* a, const KRNComplex<double>* b, KRNComplex<double>* out, unsigned int n)) \
    OP(void, zvMul, (const KRNSplitComplex<float>* a, const KRNSplitComplex<float>* b, const KRNSplitComplex<float>* out, unsigned int n)) \
    OP(void, zvMul, (const KRNSplitComplex<double>* a, const KRNSplitComplex<double>* b, const KRNSplitComplex<double>* out, unsigned int n)) \
    OP(void, zvMul, (KRNSplitComplex<float>* a, const KRNSplitComplex<float>* b, unsigned int n)) \
    OP(void, zvMul, (KRNSplitComplex<double>* a, const KRNSplitComplex<double>* b, unsigned int n)) \
    OP(void, zvMulAdd, (const KRNComplex<float>* a, const KRNComplex<float>* b, KRNComplex<float>* out, unsigned int n)) \
    OP(void, zvMulAdd, (const KRNComplex<double>* a, const KRNComplex<double>* b, KRNComplex<double>* out, unsigned int n)) \
    OP(void, zvMulAdd, (const float* are, const float* aim, const float* bre, const float* bim, float* outRe, float* outIm, unsigned int n)) \
    OP(void, zvMulAdd, (const double* are, const double* aim, const double* bre, const double* bim, double* outRe, double* outIm, unsigned int n)) \
    OP(void, zvMulAdd2, (const float* are, const float* aim, const float* bre, const float* bim, const float* cre, const float* cim, float* out1Re, float* out1Im, float* out2Re, float* out2Im, unsigned int n)) \
    OP(void, zvMulAdd2, (const double* are, const double* aim, const double* bre, const double* bim, const double* cre, const double* cim, double* out1Re, double* out1Im, double* out2Re, double* out2Im, unsigned int n))
// clang-format on

// The vector kernel interface. One stateless implementation per instruction-set family;
// every operation is const and may run on any number of threads at once.
class KRNSIMD
{
public:
// The parameter list travels in its own parentheses, so its commas do not split the macro
// argument, and it is pasted straight after the name. The entry for vClr on floats, for example,
// becomes "virtual void vClr(float* x, unsigned int n) const = 0;". An entry without parameters
// still needs its empty pair, as getAlignment shows.
#define KRN_SIMD_DECLARE_PURE(result, name, params) virtual result name params const = 0;
    // Virtual functions are declared in list order, and on the usual ABIs that order fixes their
    // slots in the virtual table. Inserting, removing or moving an entry therefore shifts the
    // slots after it, and code built against the old list would call the wrong operation, so
    // everything that uses the interface must be rebuilt together. The helper macro is dropped
    // right after its use, as nothing else needs it.
    KRN_SIMD_OPERATIONS(KRN_SIMD_DECLARE_PURE)
#undef KRN_SIMD_DECLARE_PURE
    // Defined once, out of line, so that no kernel variant's object carries its own copy.
    virtual ~KRNSIMD();
};

// Declares every operation of the interface as an override, inside an implementation class.
#define KRN_SIMD_DECLARE_OVERRIDE(result, name, params) result name params const override;
// Expands inside a class body and adds no access specifier, so the functions get the access of the
// section where it is placed. KRN_SIMD_DECLARE_OVERRIDE has to stay defined, because it is looked
// up where this macro is used and not here. The override keyword makes the compiler reject a class
// that does not derive from the interface. Since all overloads of a name are declared together,
// none of them is hidden by another in the derived class. The class must still define each
// function out of line.
#define KRN_SIMD_OVERRIDES KRN_SIMD_OPERATIONS(KRN_SIMD_DECLARE_OVERRIDE)
