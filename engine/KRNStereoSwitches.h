#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNAudioConfig.h"
#include "dsp/KRNEasingFloat.h"

// Flip (left and right exchanged), polarity (right channel negated) and mono ((L + R) / 2 on
// both), applied in that order. A change of any of them crossfades linearly from the block as
// heard to the block with the new settings over 0.15 s; changes during a fade wait and start
// the next fade in the block after it ends. The first change after a reset takes effect at once.
//
// Nothing allocates after construction. Audio thread.
class KRNStereoSwitches
{
public:
    struct Settings
    {
        bool flip = false;
        bool polarity = false;
        bool mono = false;
        bool operator==(const Settings&) const = default;
    };

    // Everything off. The fade registers with config's resetter; config has 2 channels.
    explicit KRNStereoSwitches(const KRNAudioConfig& config);

    // Latches new settings, taken up at the next process.
    void setSettings(const Settings& settings);

    // Channels 0 and 1 of block, n samples, in place.
    void process(KRNArrayM<double>& block, unsigned int n);

    const Settings& heard() const { return mHeard; }
    bool isFading() const { return mFading; }

private:
    static void apply(const Settings& settings, KRNArrayM<double>& block, unsigned int n);
    void crossfade(KRNArrayM<double>& block, unsigned int n);

    KRNArrayM<double> mTargetBlock;
    KRNEasingFloat<double> mFade;
    Settings mNew;
    Settings mHeard;
    Settings mTarget;
    bool mPending = false;
    bool mFading = false;
};
