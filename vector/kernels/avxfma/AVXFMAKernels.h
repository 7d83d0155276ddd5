#pragma once

// Everything the AVXFMA kernels build on, in namespace krn_avxfma, compiled with
// -mavx -mfma alone (wide/WideLoop.inc says why each variant keeps its own copy of the
// shared code).

#include "vector/kernels/wide/WideSteps.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace krn_avxfma
{
#include "vector/kernels/wide/WideLoop.inc"
#include "vector/kernels/wide/Ymm.inc"
#include "vector/kernels/wide/Fused.inc"
#include "vector/kernels/wide/XmmInt.inc"

using IntFamily = XmmInt;
#include "vector/kernels/wide/Wide256.inc"
} // namespace krn_avxfma
