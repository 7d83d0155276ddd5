#include "platform/VectorRoutines.h"

#include <cmath>
#include <numbers>

namespace vplat
{
namespace
{
// Each value from its index in double and rounded once, so a float window is as exact as its
// type allows.
template <class T>
void hann(T* c, vDSP_Length n)
{
    const double step = 2 * std::numbers::pi / static_cast<double>(n);
    for (vDSP_Length i = 0; i < n; ++i)
        c[i] = static_cast<T>(0.5 * (1 - std::cos(step * static_cast<double>(i))));
}
} // namespace

void vDSP_hann_window(float* c, vDSP_Length n, int)
{
    hann(c, n);
}

void vDSP_hann_windowD(double* c, vDSP_Length n, int)
{
    hann(c, n);
}
} // namespace vplat
