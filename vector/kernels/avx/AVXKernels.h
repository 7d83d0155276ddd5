#pragma once

// Everything the AVX kernels build on, in namespace krn_avx, compiled with
// -mavx alone (wide/WideLoop.inc says why each variant keeps its own copy of the
// shared code).

#include "vector/kernels/wide/WideSteps.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace krn_avx
{
#include "vector/kernels/wide/WideLoop.inc"
#include "vector/kernels/wide/Ymm.inc"
#include "vector/kernels/wide/Unfused.inc"
#include "vector/kernels/wide/XmmInt.inc"

using IntFamily = XmmInt;
#include "vector/kernels/wide/Wide256.inc"
} // namespace krn_avx
