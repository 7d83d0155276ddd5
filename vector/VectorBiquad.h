#pragma once

#include "vector/KRNArray.h"

// Cascades of second-order sections in transposed direct form II. Each section holds six
// coefficients b0 b1 b2 a0 a1 a2 (a0 is stored as 1 and never read) and two states s1 s2;
// the sections run in index order, each one's output feeding the next. Coefficients can be
// replaced between blocks without disturbing the running filter memory.
//
// Code outside this file reads the members directly and runs blocks itself through the
// kernel's vBiquadProcess, so they are public and keep this order.
namespace vKRN_biquad
{
template <typename T>
class Biquad
{
public:
    // No sections: both arrays empty.
    Biquad() = default;
    // Room for maxSections sections, all pass-through (b0 = a0 = 1), state zeroed, none active.
    explicit Biquad(unsigned int maxSections);
    // Same sections and coefficients; the state holds the other's delays, zeros beyond them.
    Biquad(const Biquad& other);
    // Takes the other's capacity, active count, coefficients and delays; state beyond the
    // copied delays is zeroed, so sections activated later start silent.
    Biquad& operator=(const Biquad& other);
    virtual ~Biquad() = default;

    // Zeroes the state of every allocated section.
    virtual void clear();
    // clear(), then the other's delays (its getDelays) into this state.
    virtual void copyDelays(const Biquad& other);
    // The 2 x numSections active delays, or 2 x maxSections zeros when no section is active.
    virtual void getDelays(T* dst) const;
    // Filters n samples in place through the active sections; nothing when none is active.
    virtual void process(T* data, unsigned int n);
    // Activates n sections from 5 values each (b0 b1 b2 a1 a2). A changed count zeroes the
    // state of sections n and above; an unchanged count keeps the whole state.
    virtual void setCoefficients(unsigned int n, const double* c);
    // Filters the one sample at x in place, in T arithmetic, without the kernel.
    virtual void processSample(T* x);

    unsigned int getDelayLength() const { return 2 * numSections; }
    unsigned int getMaxDelayLength() const { return 2 * maxSections; }

    unsigned int maxSections = 0;
    unsigned int numSections = 0;
    KRNArray<T> coefficients;
    KRNArray<T> state;

private:
    // Replaces both arrays by maxSections pass-through sections with zeroed state; on an
    // allocation failure leaves the cascade empty (no sections) and rethrows.
    void allocate(unsigned int sections);
};

// The same cascade; Scalar is meant for sample-by-sample use, Vectorized for blocks.
template <typename T>
class Scalar : public Biquad<T>
{
public:
    using Biquad<T>::Biquad;
};

template <typename T>
class Vectorized : public Biquad<T>
{
public:
    using Biquad<T>::Biquad;
};

extern template class Biquad<float>;
extern template class Biquad<double>;
} // namespace vKRN_biquad
