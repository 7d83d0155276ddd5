#pragma once

#include "vector/KRNArray.h"

// One impulse response: its taps in an aligned array and whether they are a unit impulse, so
// that an owner can skip filtering with it.
//
// Allocates only at construction. T = float or double.
template <typename T>
class KRNImpulseResponse
{
public:
    // A unit impulse of `length` taps (1 at tap 0). Throws std::bad_alloc when the taps cannot
    // be allocated.
    explicit KRNImpulseResponse(unsigned int length);

    // Copies length() taps; the response is no longer a unit impulse.
    void load(const T* taps);
    // All taps 0 except a 1 at `position` (< length()).
    void makeUnitImpulse(unsigned int position);

    unsigned int length() const { return mLength; }
    bool isUnitImpulse() const { return mIsUnitImpulse; }
    const T* samples() const { return mSamples.data(); }

private:
    unsigned int mLength;
    bool mIsUnitImpulse = true;
    KRNArray<T> mSamples;
};

extern template class KRNImpulseResponse<float>;
extern template class KRNImpulseResponse<double>;
