#pragma once

// The dither's quantiser for one sample, shared by the builds of every instruction set (static,
// so that each build keeps its own copy).
#include "dsp/KRNErrorFeedback.h"

#include <cmath>

// Half away from zero; 0.49999999999999994 is the largest double below 0.5.
static inline double roundHalfAway(double v)
{
    return std::trunc(v + std::copysign(0.49999999999999994, v));
}

// v = x − feedback; y = R((noise + v)·scale)·scaleInv; the error y − v joins the history.
static inline void quantiseSample(const KRNErrorFeedback::Channel& channel, unsigned int i, double feedback,
                                  const KRNErrorFeedback::Run& run)
{
    const double v = channel.samples[i] - feedback;
    const double y = roundHalfAway((channel.noise[i] + v) * run.scale) * run.scaleInv;
    channel.errors[i] = y - v;
    channel.samples[i] = y;
}
