#pragma once

#include "platform/PlatformTypes.h"

#include <cmath>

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

// The extreme of key(element) over n elements walked in index order, and where it lies as an
// element offset i * stride (negative for a negative stride). The first element whose key
// beats every earlier one wins, so a tie keeps the first in walking order; NaN keys never win.
// With no element that has a number as key, the result is (init, 0).
template <class T>
struct Extreme
{
    T value;
    vDSP_Stride offset;
};

template <class T, class Key, class Beats>
Extreme<T> extreme(Strided<const T> in, vDSP_Length n, T init, Key key, Beats beats)
{
    Extreme<T> best{init, 0};
    bool found = false;
    for (vDSP_Length i = 0; i < n; ++i)
    {
        const T k = key(in[i]);
        if (std::isnan(k) || (found && !beats(k, best.value)))
            continue;
        best = {k, static_cast<vDSP_Stride>(i) * in.stride};
        found = true;
    }
    return best;
}
} // namespace vplat::detail
