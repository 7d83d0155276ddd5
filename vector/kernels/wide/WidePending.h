#pragma once

#include "vector/kernels/KRNSSE41.h"

// Operations that the wide variants do not compute in their own registers yet: each of them
// runs the reference kernels until its wide form exists. Whoever widens an operation in all
// four wide variants deletes its line here. OP(result, name, (parameters), (arguments)).
#define KRN_WIDE_PENDING(OP) \
    /* end of the list */

// Defines every pending operation of the class named KRN_WIDE_CLASS as a call of the
// reference object: #define KRN_WIDE_CLASS KRNAVX, then KRN_WIDE_PENDING(KRN_WIDE_FORWARD).
#define KRN_WIDE_FORWARD(result, name, params, args) \
    result KRN_WIDE_CLASS::name params const { return krnReferenceKernels().name args; }
