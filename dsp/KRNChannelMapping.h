#pragma once

#include "dsp/KRNArrayM.h"

// n samples per channel from float to double and back (rounded to nearest), channels paired
// by forEachChannelPair's rule. Allocates nothing; n must not exceed either block's stride.
void convertChannels(const KRNArrayM<float>& from, KRNArrayM<double>& to, unsigned int n);
void convertChannels(const KRNArrayM<double>& from, KRNArrayM<float>& to, unsigned int n);
