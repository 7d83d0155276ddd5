/*
 * Copies strided vectors by translating BLAS increments into the start and stride that elementwise
 * takes.
 */
#include "platform/StridedCopy.h"

#include "platform/StridedLoops.h"

namespace vplat
{
namespace
{
using detail::Strided;

// Where BLAS puts element 0 of a vector walked at inc.
template <class T>
Strided<T> blasVector(T* p, int n, int inc)
{
    // With n 4 and inc -2 the walk starts at p + 6 and visits 6, 4, 2, 0. The cast keeps the
    // product from overflowing int.
    return Strided<T>{inc < 0 ? p + static_cast<vDSP_Stride>(n - 1) * -inc : p, inc};
}

template <class T>
void copy(int n, const T* x, int incX, T* y, int incY)
{
    // Must precede the cast below, which would turn a negative n into a huge count.
    if (n <= 0)
        return;
    detail::elementwise(
        blasVector(y, n, incY), static_cast<vDSP_Length>(n), [](T v) { return v; }, blasVector(x, n, incX));
}
} // namespace

void cblas_scopy(int n, const float* x, int incX, float* y, int incY)
{
    copy(n, x, incX, y, incY);
}

void cblas_dcopy(int n, const double* x, int incX, double* y, int incY)
{
    copy(n, x, incX, y, incY);
}
} // namespace vplat
