// The wrapper's block: trims, the unit, the master fade against the delayed dry input and the
// fade that hides a quality switch.
#include "engine/KRNPublicDSP.h"

#include "engine/KRNSmoothedGain.h"
#include "product/ParameterIndex.h"
#include "vector/KRNDazFtzSentry.h"

// The host's input is copied into own buffers first, so fades and trims can work in place without
// changing it.
void KRNPublicDSP::process(const KRNArrayM<float>& input, KRNArrayM<float>& output, unsigned int n,
                           bool auxiliaryActive)
{
    // Nothing to hear; the block's parameter changes wait for the next one.
    if (n == 0)
        return;
    // Without active auxiliary channels the input's leading channels are the main ones.
    if (mConfig.numAuxChannels > 0 && !auxiliaryActive)
        mHostMainInput->copyFrom(input, n);
    else
        mHostInput->copyFrom(input, n);
    // Pointed at the host's buffers anew for each block, since they may differ from call to call.
    for (unsigned int c = 0; c < mHostOutput->numChannels(); ++c)
        mHostOutput->setChannel(c, output[c]);
    processInternal(n, auxiliaryActive);
}

// Power multiplies the decibel values, so switching off moves both trims to 0 dB: −6 dB times 0 is
// 0 dB, a gain of 1. A power change therefore retargets both trims even if neither was touched.
void KRNPublicDSP::takeParameterChanges()
{
    using namespace ParameterIndex;
    const auto& parameters = mActiveDSP->parameters;
    const float power = parameters[masterOnOff].value;
    const bool powerChanged = parameters[masterOnOff].changed;
    const float target = float(kTargetTime);
    if (powerChanged)
        mDryWet->setState(power != 0.0f);
    if (powerChanged || parameters[preprocessInputGain].changed)
        mInputTrim->setTarget(power * parameters[preprocessInputGain].value, target);
    if (powerChanged || parameters[postprocessOutputGain].changed)
        mOutputTrim->setTarget(parameters[postprocessOutputGain].value * power, target);
}

void KRNPublicDSP::processInternal(unsigned int n, bool auxiliaryActive)
{
    const vKRN_dazftzSentry denormalGuard;
    takeParameterChanges();
    // Set before settleSwitch, so that a switch taken up there ramps its fade and builds on the
    // work thread.
    mStarted = true;
    // Taken before the swap fade and the input trim change the same memory, so the dry path stays
    // free of both.
    mDryWet->pushDry(*mHostMainInput, n);
    mDryWet->update(n);
    if (mNonRealtime)
        finishWorkJobs();
    else
        postPendingWorkJob();
    settleSwitch(true);

    // Bound only after settleSwitch, which may replace the active unit and hand the old one over
    // for release.
    KRN0001DSP& unit = *mActiveDSP;
    unit.beginBlock();
    mSwapFade->advance(n);
    // The second test covers a fade resting at 0 while the build still runs; without it the old
    // unit would return at full level.
    const bool fading = mSwapFade->isRamping() || mSwapFade->output() != 1.0f;
    if (fading)
        applySmoothedGain(*mSwapFade, *mHostInput, n);
    mInputTrim->advance(n);
    applySmoothedGain(*mInputTrim, *mHostMainInput, n);

    unsigned int produced = n;
    if (mCurrentQuality)
        produced = runUnitConverted(n, auxiliaryActive);
    else
        runUnit(n, auxiliaryActive);
    unit.postProcess(*mHostOutput, produced);

    mOutputTrim->advance(n);
    applySmoothedGain(*mOutputTrim, *mHostOutput, n);
    // Mixed before the output fade: a swap changes the dry delay together with the latency, and
    // the fade at 0 hides that jump too.
    mDryWet->process(*mHostOutput, n, mCurrentLatency);
    if (fading)
        applySmoothedGain(*mSwapFade, *mHostOutput, produced);
    unit.endBlock();
}

void KRNPublicDSP::runUnit(unsigned int n, bool auxiliaryActive)
{
    mActiveDSP->process(*mHostMainInput, *mHostOutput, *mHostAuxInput, n, auxiliaryActive);
}

// Passes the frame count from step to step: the up conversion sets how much the unit processes,
// and the down conversion sets what is returned.
unsigned int KRNPublicDSP::runUnitConverted(unsigned int n, bool auxiliaryActive)
{
    // A converter only runs on a block it was set up for, so its errors never reach here.
    auto fits = [](const auto& converter, unsigned int frames) {
        return converter.isSetUp() && frames <= converter.sourceBlockSize();
    };
    // Stays 0 if no converter takes the block, so the unit then gets an empty one.
    unsigned int frames = 0;
    if (fits(mConverters->upConverter, n))
        mConverters->upConverter.processSrc(*mHostMainInput, n, *mEngineMainInput, &frames);
    if (mConfig.numAuxChannels > 0 && fits(mConverters->auxConverter, n))
        mConverters->auxConverter.processSrc(*mHostAuxInput, n, *mEngineAuxInput, &frames);
    mActiveDSP->process(*mEngineMainInput, *mEngineOutput, *mEngineAuxInput, frames, auxiliaryActive);
    if (fits(mConverters->downConverter, frames))
        mConverters->downConverter.processSrc(*mEngineOutput, frames, *mHostOutput, &frames);
    return frames;
}
