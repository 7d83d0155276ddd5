#pragma once

#include "dsp/KRNTrackedValue.h"

// An integer setting of the dither stage: a tracked value that starts changed and can be told
// to take its next value as a fresh start.
struct KRNDitherSetting : KRNTrackedValue<int>
{
    explicit KRNDitherSetting(int initial) : KRNTrackedValue<int>(KRNTrackedValue<int>::fresh(initial)) {}

    // With snapNext set, v becomes value and previous alike (marked changed, no direction) and
    // snapNext is consumed; otherwise the tracked value's rule applies.
    void set(int v)
    {
        if (!snapNext)
        {
            KRNTrackedValue<int>::set(v);
            return;
        }
        value = previous = v;
        changed = true;
        snapNext = false;
    }

    bool snapNext = false;
};
