#pragma once

#include "vector/kernels/KRNSSE41.h"

// The frame operations of a wide kernel class: alignment and lane queries from the variant's
// kernel header (kAlignment, Widest), and the control register, which is the same register
// under every variant, so the reference kernels' operations on it serve all of them.
#define KRN_WIDE_FRAME_MEMBERS(Class, ns) \
    unsigned int Class::getAlignment() const { return ns::kAlignment; } \
    bool Class::getIsAligned(const float* p) const { return ns::allAligned<ns::kAlignment>(p); } \
    bool Class::getIsAligned(const double* p) const { return ns::allAligned<ns::kAlignment>(p); } \
    unsigned int Class::getNumParallel(const float*) const { return ns::Widest::kBytes / sizeof(float); } \
    unsigned int Class::getNumParallel(const double*) const { return ns::Widest::kBytes / sizeof(double); } \
    long Class::getDAZFTZMask() const { return krnReferenceKernels().getDAZFTZMask(); } \
    long Class::getCSR() const { return krnReferenceKernels().getCSR(); } \
    void Class::setCSR(long csr) const { krnReferenceKernels().setCSR(csr); } \
    void Class::setDAZFTZ(bool on) const { krnReferenceKernels().setDAZFTZ(on); }
