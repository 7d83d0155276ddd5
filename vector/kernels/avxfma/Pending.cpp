// The operations this variant still runs on the reference kernels.
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/wide/WidePending.h"

#define KRN_WIDE_CLASS KRNAVXFMA
KRN_WIDE_PENDING(KRN_WIDE_FORWARD)
