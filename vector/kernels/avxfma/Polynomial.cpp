// Polynomials of the AVXFMA kernels.
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/avxfma/AVXFMAKernels.h"

namespace krn_avxfma
{
#include "vector/kernels/wide/Polynomial.inc"
} // namespace krn_avxfma

KRN_WIDE_POLYNOMIAL_MEMBERS(KRNAVXFMA, krn_avxfma)
