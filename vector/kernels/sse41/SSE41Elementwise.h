#pragma once

#include "vector/kernels/sse41/SSE41Reg.h"

#include <array>
#include <cstddef>
#include <tuple>

namespace krn_sse41
{
// Element-wise kernels over parallel arrays indexed alike: In inputs and Out outputs.
// The vector part handles blocks of Regs registers, applying `vec` to the inputs of each
// register; the tail applies `tail` to single elements. A step reads all its inputs before it
// writes, so an output may be the very same array as an input.
template <typename T, int Regs, std::size_t In, std::size_t Out, typename Vec, typename Tail>
void elementwise(const std::array<const T*, In>& in, const std::array<T*, Out>& out, unsigned n, Vec&& vec,
                 Tail&& tail)
{
    constexpr int lanes = Reg<T>::lanes;
    const unsigned nv = forBlocks<Regs * lanes>(n, allAligned(in) && allAligned(out), [&](int i, auto io) {
        for (int r = i; r < i + Regs * lanes; r += lanes)
        {
            std::array<Reg<T>, In> x;
            for (std::size_t k = 0; k < In; ++k)
                x[k] = io.load(in[k] + r);
            const std::array<Reg<T>, Out> y = std::apply(vec, x);
            for (std::size_t k = 0; k < Out; ++k)
                io.store(out[k] + r, y[k]);
        }
    });
    for (unsigned i = nv; i < n; ++i)
    {
        std::array<T, In> x;
        for (std::size_t k = 0; k < In; ++k)
            x[k] = in[k][i];
        const std::array<T, Out> y = std::apply(tail, x);
        for (std::size_t k = 0; k < Out; ++k)
            out[k][i] = y[k];
    }
}

// The same with one formula for the vector part and the tail.
template <typename T, int Regs, std::size_t In, std::size_t Out, typename F>
void elementwise(const std::array<const T*, In>& in, const std::array<T*, Out>& out, unsigned n, F&& formula)
{
    elementwise<T, Regs>(in, out, n, formula, formula);
}
} // namespace krn_sse41
