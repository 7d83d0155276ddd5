#pragma once

#include "vector/KRNSIMD.h"

// The SSE4.1 kernels: the reference implementation of every kernel operation.
class KRNSSE41 : public KRNSIMD
{
public:
    KRN_SIMD_OVERRIDES
};

// One reference object for the whole process, constant-initialised and never destroyed, so it
// can be called at any time, from any thread, without allocating: the wide variants run the
// operations they have not widened yet on it.
const KRNSIMD& krnReferenceKernels();
