/*
 * Settles block size, sample rate, resetter and channel count before audio objects are built. A
 * host's preparation and an object's construction pass the sample rate through the same check, and
 * memberConfig hands the checked values on to nested objects.
 */
#include "dsp/KRNAudioConfig.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace
{
double checkedSampleRate(double sampleRate)
{
    // The comparison alone would let infinity through; with isfinite, 0, −48000, NaN and infinity
    // all throw.
    if (!(std::isfinite(sampleRate) && sampleRate > 0.0))
        throw std::runtime_error("KRNAudioConfig: sample rate must be above 0");
    return sampleRate;
}
} // namespace

KRNAudioConfig KRNAudioConfig::forHost(unsigned int blockSize, double sampleRate, std::shared_ptr<KRNResetter> resetter,
                                       unsigned int numChannels)
{
    if (blockSize == 0)
        throw std::runtime_error("KRNAudioConfig: block size must be at least 1");
    return {blockSize, checkedSampleRate(sampleRate), std::move(resetter), numChannels};
}

KRNAudioBase::KRNAudioBase(const KRNAudioConfig& config)
    : KRNResettable(config.resetter), mBlockSize(config.blockSize), mSampleRate(checkedSampleRate(config.sampleRate))
{
}

KRNAudioConfig KRNAudioBase::memberConfig(unsigned int numChannels)
{
    return {mBlockSize, mSampleRate, childResetter(), numChannels};
}

KRNAudioBaseM::KRNAudioBaseM(const KRNAudioConfig& config) : KRNAudioBase(config), mNumChannels(config.numChannels) {}
