#pragma once

#include "dsp/KRNResetter.h"

#include <memory>

// What every audio object is built for: the largest block it processes at once, the sample
// rate, the resetter it registers with (may be empty) and, for multichannel objects, the
// channel count. Copying it shares the resetter.
struct KRNAudioConfig
{
    unsigned int blockSize = 0;
    double sampleRate = 0.0;
    std::shared_ptr<KRNResetter> resetter;
    unsigned int numChannels = 0;

    // A configuration derived from the host's. A host that prepares with a block size of 0
    // or a sample rate that is not a positive number gets std::runtime_error here
    // ("KRNAudioConfig: block size must be at least 1", "KRNAudioConfig: sample rate must
    // be above 0") instead of objects that fail later.
    static KRNAudioConfig forHost(unsigned int blockSize, double sampleRate, std::shared_ptr<KRNResetter> resetter,
                                  unsigned int numChannels);
};

// A resettable object with the block size and sample rate of its configuration.
// Construction throws std::runtime_error "KRNAudioConfig: sample rate must be above 0" for a
// sample rate that is not a positive finite number: no audio object can work with one.
class KRNAudioBase : public KRNResettable
{
public:
    explicit KRNAudioBase(const KRNAudioConfig& config);

    unsigned int blockSize() const { return mBlockSize; }
    double sampleRate() const { return mSampleRate; }

protected:
    // The configuration of a member of this object: this object's block size and sample
    // rate, registering with this object's child resetter.
    KRNAudioConfig memberConfig(unsigned int numChannels = 1);

private:
    unsigned int mBlockSize;
    double mSampleRate;
};

// An audio object of several channels.
class KRNAudioBaseM : public KRNAudioBase
{
public:
    explicit KRNAudioBaseM(const KRNAudioConfig& config);

    unsigned int numChannels() const { return mNumChannels; }

private:
    unsigned int mNumChannels;
};
