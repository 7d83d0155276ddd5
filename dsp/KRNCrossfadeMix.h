#pragma once

#include "dsp/KRNEasingFloat.h"

// Mixes the n samples of an incoming signal into those of the outgoing one, in place, at the
// weights the fade rendered last: per sample while it ramps (weight 1 is all incoming), else
// its settled weight, where 0 leaves the outgoing samples untouched and 1 copies the incoming.
void crossfadeInto(const KRNEasingFloat<double>& fade, const double* incoming, double* outgoing, unsigned int n);
