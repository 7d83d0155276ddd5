#pragma once

#include <cstdint>

namespace juce
{
class ZebControl;

// What a control may ask of the look-and-feel, known to controls as
// ZebControl::LookAndFeelMethods. It lives here, beside the look-and-feel that answers it, because
// the control library builds on this one.
class ZebControlLookAndFeelMethods
{
public:
    virtual ~ZebControlLookAndFeelMethods() = default;

    // The accent colour of the control's parameter in the current theme, as opaque ARGB.
    virtual std::uint32_t getParameterColour(const ZebControl& control) const = 0;
};
} // namespace juce
