#include "dsp/KRNEasingFloat.h"

#include "dsp/KRNPlatformMath.h"
#include "dsp/KRNUnaryOperation.h"
#include "vector/KRNActiveSIMD.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// A sample count from a ceiling computed in floating point, saturated instead of undefined
// for lengths out of range (a zero slope, a NaN target).
template <typename T>
unsigned int sampleCount(T length)
{
    if (!(length > T(0)))
        return 0;
    if (length >= T(std::numeric_limits<unsigned int>::max()))
        return std::numeric_limits<unsigned int>::max();
    return static_cast<unsigned int>(length);
}

template <typename T>
T limited(T x, T lower, T upper)
{
    return std::min(std::max(x, lower), upper);
}

constexpr float kHalfPi = 1.5707964f;
} // namespace

template <typename T>
KRNEasingFloat<T>::KRNEasingFloat(const KRNAudioConfig& config)
    : KRNAudioBase(config), mBuffer(std::max(config.blockSize, 1u), true),
      mMaxSlope(static_cast<T>(10.0 / sampleRate()))
{
    renderBlock(1);
}

template <typename T>
void KRNEasingFloat<T>::addUnaryOperation(int code)
{
    mOperations.push_back(code);
}

template <typename T>
void KRNEasingFloat<T>::setTarget(T target, T time)
{
    moveTo(target, sampleCount(std::ceil(mSpan / mMaxSlope * time)));
}

template <typename T>
void KRNEasingFloat<T>::setTargetOverSamples(unsigned int numSamples, double target) requires std::same_as<T, double>
{
    moveTo(target, numSamples);
}

template <typename T>
void KRNEasingFloat<T>::moveTo(T target, unsigned int minimumLength)
{
    if (mSnapNext || !(mMaxSlope < std::numeric_limits<T>::infinity()))
    {
        jumpTo(target);
        return;
    }
    // A retarget keeps the new ramp on the near side of the old target, so a reversal never
    // swings out beyond both targets.
    mRetargetLowerOn = false;
    mRetargetUpperOn = false;
    if (mRamping && mCurrent > mTarget)
    {
        mRetargetLower = std::min(mTarget, target);
        mRetargetLowerOn = true;
    }
    else if (mRamping && mCurrent < mTarget)
    {
        mRetargetUpper = std::max(mTarget, target);
        mRetargetUpperOn = true;
    }
    if (target == mCurrent)
    {
        mRamping = false;
        return;
    }
    beginRamp(target, minimumLength);
}

template <typename T>
void KRNEasingFloat<T>::beginRamp(T target, unsigned int minimumLength)
{
    mTarget = target;
    const bool midRamp = mRamping && mRampLength > 0 && mRampPosition < mRampLength;
    // The ramp's coefficients are computed in double for both precisions.
    const double progress = midRamp ? double(mRampPosition) / double(mRampLength) : 1.0;

    const T distance = target - mCurrent;
    const unsigned int slowest = sampleCount(std::ceil(distance / limited(distance, -mMaxSlope, mMaxSlope)));
    mRampLength = std::max(minimumLength, slowest);
    mRampPosition = 0;

    // The new ramp starts with the running ramp's slope with respect to its own progress,
    // taken over without rescaling to the new length.
    const double slope = mRamping && progress != 1.0 ? 3.0 * double(mCubicA) * progress * progress +
                                                           2.0 * double(mCubicB) * progress + double(mCubicC)
                                                     : 0.0;
    const double from = mCurrent;
    const double to = target;
    mRampStart = static_cast<T>(from);
    mCubicA = static_cast<T>(2.0 * from + slope - 2.0 * to);
    mCubicB = static_cast<T>(3.0 * to - 2.0 * slope - 3.0 * from);
    mCubicC = static_cast<T>(slope);
    mRamping = true;
}

template <typename T>
void KRNEasingFloat<T>::jumpTo(T value)
{
    mPrevious = value;
    mCurrent = value;
    mTarget = value;
    mOutput = value;
    mRamping = false;
    renderBlock(1);
    mRetargetLowerOn = false;
    mRetargetUpperOn = false;
}

template <typename T>
void KRNEasingFloat<T>::render(unsigned int n)
{
    if (mRamping && mRampPosition >= mRampLength)
        mRamping = false;
    if (mRamping)
        renderRamp(n);
    else
        mPrevious = mCurrent;
    mOutput = mCurrent;
    renderBlock(n);
    mSnapNext = false;
}

template <typename T>
void KRNEasingFloat<T>::renderRamp(unsigned int n)
{
    mCacheValid = false;
    T* out = mBuffer.data();
    const unsigned int onRamp = std::min(n, mRampLength - mRampPosition);
    for (unsigned int i = 0; i < onRamp; ++i)
        out[i] = T(mRampPosition + 1 + i) / T(mRampLength);
    vKRN_activeSIMD->vFill(out + onRamp, T(1), n - onRamp);
    mRampPosition += onRamp;

    const T cubic[4] = {mCubicA, mCubicB, mCubicC, mRampStart};
    vKRN_activeSIMD->vPoly(out, cubic, 4, out, n);

    const T lower = lowerLimit();
    const T upper = upperLimit();
    // Raised to the lower limit first, then lowered to the upper one.
    if (lower > -std::numeric_limits<T>::infinity())
        KRNPlatformMath<T>::raise(out, out, lower, n);
    if (upper < std::numeric_limits<T>::infinity())
        KRNPlatformMath<T>::clip(out, out, -std::numeric_limits<T>::infinity(), upper, n);

    mPrevious = mCurrent;
    if (mRampPosition == mRampLength)
    {
        mCurrent = limited(mTarget, lower, upper);
        out[n - 1] = mCurrent;
    }
    else
        mCurrent = out[n - 1];
    if (n >= 2)
        mPrevious = out[n - 2];
    mPrevious = limited(mPrevious, lower, upper);
}

template <typename T>
void KRNEasingFloat<T>::renderBlock(unsigned int n)
{
    if (mRamping)
    {
        mCacheValid = false;
        for (const int code : mOperations)
            applyUnaryOperation(code, mBuffer.data(), n);
        mOutput = mBuffer[n - 1];
        return;
    }
    for (const int code : mOperations)
        mOutput = applyUnaryOperation(code, mOutput);
    // A settled value writes the buffer only when the value or the length grew.
    if (mCacheValid && mCachedValue == mOutput && mCachedCount >= n)
        return;
    vKRN_activeSIMD->vFill(mBuffer.data(), mOutput, n);
    mCachedValue = mOutput;
    mCachedCount = n;
    mCacheValid = true;
}

template <typename T>
void KRNEasingFloat<T>::reset()
{
    mSnapNext = true;
    KRNAudioBase::reset();
}

template <typename T>
void KRNEasingFloat<T>::equalPowerCrossfade(float* scratch, const float* first, const float* second, float* out,
                                            unsigned int n) requires std::same_as<T, float>
{
    if (mRamping)
    {
        // Written for float alone: clang before 17 compiles this member for the double class too,
        // in spite of its constraint.
        if constexpr (std::same_as<T, float>)
            vKRN_activeSIMD->vsMul(mBuffer.data(), kHalfPi, scratch, n);
        // Each element is read before it is written, so out may be first or second.
        for (unsigned int i = 0; i < n; ++i)
            out[i] = first[i] * std::sin(scratch[i]) + second[i] * std::cos(scratch[i]);
        return;
    }
    const float v = mBuffer[0];
    if (v == 0.0f && second != out)
        std::memcpy(out, second, std::size_t{n} * sizeof(float));
    else if (v == 1.0f && first != out)
        std::memcpy(out, first, std::size_t{n} * sizeof(float));
    else
    {
        const float s = std::sin(v * kHalfPi);
        const float c = std::cos(v * kHalfPi);
        for (unsigned int i = 0; i < n; ++i)
            out[i] = first[i] * s + second[i] * c;
    }
}

template <typename T>
void KRNEasingFloat<T>::setLowerClamp(T limit)
{
    mLowerClamp = limit;
    mLowerClampOn = true;
}

template <typename T>
void KRNEasingFloat<T>::setUpperClamp(T limit)
{
    mUpperClamp = limit;
    mUpperClampOn = true;
}

template <typename T>
T KRNEasingFloat<T>::lowerLimit() const
{
    if (mLowerClampOn)
        return mLowerClamp;
    return mRetargetLowerOn ? mRetargetLower : -std::numeric_limits<T>::infinity();
}

template <typename T>
T KRNEasingFloat<T>::upperLimit() const
{
    if (mUpperClampOn)
        return mUpperClamp;
    return mRetargetUpperOn ? mRetargetUpper : std::numeric_limits<T>::infinity();
}

template class KRNEasingFloat<float>;
template class KRNEasingFloat<double>;
