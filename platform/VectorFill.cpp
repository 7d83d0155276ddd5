/*
 * Writes one int to n strided places, reading it before the first write.
 */
#include "platform/VectorPlatform.h"

namespace vplat
{
void vDSP_vfilli(const int* value, int* out, vDSP_Stride outStride, vDSP_Length n)
{
    const int v = *value;
    for (vDSP_Length i = 0; i < n; ++i)
        out[static_cast<long>(i) * outStride] = v;
}
} // namespace vplat
