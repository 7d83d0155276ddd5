#pragma once

// Everything the AVX512F kernels build on, in namespace krn_avx512f, compiled with
// -mavx512f -mfma alone (wide/WideLoop.inc says why each variant keeps its own copy of the
// shared code).

#include "vector/kernels/wide/WideSteps.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace krn_avx512f
{
#include "vector/kernels/wide/WideLoop.inc"
#include "vector/kernels/wide/Ymm.inc"
#include "vector/kernels/wide/Fused.inc"
#include "vector/kernels/wide/YmmInt.inc"
#include "vector/kernels/wide/Zmm.inc"

constexpr krn_wide::Layout kLayout = krn_wide::Layout::avx512;
constexpr unsigned int kAlignment = 64;
using Widest = Zmm;
using IntFamily = YmmInt;

template <int Bits>
struct FamilyOfBits;
template <>
struct FamilyOfBits<256>
{
    using type = Ymm;
};
template <>
struct FamilyOfBits<512>
{
    using type = Zmm;
};

// Floats in blocks of 64, then of 8; doubles in blocks of 32.
Passes<Pass<Zmm, 4>, Pass<Ymm, 1>> intByRealPasses(float);
Passes<Pass<Zmm, 4>> intByRealPasses(double);
template <typename T>
using IntByRealPasses = decltype(intByRealPasses(T()));

// Interleaved values taken apart two registers at a time: floats 32 values at a time, then 16;
// doubles 16 at a time.
Passes<Pass<Zmm, 2>, Pass<Ymm, 2>> deinterleavePasses(float);
Passes<Pass<Zmm, 2>> deinterleavePasses(double);
template <typename T>
using DeinterleavePasses = decltype(deinterleavePasses(T()));

#include "vector/kernels/wide/WideCommon.inc"
} // namespace krn_avx512f
