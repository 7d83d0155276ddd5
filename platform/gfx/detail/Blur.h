#pragma once

#include <cstddef>
#include <cstdint>

namespace gfx::detail
{
// Blurs an 8-bit coverage plane in place with a separable Gaussian of the given deviations in
// pixels (0 leaves that axis alone); everything outside the plane counts as 0. Below a
// deviation of 4 the Gaussian itself is applied, out to 3 deviations; from 4 on, three box
// blurs in a row approximate it.
void blurCoverage(std::uint8_t* pixels, int width, int height, std::ptrdiff_t stride, float sigmaX, float sigmaY);
} // namespace gfx::detail
