/*
 * Changes two of the default options, so typed entry, wrapping and wheel inversion stay off.
 */
#include "ui/controls/ZebBlankControl.h"

namespace juce
{
ZebControl::Options ZebBlankControl::optionsFor(const ParameterSpec& spec)
{
    Options options;
    options.gesturePerPress = true;
    options.ignoreKeyRepeats = spec.tapFactor != 0.0f;
    return options;
}
} // namespace juce
