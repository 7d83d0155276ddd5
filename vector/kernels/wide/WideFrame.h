#pragma once

#include "vector/kernels/ControlRegister.h"

// The frame operations of a wide kernel class: alignment and lane queries from the variant's
// kernel header (kAlignment, Widest), and the control register from ControlRegister.inc, which
// the variant's Frame.cpp includes into its namespace.
#define KRN_WIDE_FRAME_MEMBERS(Class, ns) \
    unsigned int Class::getAlignment() const { return ns::kAlignment; } \
    bool Class::getIsAligned(const float* p) const { return ns::allAligned<ns::kAlignment>(p); } \
    bool Class::getIsAligned(const double* p) const { return ns::allAligned<ns::kAlignment>(p); } \
    unsigned int Class::getNumParallel(const float*) const { return ns::Widest::kBytes / sizeof(float); } \
    unsigned int Class::getNumParallel(const double*) const { return ns::Widest::kBytes / sizeof(double); } \
    KRN_CONTROL_REGISTER_MEMBERS(Class, ns)
