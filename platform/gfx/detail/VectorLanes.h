#pragma once

#include <cstdint>
#include <type_traits>

namespace gfx::detail
{
// The vector types the drawing layer's fast paths work in: four lanes with SSE, eight with AVX2.
using Float4 = float __attribute__((vector_size(16)));
using Float8 = float __attribute__((vector_size(32)));
using Int4 = std::int32_t __attribute__((vector_size(16)));
using Int8 = std::int32_t __attribute__((vector_size(32)));
using Unsigned4 = std::uint32_t __attribute__((vector_size(16)));
using Unsigned8 = std::uint32_t __attribute__((vector_size(32)));

template <class F>
constexpr int kLanes = sizeof(F) / sizeof(float);

// The integers and unsigned integers of as many lanes as F.
template <class F>
using IntsOf = std::conditional_t<sizeof(F) == sizeof(Int4), Int4, Int8>;
template <class F>
using UnsignedOf = std::conditional_t<sizeof(F) == sizeof(Unsigned4), Unsigned4, Unsigned8>;
} // namespace gfx::detail
