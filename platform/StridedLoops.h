#pragma once

#include "platform/PlatformTypes.h"

// The loop behind every element-wise routine: one definition of strides and of the dense case.
namespace vplat::detail
{
// An array read or written at a stride; element i lies at p[i * stride].
template <class T>
struct Strided
{
    T* p;
    vDSP_Stride stride;

    T& operator[](vDSP_Length i) const { return p[static_cast<vDSP_Stride>(i) * stride]; }
};

template <class T>
Strided(T*, vDSP_Stride) -> Strided<T>;

// out[i] = op(in[i]...) for i < n. When every stride is 1 the loop is the dense one that the
// compiler vectorises. Each element is read before it is written, so out may be one of the inputs.
template <class Out, class Op, class... In>
void elementwise(Strided<Out> out, vDSP_Length n, Op op, Strided<const In>... in)
{
    if (out.stride == 1 && ((in.stride == 1) && ...))
    {
        for (vDSP_Length i = 0; i < n; ++i)
            out.p[i] = op(in.p[i]...);
        return;
    }
    for (vDSP_Length i = 0; i < n; ++i)
        out[i] = op(in[i]...);
}

// The fold of op over n elements from init, in index order.
template <class T, class Op>
T reduce(Strided<const T> in, vDSP_Length n, T init, Op op)
{
    T result = init;
    for (vDSP_Length i = 0; i < n; ++i)
        result = op(result, in[i]);
    return result;
}
} // namespace vplat::detail
