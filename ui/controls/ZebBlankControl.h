#pragma once

#include "ui/controls/ZebControl.h"

namespace juce
{
// The control of a parameter that shows only what every control draws (its artwork, hover
// markers, fades, the tap flash and the lock hatch) and takes every base gesture.
class ZebBlankControl : public ZebControl
{
public:
    using ZebControl::ZebControl;

    // The editor's options for a blank control: no typed entry and one change gesture per press;
    // with a tap factor, key repeats are swallowed and clicks tap.
    static Options optionsFor(const ParameterSpec& spec);
};
} // namespace juce
