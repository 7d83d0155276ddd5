#pragma once

// The BLAS strided copy: y[i * incY] = x[i * incX] for i < n. As in BLAS, a negative increment
// walks its array from the far end (element 0 at index (n - 1) * |inc|); n <= 0 copies nothing.
namespace vplat
{
void cblas_scopy(int n, const float* x, int incX, float* y, int incY);
void cblas_dcopy(int n, const double* x, int incX, double* y, int incY);
} // namespace vplat
