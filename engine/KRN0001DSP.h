#pragma once

#include "dsp/KRNAbstractDSP.h"
#include "dsp/KRNArrayM.h"
#include "dsp/KRNDitherStage.h"
#include "engine/KRNBalance.h"
#include "engine/KRNCrossfeed.h"
#include "engine/KRNMidSideGains.h"
#include "engine/KRNResponseCurve.h"
#include "engine/KRNShelvingEqualiser.h"
#include "engine/KRNSoftStart.h"
#include "engine/KRNStereoSwitches.h"

#include <initializer_list>

// The product's processing unit: one block of stereo input to one block of stereo output
// under the 24 parameters, with three meter streams. The chain, in order: level compensation
// and Safe Gain targets, input to double, mid/side gains, crossfeed, bass and treble (with the
// compensation curve) through the magnitude equalisers, flip/polarity/mono with crossfaded
// switching, balance, soft start, output level, dither, output to float, meters.
//
// Every stage recomputes only in a block in which one of its parameters changed; the first
// block of a unit sees every parameter as changed, and after reset() every smoothed value takes
// its first target at once. The wrapper builds units off the audio thread and resets them
// before use; process and reset allocate, lock and wait for nothing.
class KRN0001DSP : public KRNAbstractDSP
{
public:
    // Oversampling 0 builds the normal quality, 1 the high quality; both run at the host's
    // block size and sample rate. The high quality splits the equalisation with a linear-phase
    // part whose delay is the unit's latency. Throws std::runtime_error "KRN0001DSP: the unit processes
    // two channels" unless the larger of the host's channel counts is 2, "KRN0001DSP:
    // oversampling must be 0 or 1" for other factors, the audio configuration's errors for a
    // block size below 1 or a sample rate that is not above 0, std::bad_alloc when memory
    // runs out.
    KRN0001DSP(const HostConfig& config, unsigned int oversampling);
    ~KRN0001DSP() override;

    using KRNAbstractDSP::process;
    // Reads input (the host's input channels), writes output, n ≤ the block size samples.
    // The auxiliary block and the flag are not read.
    void process(const KRNArrayM<float>& input, KRNArrayM<float>& output, const KRNArrayM<float>& aux, unsigned int n,
                 bool flag) override;
    // Silences the delay line, clears the equalisers and the dither stage, resets every
    // registered object (smoothed values snap to their next target, filters clear their
    // delays); the first curve handed to the equalisers afterwards is taken at once. Switch
    // states, soft-start arming and the stored level are kept.
    void reset() override;

    // The parameter hooks given to the base: the plain value snapped to its step grid, and its
    // normalised value (0 for an index above 23).
    static float snapParameterValue(unsigned int index, float value);
    static float normaliseParameterValue(unsigned int index, float value);

    const KRNCrossfeed& crossfeed() const { return mCrossfeed; }
    const KRNResponseCurve& responseCurve() const { return mResponseCurve; }
    const KRNStereoSwitches& switches() const { return mSwitches; }
    const KRNSoftStart& softStart() const { return mSoftStart; }
    const KRNShelvingEqualiser& equaliser() const { return mEqualiser; }

private:
    float value(unsigned int index) const { return parameters[index].value; }
    bool changed(unsigned int index) const { return parameters[index].changed; }
    bool anyChanged(std::initializer_list<unsigned int> indices) const;
    // Hands this block's parameter changes to the stages; n is the block's length.
    void takeParameterChanges(unsigned int n);
    void takeCurveChanges();
    void pushMeters(const KRNArrayM<float>& output, unsigned int n);

    KRNArrayM<double> mWorkBlock;
    KRNStereoSwitches mSwitches;
    KRNBalance mBalance;
    KRNCrossfeed mCrossfeed;
    KRNSoftStart mSoftStart;
    KRNShelvingEqualiser mEqualiser;
    KRNMidSideGains mMidSide;
    KRNDitherStage mDither;
    KRNResponseCurve mResponseCurve;
};
