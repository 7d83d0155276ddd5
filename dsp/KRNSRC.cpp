#include "dsp/KRNSRC.h"

#include "dsp/KRNPlatformMath.h"
#include "dsp/KRNResamplingFilter.h"
#include "platform/VectorPlatform.h"
#include "vector/KRNActiveSIMD.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <type_traits>

namespace
{
constexpr double kLowestRate = 8000.0;
// The ratio arithmetic runs on 32-bit signed rates.
constexpr double kHighestRate = 2147483647.0;

// Equal rates only copy, so any positive rate will do; a conversion needs a rate the filter
// design and the frame arithmetic can take.
bool acceptableRate(double rate, bool equalRates)
{
    if (!std::isfinite(rate))
        return false;
    return equalRates ? rate > 0.0 : rate >= kLowestRate && rate <= kHighestRate;
}

// ⌈a / b⌉ for b > 0.
long long ceilDiv(long long a, long long b)
{
    const long long q = a / b;
    return a % b != 0 && a > 0 ? q + 1 : q;
}

template <typename From, typename To>
void convert(const From* in, To* out, unsigned int n)
{
    if constexpr (std::is_same_v<From, To>)
        std::memcpy(out, in, std::size_t{n} * sizeof(To));
    else if constexpr (std::is_same_v<To, double>)
        vplat::vDSP_vspdp(in, 1, out, 1, n);
    else
        vplat::vDSP_vdpsp(in, 1, out, 1, n);
}

unsigned int toFrames(double frames)
{
    return static_cast<unsigned int>(frames);
}
} // namespace

template <typename T>
KRNSRC<T>::KRNSRC() = default;

template <typename T>
KRNSRC<T>::~KRNSRC() = default;

template <typename T>
std::int16_t KRNSRC<T>::setup(const unsigned int* sourceBlock, const unsigned int* destBlock, unsigned int numChannels,
                              int quality, int minimumPhase, double sourceSr, double destSr)
{
    if (mSetupSuccess)
        throw std::runtime_error("KRNSRC: can't call setup twice");
    const bool equalRates = std::floor(sourceSr) == std::floor(destSr);
    if (!acceptableRate(sourceSr, equalRates))
        throw std::runtime_error("KRNSRC: source Sr is out of bounds");
    if (!acceptableRate(destSr, equalRates))
        throw std::runtime_error("KRNSRC: dest Sr is out of bounds");

    mNumChannels = numChannels;
    mInputPos = 0;
    mOutputPos = 0;
    mSourceSr = std::floor(sourceSr);
    mDestSr = std::floor(destSr);
    mMinimumPhase = minimumPhase;
    if ((sourceBlock == nullptr) == (destBlock == nullptr))
        return 1;

    if (equalRates)
    {
        mMode = 0;
        mRatio = 1.0;
        mFractional = false;
        mSourceBlockSize = destBlock != nullptr ? *destBlock : *sourceBlock;
        mDestBlockSize = mSourceBlockSize;
        mDestCapacity = mSourceBlockSize;
        mSetupSuccess = true;
        return 0;
    }

    mMode = mDestSr > mSourceSr ? 1 : 2;
    mRatio = std::max(mSourceSr, mDestSr) / std::min(mSourceSr, mDestSr);
    mFractional = mRatio != std::floor(mRatio);
    mUpFactor = 0;
    mDownFactor = 0;
    if (mFractional)
    {
        const int g = std::gcd(static_cast<int>(mSourceSr), static_cast<int>(mDestSr));
        mUpFactor = static_cast<unsigned int>(std::lround(mDestSr / g));
        mDownFactor = static_cast<unsigned int>(std::lround(mSourceSr / g));
    }
    buildFilter(quality);
    allocateBuffers(sourceBlock, destBlock);
    mSetupSuccess = true;
    return 0;
}

template <typename T>
void KRNSRC<T>::buildFilter(int quality)
{
    const bool minimumPhase = mMinimumPhase == 1;
    const KRNResamplingGeometry geometry{
        std::min(mSourceSr, mDestSr),
        mFractional ? static_cast<double>(std::max(mUpFactor, mDownFactor)) : mRatio,
        mFractional ? mDownFactor : integerRatio(),
    };
    const KRNResamplingFilterShape shape = chooseFilter(quality, minimumPhase, geometry);
    mAttenuationDb = shape.attenuationDb;
    mCutoff = shape.cutoff;
    mBeta = shape.beta;
    mNumTaps = shape.numTaps;

    const double gain = mFractional ? static_cast<double>(mUpFactor) : (mMode == 1 ? mRatio : 1.0);
    KRNArray<double> taps(mNumTaps, false);
    designFilter(shape, minimumPhase, gain, taps.data());
    mFilter.allocateArray(mNumTaps);
    convert(taps.data(), mFilter.data(), mNumTaps);
}

template <typename T>
unsigned int KRNSRC<T>::ratioCeiling() const
{
    return toFrames(std::ceil(mRatio));
}

template <typename T>
void KRNSRC<T>::allocateBuffers(const unsigned int* sourceBlock, const unsigned int* destBlock)
{
    const double r = mRatio;
    const unsigned int ceilR = ratioCeiling();
    // Ratios that are not whole leave a frame more or less per call: a margin of ⌈R⌉ frames.
    const double margin = mFractional ? ceilR : 0.0;
    if (destBlock != nullptr)
    {
        const double d = *destBlock;
        mDestBlockSize = *destBlock;
        if (mMode == 2)
            mSourceBlockSize = toFrames(std::trunc(d * r) + margin);
        else if (mFractional)
            // The largest source block whose output (at most ⌈S·R⌉ frames) fits the capacity.
            mSourceBlockSize = toFrames(std::floor((d + margin) / r));
        else
            mSourceBlockSize = toFrames(std::ceil(d / r));
    }
    else
    {
        const double s = *sourceBlock;
        mSourceBlockSize = *sourceBlock;
        mDestBlockSize = mMode == 1 ? toFrames(std::trunc(s * r) + margin) : toFrames(std::ceil((s + margin) / r));
    }

    if (mFractional)
        mTapsPerPhase = mNumTaps / mUpFactor;
    else if (mMode == 1)
        mTapsPerPhase = (mNumTaps + integerRatio() - 1) / integerRatio();
    else
        mTapsPerPhase = mNumTaps;

    mSourceWork = std::make_unique<KRNArrayM<T>>(mNumChannels, mSourceBlockSize);
    mSourceCirc = std::make_unique<KRNRingBufferM<T>>(mNumChannels, ceilR + mTapsPerPhase + mSourceBlockSize, false);
    mDestCapacity = ceilR + mDestBlockSize;
    mDestWork = std::make_unique<KRNArrayM<T>>(mNumChannels, mDestCapacity);
    if (mFractional)
        mPhaseTaps = KRNArray<T>(mNumTaps, true);
    if (mMode == 1 && !mFractional)
    {
        mConvolver = std::make_unique<KRNFFTConvolver<T>>(mNumTaps);
        mConvolver->setImpulse(mFilter.data(), mNumTaps, true);
        mConvInput = KRNArray<T>(mDestCapacity + mNumTaps - 1, true);
    }
    restart();
}

template <typename T>
void KRNSRC<T>::reset()
{
    if (mSetupSuccess && mMode != 0)
        restart();
}

template <typename T>
void KRNSRC<T>::restart()
{
    mSourceCirc->clear();
    mSourceCirc->pushValue(mTapsPerPhase, T(0));
    mInputPos = 0;
    mOutputPos = 0;
    mSilent = false;
    mSilentCount = mTapsPerPhase;
}

template <typename T>
double KRNSRC<T>::getLatency() const
{
    if (!mSetupSuccess || mMode == 0)
        return 0.0;
    // Output frame m is the filter's output at filter-rate time m·step − offset. Upsampling
    // and L/M: the history holds P frames of R (or L) filter samples each against the N − 1
    // the filter spans. Downsampling: each window starts R + 1 frames into its history, which
    // puts the output R frames ahead.
    const double n = mNumTaps;
    const double filterDelay = mMinimumPhase == 1 ? 0.0 : (n - 1.0) * 0.5;
    double offset = -mRatio;
    double step = mRatio;
    if (mFractional)
    {
        offset = static_cast<double>(mTapsPerPhase) * mUpFactor - (n - 1.0);
        step = mDownFactor;
    }
    else if (mMode == 1)
    {
        offset = static_cast<double>(mTapsPerPhase) * mRatio - (n - 1.0);
        step = 1.0;
    }
    return std::max(0.0, (filterDelay + offset) / step);
}

template <typename T>
void KRNSRC<T>::processSrc(const KRNArrayM<float>& source, unsigned int sourceLength, KRNArrayM<float>& dest,
                           unsigned int* destLength)
{
    if (!mSetupSuccess)
        throw std::runtime_error("KRNSRC: mSetupSuccess != true");
    if (sourceLength > mSourceBlockSize)
        throw std::runtime_error("KRNSRC: sourceLength is too big");
    if (mMode == 0)
    {
        *destLength = sourceLength;
        if (&source != &dest)
            dest.copyFrom(source, sourceLength);
        return;
    }

    takeInput(source, sourceLength);
    const unsigned int produced = mFractional ? processRational() : processInteger();
    deliver(dest, produced);
    *destLength = produced;
}

template <typename T>
void KRNSRC<T>::takeInput(const KRNArrayM<float>& source, unsigned int n)
{
    KRNArrayM<T>& work = *mSourceWork;
    forEachChannelPair(source.numChannels(), mNumChannels,
                       [&](unsigned int from, unsigned int to) { convert(source[from], work[to], n); });
    if (mSourceCirc->capacity() - mSourceCirc->fillCount() < n)
        throw std::runtime_error("KRNSRC: processSrc(), mSourceCirc not enough free space");
    mSourceCirc->push(work.channels(), 0, n);
    if constexpr (std::is_same_v<T, float>)
        if (!mFractional)
            trackSilence(n);
}

template <typename T>
void KRNSRC<T>::trackSilence(unsigned int n)
{
    // NaN counts as sound: it compares unequal to 0.
    bool zeros = true;
    for (unsigned int c = 0; c < mNumChannels && zeros; ++c)
    {
        const T* x = (*mSourceWork)[c];
        zeros = std::none_of(x, x + n, [](T v) { return v != T(0); });
    }
    if (!zeros)
    {
        mSilentCount = 0;
        mSilent = false;
        return;
    }
    mSilentCount += n;
    mSilent = mSilentCount >= mSourceCirc->fillCount();
    if (mSilent)
        mSilentCount = std::min(mSilentCount, mSourceCirc->capacity());
}

template <typename T>
unsigned int KRNSRC<T>::checkedOutput(long long frames) const
{
    if (frames > static_cast<long long>(mDestCapacity))
        throw std::runtime_error("KRNSRC: processSrc(), destLength too big");
    return static_cast<unsigned int>(frames);
}

template <typename T>
void KRNSRC<T>::silence(unsigned int frames)
{
    for (unsigned int c = 0; c < mNumChannels; ++c)
        vKRN_activeSIMD->vFill((*mDestWork)[c], T(0), frames);
}

template <typename T>
unsigned int KRNSRC<T>::processInteger()
{
    const unsigned int r = integerRatio();
    const bool up = mMode == 1;
    const long long fill = mSourceCirc->fillCount();
    // Upsampling: R outputs for every frame beyond the history. Downsampling: each window
    // starts R + 1 frames into the ring, so a window ends on the newest frame at the latest.
    const long long frames = up ? (fill - mTapsPerPhase) * r : (fill - mNumTaps - 1) / r;
    if (frames <= 0)
        return 0;
    const unsigned int out = checkedOutput(frames);
    if (mSilent)
        silence(out);
    else if (up)
        upsample(out);
    else
        downsample(out);
    mSourceCirc->pop(up ? out / r : out * r);
    return out;
}

template <typename T>
void KRNSRC<T>::upsample(unsigned int out)
{
    // Every position the convolver reads that is a multiple of R gets its frame; the others
    // stay zero from set-up.
    const unsigned int r = integerRatio();
    const unsigned int stuffed = (out + mNumTaps - 1) / r;
    for (unsigned int c = 0; c < mNumChannels; ++c)
    {
        KRNPlatformMath<T>::stridedCopy(mSourceCirc->read(c), 1, mConvInput.data(), static_cast<int>(r), stuffed);
        mConvolver->process(mConvInput.data(), (*mDestWork)[c], out);
    }
}

template <typename T>
void KRNSRC<T>::downsample(unsigned int out)
{
    // With windows starting at R + 1, every output's centre tap falls on a frame whose index
    // is a multiple of R. Channels go in pairs through the kernel.
    const unsigned int r = integerRatio();
    const unsigned int start = r + 1;
    const int step = static_cast<int>(r);
    KRNArrayM<T>& work = *mDestWork;
    unsigned int c = 0;
    for (; c + 1 < mNumChannels; c += 2)
        vKRN_activeSIMD->vDownsample2(mSourceCirc->read(c) + start, mSourceCirc->read(c + 1) + start, step,
                                      mFilter.data(), mNumTaps, work[c], work[c + 1], out);
    if (c < mNumChannels)
        vKRN_activeSIMD->vDownsample(mSourceCirc->read(c) + start, step, mFilter.data(), mNumTaps, work[c], out);
}

template <typename T>
unsigned int KRNSRC<T>::processRational()
{
    const long long l = mUpFactor;
    const long long m = mDownFactor;
    const long long n = mNumTaps;
    const long long inPos = mInputPos;
    const long long outPos = mOutputPos;
    // Output frame k meets the history at source frame ⌈M·k / L⌉ and needs the N filter
    // samples before that point of the L-times-faster stream.
    const long long frames = ceilDiv(l * (inPos + mSourceCirc->fillCount()) - n - m * outPos, m);
    if (frames < 1)
        return 0;
    const unsigned int out = checkedOutput(frames);
    const long long consumed = ceilDiv(m * (outPos + frames), l) - inPos;
    const long long end = outPos + frames;

    // The outputs of one phase share their branch of the filter: extract it once per call.
    KRNArrayM<T>& work = *mDestWork;
    for (long long phase = 0; phase < std::min(l, frames); ++phase)
    {
        const long long first = outPos + phase;
        const long long firstU = ceilDiv(m * first, l);
        const long long branch = l * firstU - m * first;
        const unsigned int taps = static_cast<unsigned int>((n - branch) / l);
        KRNPlatformMath<T>::stridedCopy(mFilter.data() + branch, static_cast<int>(l), mPhaseTaps.data(), 1, taps);
        for (unsigned int c = 0; c < mNumChannels; ++c)
        {
            const T* ring = mSourceCirc->read(c);
            for (long long k = first, u = firstU; k < end; k += l, u += m)
                vKRN_activeSIMD->dotProduct(ring + (u - inPos), mPhaseTaps.data(), work[c] + (k - outPos), taps);
        }
    }

    mOutputPos += out;
    mSourceCirc->pop(static_cast<unsigned int>(consumed));
    mInputPos += static_cast<unsigned int>(consumed);
    // Whole seconds off both counters keep M·outputs − L·inputs, and so every later phase.
    const unsigned int destRate = static_cast<unsigned int>(mDestSr);
    if (mOutputPos > destRate)
    {
        const unsigned int seconds = mOutputPos / destRate;
        mOutputPos -= seconds * destRate;
        mInputPos -= seconds * static_cast<unsigned int>(mSourceSr);
    }
    return out;
}

template <typename T>
void KRNSRC<T>::deliver(KRNArrayM<float>& dest, unsigned int n)
{
    const KRNArrayM<T>& work = *mDestWork;
    forEachChannelPair(mNumChannels, dest.numChannels(),
                       [&](unsigned int from, unsigned int to) { convert(work[from], dest[to], n); });
}

template class KRNSRC<float>;
template class KRNSRC<double>;
