// The operations this variant still runs on the reference kernels.
#include "vector/kernels/KRNAVX512F.h"
#include "vector/kernels/wide/WidePending.h"

#define KRN_WIDE_CLASS KRNAVX512F
KRN_WIDE_PENDING(KRN_WIDE_FORWARD)
