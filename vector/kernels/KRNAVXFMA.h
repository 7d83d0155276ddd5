#pragma once

#include "vector/kernels/KRNInterimWide.h"

// The kernels for AVX with fused multiply-add (32-byte alignment).
class KRNAVXFMA final : public KRNInterimWide<32, 8>
{
};
