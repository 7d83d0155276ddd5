/*
 * Turns stored dB curves into FIR filters and runs audio blocks through two alternating branches.
 * A curve setter stores the curve and, unless a crossfade runs, designs it straight into mImpulse;
 * the next process or reset call loads that design into the branch named by mNextBranch. Outside a
 * crossfade the other branch filters alone; during one both run, and mNextBranch flips when it
 * ends. mDesignReady and mRedesignPending carry the work from the setters to the audio path. init
 * must come before the other calls, and a block may not exceed the configured block size, which
 * sizes the gain and copy buffers.
 */
#include "dsp/KRNFAMEQ.h"

#include "dsp/KRNKaiserWindow.h"
#include "dsp/KRNPlatformMath.h"
#include "platform/VectorPlatform.h"
#include "vector/KRNActiveSIMD.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Curves flat within this many dB give a unit impulse.
constexpr double kFlatDb = 1e-6;
// Curves handed to the design are clipped to ±300 dB.
constexpr double kDesignLimitDb = 300.0;
constexpr double kDefaultCrossfadeMs = 75.0;
// Kaiser beta × length for a window factor of 1 (minimum phase; linear phase takes half).
constexpr double kBetaLength = 61440.0;

void convertSamples(const float* from, double* to, unsigned int n)
{
    vplat::vDSP_vspdp(from, 1, to, 1, n);
}
void convertSamples(const double* from, float* to, unsigned int n)
{
    vplat::vDSP_vdpsp(from, 1, to, 1, n);
}
// Needed when T is double: designCurve converts the windowed design into mFir through the same
// call for both sample types.
void convertSamples(const double* from, double* to, unsigned int n)
{
    std::memcpy(to, from, std::size_t{n} * sizeof(double));
}
} // namespace

template <typename T, typename U>
KRNFAMEQ<T, U>::~KRNFAMEQ() = default;

// mLinearPhase, mLength and mSampleRate are set before anything is built, because unitTap() and
// setCrossfadeMs() read them further down.
template <typename T, typename U>
void KRNFAMEQ<T, U>::init(const KRNAudioConfig& config, unsigned int length, bool linearPhase, U windowFactor)
{
    const unsigned int blockSize = config.blockSize;
    mLinearPhase = linearPhase;
    mLength = length;
    mBinCount = length / 2;
    mNumChannels = config.numChannels;
    mSampleRate = config.sampleRate;
    mSqrtNewGain = KRNArray<T>(blockSize, true);
    mSqrtOldGain = KRNArray<T>(blockSize, true);

    // Not registered with the unit's resetter: a unit reset must not cut a crossfade short.
    mCrossfade = std::make_unique<KRNEasingFloat<T>>(KRNAudioConfig{blockSize, config.sampleRate, nullptr, 0});
    setCrossfadeMs(kDefaultCrossfadeMs);
    mCrossfade->setLowerClamp(T(0));
    mCrossfade->setUpperClamp(T(1));

    // The partitioned convolvers are built in direct mode too, since reset() calls them without
    // checking the mode.
    mDirectMode = length <= KRNPartitionedConvolver<T>::kHeadLength;
    for (unsigned int b = 0; b < 2; ++b)
    {
        mPartitioned[b] = std::make_unique<KRNPartitionedConvolver<T>>(mNumChannels, length);
        mDirect[b] = mDirectMode ? std::make_unique<KRNDirectConvolver<T>>(mNumChannels, blockSize, length) : nullptr;
        mDelays[b] = linearPhase ? std::make_unique<KRNRingBufferM<T>>(mNumChannels, length / 2 + blockSize, true)
                                 : nullptr;
        mBranchDelays[b] = false;
    }
    mImpulse = std::make_unique<KRNImpulseResponse<T>>(length);
    mImpulse->makeUnitImpulse(unitTap());

    mFadeOutCopy = std::make_unique<KRNArrayM<T>>(mNumChannels, blockSize);
    mConversionBuffer = std::make_unique<KRNArrayM<T>>(mNumChannels, blockSize);
    mScratch = KRNArray<double>(length, true);
    mCurveDb = KRNArray<double>(mBinCount, true);
    mWindow = KRNArray<double>(length, true);
    // Beta falls as the filter gets longer: with a window factor of 1 and length 2048 it is 61440
    // / 2048 = 30 in minimum phase and 15 in linear phase.
    const double beta = windowFactor * kBetaLength / length * (linearPhase ? 0.5 : 1.0);
    kaiserWindow(mWindow.data(), length, !linearPhase, beta);
    mFir = KRNArray<T>(length, true);
    mDesigner = std::make_unique<KRNFIRDesigner>(&mSampleRate, length, linearPhase);

    // Cleared first so that a second init in minimum phase drops the line left by a linear-phase
    // one.
    mDelayedControl = nullptr;
    if (linearPhase)
    {
        mDelayedControl = std::make_unique<KRNRingBufferM<T>>(1, blockSize + length, false);
        // L/2 zeros ahead of the control make each later read lag the newest push by L/2 samples.
        mDelayedControl->pushValue(length / 2, T(0));
    }

    mRedesignPending = false;
    // The unit impulse waits to be loaded by the first process.
    mDesignReady = true;
    mCrossfading = false;
    // The first design goes into branch 1. mFirstProcess makes that load immediate, so the
    // equaliser starts on its filter instead of fading in from branch 0, which holds none yet.
    mNextBranch = 1;
    mFirstProcess = true;
    mActiveIsUnit = false;
    mTailCount = 0;
    mDesignCount = 0;
}

// A waiting design is made active at once before the histories are cleared. If a crossfade is
// running, advanceBranches returns early and the control, its delayed copy and mTailCount are left
// alone, so the fade carries on over emptied filters.
template <typename T, typename U>
void KRNFAMEQ<T, U>::reset()
{
    advanceBranches(true);
    // Both branches: during a crossfade the incoming one holds signal from before the reset too.
    if (mDirectMode)
        for (const auto& direct : mDirect)
            direct->clearHistory();
    for (const auto& partitioned : mPartitioned)
        partitioned->reset();
    if (mLinearPhase)
        for (const auto& delay : mDelays)
            delay->clear();
}

template <typename T, typename U>
void KRNFAMEQ<T, U>::setCrossfadeMs(U ms)
{
    mCrossfade->setSpan(T(1));
    // The slope is the change per sample of a full 0 to 1 move: 75 ms at 48 kHz gives 1000 / 75 /
    // 48000 = 1/3600. An infinite slope makes the control jump, so a minimum-phase crossfade then
    // lasts a single block.
    const double slope = ms > 0 ? 1000.0 / ms / mSampleRate : std::numeric_limits<double>::infinity();
    mCrossfade->setMaxSlope(static_cast<T>(slope));
}

template <typename T, typename U>
void KRNFAMEQ<T, U>::binFrequencies(U* out) const
{
    if (mLength == 0)
        return;
    const double start = 0;
    // Bins lie sampleRate / L apart from 0 Hz, 23.4375 Hz for L = 2048 at 48 kHz; the last one is
    // a step below the Nyquist frequency.
    const double step = mSampleRate / mLength;
    vplat::vDSP_vrampD(&start, &step, out, 1, mBinCount);
}

// A null curve means 0 dB everywhere. The count is ignored, so the curve must hold numBins()
// values. Designing here overwrites a design not yet loaded, so only the latest one reaches a
// branch.
template <typename T, typename U>
void KRNFAMEQ<T, U>::setCurveDb(const U* curve, unsigned int)
{
    if (curve != nullptr)
        std::memcpy(mCurveDb.data(), curve, std::size_t{mBinCount} * sizeof(double));
    else
        mCurveDb.clear();
    if (mCrossfading)
        mRedesignPending = true;
    else
        designCurve();
}

// Interpolates the gains linearly in dB over the logarithm of frequency: between 0 dB at 100 Hz
// and 6 dB at 400 Hz, 200 Hz gets v = 0.5 and 3 dB. Needs at least one point and ascending
// frequencies, and clips the caller's frequency array in place.
template <typename T, typename U>
void KRNFAMEQ<T, U>::setCurveFromPoints(U* frequencies, const U* gainsDb, unsigned int count)
{
    const double nyquist = mSampleRate / 2;
    KRNPlatformMath<double>::clip(frequencies, frequencies, 1.0, nyquist, count);
    const double last = frequencies[count - 1];
    const unsigned int intervals = mBinCount > 1 ? mBinCount - 1 : 1;
    // The points run from 1 Hz to the Nyquist frequency; the search for the interval of a
    // point resumes where the previous point's ended.
    unsigned int k = 1;
    for (unsigned int i = 0; i < mBinCount; ++i)
    {
        const double phi = std::max(double(i) / double(intervals) * nyquist, 1.0);
        double value;
        if (frequencies[0] >= phi)
            value = gainsDb[0];
        else if (phi > last)
            value = gainsDb[count - 1];
        else
        {
            // The loop stops in range because phi is at most the last frequency. It also leaves
            // frequencies[k - 1] < phi <= frequencies[k], so duplicate points never cause a
            // division by zero below.
            while (frequencies[k] < phi)
                ++k;
            const double v = (std::log(phi) - std::log(frequencies[k - 1])) /
                             (std::log(frequencies[k]) - std::log(frequencies[k - 1]));
            value = v * gainsDb[k] + (1.0 - v) * gainsDb[k - 1];
        }
        mScratch[i] = value;
    }
    // mScratch is only borrowed here: setCurveDb copies it into mCurveDb before a design writes to
    // it again.
    this->setCurveDb(mScratch.data(), mBinCount);
}

template <typename T, typename U>
bool KRNFAMEQ<T, U>::process(KRNArrayM<float>& io, unsigned int n)
{
    return processAnyType(io, n);
}

template <typename T, typename U>
bool KRNFAMEQ<T, U>::process(KRNArrayM<double>& io, unsigned int n)
{
    return processAnyType(io, n);
}

template <typename T, typename U>
template <typename S>
bool KRNFAMEQ<T, U>::processAnyType(KRNArrayM<S>& io, unsigned int n)
{
    // The flag is passed by value, so the call still sees it raised although advanceBranches
    // clears it first.
    advanceBranches(mFirstProcess);
    // A bypassed minimum-phase branch outside a crossfade leaves the block as it is: nothing to
    // convert.
    if (!mCrossfading && !mLinearPhase && !mDirectMode && mPartitioned[1 - mNextBranch]->bypass())
        return false;
    if constexpr (std::is_same_v<S, T>)
        return processOwnType(io, n);
    else
    {
        KRNArrayM<T>& buffer = *mConversionBuffer;
        forEachChannelPair(io.numChannels(), buffer.numChannels(),
                           [&](unsigned int from, unsigned int to) { convertSamples(io[from], buffer[to], n); });
        const bool filtered = processOwnType(buffer, n);
        if (filtered)
            forEachChannelPair(buffer.numChannels(), io.numChannels(),
                               [&](unsigned int from, unsigned int to) { convertSamples(buffer[from], io[to], n); });
        return filtered;
    }
}

template <typename T, typename U>
bool KRNFAMEQ<T, U>::processOwnType(KRNArrayM<T>& io, unsigned int n)
{
    // mActiveIsUnit already describes the incoming branch while a crossfade runs, so this result
    // is used only outside one. A minimum-phase unit impulse reports false because the block keeps
    // its content.
    const bool result = mActiveIsUnit ? mLinearPhase : true;
    const unsigned int active = 1 - mNextBranch;
    if (!mCrossfading)
    {
        filterBranch(active, io, n);
        return result;
    }

    mCrossfade->advance(n);
    const T* x = mCrossfade->buffer();
    if (mLinearPhase)
        mDelayedControl->push(&x, 0, n);
    KRNArrayM<T>& fadeOut = *mFadeOutCopy;

    // Half of each gain before the filters ...
    crossfadeGains(x, n);
    for (unsigned int c = 0; c < mNumChannels; ++c)
    {
        // The outgoing copy is taken first, since the next line scales io in place. For x = 0.25
        // the gains are about 0.866 and 0.5; applied before and after the filters they weigh the
        // branches 0.75 and 0.25.
        vKRN_activeSIMD->vMul(io[c], mSqrtOldGain.data(), fadeOut[c], n);
        vKRN_activeSIMD->vMul(mSqrtNewGain.data(), io[c], n);
    }
    filterBranch(active, fadeOut, n);
    filterBranch(mNextBranch, io, n);

    // ... and half after them, behind the filter's delay in linear phase.
    if (mLinearPhase)
        crossfadeGains(mDelayedControl->read(0), n);
    for (unsigned int c = 0; c < mNumChannels; ++c)
    {
        vKRN_activeSIMD->vMul(mSqrtOldGain.data(), fadeOut[c], n);
        vKRN_activeSIMD->vMul(mSqrtNewGain.data(), io[c], n);
        vKRN_activeSIMD->vAdd(fadeOut[c], io[c], n);
    }

    // The test precedes the count: a linear-phase crossfade ends in the first call that finds
    // L/2 samples counted after the control arrived.
    if (!mCrossfade->isRamping())
    {
        // With L = 2048 and blocks of 512, the call in which the ramp ends counts 512, the next
        // one 1024, and the third finds 1024 reached and switches branches.
        if (mLinearPhase && mTailCount < mLength / 2)
            mTailCount += n;
        else
        {
            mNextBranch ^= 1;
            mCrossfading = false;
        }
    }
    // Removing as many values as were pushed keeps L/2 waiting, which holds the delay constant
    // from block to block.
    if (mLinearPhase)
        mDelayedControl->pop(n);
    return true;
}

template <typename T, typename U>
void KRNFAMEQ<T, U>::advanceBranches(bool immediate)
{
    mFirstProcess = false;
    // The redesign comes before the readiness test, so a curve stored during a crossfade is
    // designed and loaded in the first call after it ends.
    if (mRedesignPending && !mCrossfading)
        designCurve();
    if (!mDesignReady || mCrossfading)
        return;

    mActiveIsUnit = mImpulse->isUnitImpulse();
    loadBranch(mNextBranch);
    if (immediate)
    {
        mCrossfade->jumpTo(T(1));
        mNextBranch ^= 1;
        mCrossfading = false;
    }
    else
    {
        // The last load left the control at 1 or heading there; without the jump to 0 the new
        // target could equal the current value and give no ramp.
        mCrossfade->jumpTo(T(0));
        mCrossfade->setTarget(T(1), T(0.25));
        mCrossfading = true;
    }
    if (mLinearPhase)
    {
        // Starting again from zeros keeps the gains after the filters fully on the outgoing branch
        // for the first L/2 samples.
        mDelayedControl->clear();
        mDelayedControl->pushValue(mLength / 2, T(0));
        mTailCount = 0;
    }
    mDesignReady = false;
}

template <typename T, typename U>
void KRNFAMEQ<T, U>::designCurve()
{
    double largest;
    vplat::vDSP_maxmgvD(mCurveDb.data(), 1, &largest, mBinCount);
    // Flat means close to 0 dB, not merely constant: an even 3 dB curve is still designed as a
    // filter.
    if (largest < kFlatDb)
        mImpulse->makeUnitImpulse(unitTap());
    else
    {
        KRNPlatformMath<double>::clip(mDesigner->magnitude(), mCurveDb.data(), -kDesignLimitDb, kDesignLimitDb,
                                      mBinCount);
        mDesigner->designFromMagnitude(mScratch.data(), true);
        vKRN_activeSIMD->vMul(mWindow.data(), mScratch.data(), mLength);
        convertSamples(mScratch.data(), mFir.data(), mLength);
        mImpulse->load(mFir.data());
    }
    mRedesignPending = false;
    mDesignReady = true;
    ++mDesignCount;
}

template <typename T, typename U>
void KRNFAMEQ<T, U>::loadBranch(unsigned int branch)
{
    // The unit impulse at L/2 is the delay itself, which needs no transforms.
    mBranchDelays[branch] = mLinearPhase && mImpulse->isUnitImpulse();
    if (mBranchDelays[branch])
    {
        mDelays[branch]->clear();
        return;
    }
    if (mDirectMode)
    {
        mDirect[branch]->loadImpulse(mImpulse->samples());
        return;
    }
    KRNPartitionedConvolver<T>& convolver = *mPartitioned[branch];
    // The branch may still hold signal from when it was last active, so it is emptied before it
    // takes a new filter.
    convolver.reset();
    if (mImpulse->isUnitImpulse() && !mLinearPhase)
        convolver.setBypass(true);
    else
        convolver.setImpulse(mImpulse->samples(), mLength, mLevelFloorDb);
}

template <typename T, typename U>
void KRNFAMEQ<T, U>::filterBranch(unsigned int branch, KRNArrayM<T>& io, unsigned int n)
{
    if (mBranchDelays[branch])
    {
        KRNRingBufferM<T>& line = *mDelays[branch];
        // The block is pushed before the copy below because io is both source and destination. The
        // read starts L/2 samples before the end of the history, which gives the delay.
        line.push(io.channels(), 0, n);
        const unsigned int start = line.historyLength() - mLength / 2;
        for (unsigned int c = 0; c < mNumChannels; ++c)
            std::memcpy(io[c], line.read(c) + start, std::size_t{n} * sizeof(T));
    }
    else if (mDirectMode)
        mDirect[branch]->process(io, io, n);
    else if (!mPartitioned[branch]->bypass())
        mPartitioned[branch]->processRun(io, n);
}

template <typename T, typename U>
void KRNFAMEQ<T, U>::crossfadeGains(const T* x, unsigned int n)
{
    vKRN_activeSIMD->vsMulsAdd(x, T(-1), T(1), mSqrtOldGain.data(), n);
    KRNPlatformMath<T>::sqrt(mSqrtOldGain.data(), mSqrtOldGain.data(), n);
    KRNPlatformMath<T>::sqrt(mSqrtNewGain.data(), x, n);
}

// The header declares these two instantiations extern, so their code has to be generated here;
// another sample type needs a line in both places.
template class KRNFAMEQ<float, double>;
template class KRNFAMEQ<double, double>;
