#pragma once

#include "vector/kernels/KRNInterimWide.h"

// The kernels for AVX without fused multiply-add (32-byte alignment).
class KRNAVX final : public KRNInterimWide<32, 8>
{
};
