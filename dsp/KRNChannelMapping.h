#pragma once

#include "dsp/KRNArrayM.h"

// n samples per channel from float to double and back (rounded to nearest), with the channel
// rule of KRNArrayM::copyFrom: channel by channel when the counts match, a single source
// channel into every destination channel, otherwise the channels both have. Allocates
// nothing; n must not exceed either block's stride.
void convertChannels(const KRNArrayM<float>& from, KRNArrayM<double>& to, unsigned int n);
void convertChannels(const KRNArrayM<double>& from, KRNArrayM<float>& to, unsigned int n);
