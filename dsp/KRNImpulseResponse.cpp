/*
 * Stores the taps of one filter and keeps the unit-impulse flag in step with every write: load
 * clears it without looking at the taps, even when they happen to form a unit impulse.
 */
#include "dsp/KRNImpulseResponse.h"

#include "vector/KRNActiveSIMD.h"

#include <cstring>

template <typename T>
KRNImpulseResponse<T>::KRNImpulseResponse(unsigned int length) : mLength(length), mSamples(length, true)
{
    makeUnitImpulse(0);
}

template <typename T>
void KRNImpulseResponse<T>::load(const T* taps)
{
    std::memcpy(mSamples.data(), taps, std::size_t{mLength} * sizeof(T));
    mIsUnitImpulse = false;
}

template <typename T>
void KRNImpulseResponse<T>::makeUnitImpulse(unsigned int position)
{
    vKRN_activeSIMD->vFill(mSamples.data(), T(0), mLength);
    if (position < mLength)
        mSamples[position] = T(1);
    mIsUnitImpulse = true;
}

template class KRNImpulseResponse<float>;
template class KRNImpulseResponse<double>;
