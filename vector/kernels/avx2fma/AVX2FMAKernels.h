#pragma once

// Everything the AVX2FMA kernels build on, in namespace krn_avx2fma, compiled with
// -mavx2 -mfma alone (wide/WideLoop.inc says why each variant keeps its own copy of the
// shared code).

#include "vector/kernels/wide/WideSteps.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace krn_avx2fma
{
#include "vector/kernels/wide/WideLoop.inc"
#include "vector/kernels/wide/Ymm.inc"
#include "vector/kernels/wide/Fused.inc"
#include "vector/kernels/wide/YmmInt.inc"

using IntFamily = YmmInt;
#include "vector/kernels/wide/Wide256.inc"
} // namespace krn_avx2fma
