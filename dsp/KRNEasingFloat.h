#pragma once

#include "dsp/KRNAudioConfig.h"
#include "vector/KRNArray.h"

#include <concepts>
#include <vector>

// A smoothed control value. The owner sets a target; the value travels there along a cubic
// that starts with the slope the value already has and arrives with zero slope, never faster
// than the maximum slope. Each block the owner advances it and reads one value per sample
// from buffer() while isRamping(), otherwise the single output(). Rendered values can pass
// through a chain of unary operations (decibels to gain, roots, …).
//
// After reset() the next setTarget jumps instead of ramping, so a freshly reset unit starts
// at its first targets. Not thread-safe; no allocation after construction (add the
// operations during set-up).
template <typename T>
class KRNEasingFloat : public KRNAudioBase
{
public:
    // Value 0, span 1, maximum slope 10 units per second. The buffer holds the block size
    // (at least one sample, so that the value rendered at construction and by a jump always
    // has a place, also for a block size of 0).
    explicit KRNEasingFloat(const KRNAudioConfig& config);

    // Appends a KRNUnaryOperation code to the rendering chain.
    void addUnaryOperation(int code);

    // Ramps to target over at least time × span / maxSlope samples and never faster than the
    // maximum slope; jumps when snapNext is raised or the slope is +infinity. A target equal
    // to the current value ends a running ramp where it stands.
    void setTarget(T target, T time);
    // The same with the minimum length given in samples.
    void setTargetOverSamples(unsigned int numSamples, double target) requires std::same_as<T, double>;
    // Takes value at once: no ramp, one value rendered; snapNext keeps its state.
    void jumpTo(T value);

    // Renders the next n samples (1 ≤ n ≤ block size) and clears snapNext.
    void advance(unsigned int n)
    {
        // Most blocks find the value settled with its buffer already written: inline, nothing
        // to render.
        if (!mRamping && mOperations.empty() && mCacheValid && mCachedValue == mCurrent && mCachedCount >= n)
        {
            mPrevious = mCurrent;
            mOutput = mCurrent;
            mSnapNext = false;
            return;
        }
        render(n);
    }
    // Applies the operation chain to the raw output() (per sample while ramping) and
    // completes the buffer for n samples. Calling it twice applies the chain twice.
    void renderBlock(unsigned int n);

    // Raises snapNext, then resets the members.
    void reset() override;

    // out = first × sin(v·π/2) + second × cos(v·π/2), v being this value (per sample while
    // ramping). out may be first or second; scratch holds n floats and aliases nothing.
    void equalPowerCrossfade(float* scratch, const float* first, const float* second, float* out,
                             unsigned int n) requires std::same_as<T, float>;

    // Set-up by the owner.
    void setSpan(T span) { mSpan = span; }
    void setMaxSlope(T perSample) { mMaxSlope = perSample; }
    void setLowerClamp(T limit);
    void setUpperClamp(T limit);
    void setSnapNext(bool snap) { mSnapNext = snap; }

    bool isRamping() const { return mRamping; }
    const T* buffer() const { return mBuffer.data(); }
    T output() const { return mOutput; }
    T current() const { return mCurrent; }
    T target() const { return mTarget; }
    T previous() const { return mPrevious; }
    bool snapNext() const { return mSnapNext; }

private:
    // setTarget with the minimum ramp length in samples.
    void moveTo(T target, unsigned int minimumLength);
    void beginRamp(T target, unsigned int minimumLength);
    // advance's full path.
    void render(unsigned int n);
    // Renders n samples of the running ramp into the buffer and moves current along.
    void renderRamp(unsigned int n);
    // The lower and upper limits of ramp samples: a hard clamp when on, else the retarget
    // bound when on; an absent limit is ±infinity.
    T lowerLimit() const;
    T upperLimit() const;

    KRNArray<T> mBuffer;
    T mCachedValue = 0;
    unsigned int mCachedCount = 0;
    bool mCacheValid = false;
    T mCurrent = 0;
    T mTarget = 0;
    bool mRamping = false;
    T mPrevious = 0;
    T mSpan = 1;
    T mMaxSlope;
    unsigned int mRampLength = 0;
    unsigned int mRampPosition = 0;
    // y(t) = A·t³ + B·t² + C·t + start over the ramp's progress t = 0 … 1.
    T mCubicA = 0;
    T mCubicB = 0;
    T mCubicC = 0;
    T mRampStart = 0;
    bool mSnapNext = false;
    T mLowerClamp = 0;
    bool mLowerClampOn = false;
    T mUpperClamp = 0;
    bool mUpperClampOn = false;
    T mRetargetLower = 0;
    bool mRetargetLowerOn = false;
    T mRetargetUpper = 0;
    bool mRetargetUpperOn = false;
    T mOutput = 0;
    std::vector<int> mOperations;
};

extern template class KRNEasingFloat<float>;
extern template class KRNEasingFloat<double>;
