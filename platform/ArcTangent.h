#pragma once

#include <cstddef>

namespace vplat::detail
{
// z[i] = atan2(y[i], x[i]) in single precision, four elements at a time; z may be x or y.
// Within 3e-7 of the exact angle; zeros, infinities and NaN give what std::atan2 gives.
void arcTangents(float* z, const float* y, const float* x, std::size_t n);
} // namespace vplat::detail
