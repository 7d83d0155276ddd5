// The biquad cascade of the SSE4.1 kernels.
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Loop.h"

#include <cstddef>

namespace krn_sse41
{
namespace
{
// The multiply-add steps without FMA3: the product is rounded, then the sum.
template <typename T>
T mulAdd(T a, T b, T c)
{
    return add(mul(a, b), c);
} // a·b + c
template <typename T>
T mulSub(T a, T b, T c)
{
    return sub(mul(a, b), c);
} // a·b - c
template <typename T>
T negMulAdd(T a, T b, T c)
{
    return sub(c, mul(a, b));
} // c - a·b

#include "vector/kernels/BiquadCascade.inc"
} // namespace
} // namespace krn_sse41

KRN_BIQUAD_MEMBERS(KRNSSE41, krn_sse41)
