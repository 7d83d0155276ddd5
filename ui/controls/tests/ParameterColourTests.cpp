// The look-and-feel answers a control's question for its parameter's accent colour.

#include "ui/controls/tests/ControlTestSupport.h"

#include "product/ParameterSpec.h"
#include "ui/foundation/ZebLookAndFeel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace parameter_colour_tests {

namespace
{
// 0..1 to a byte: clamped, then rounded half to even.
std::uint32_t byteOf(float channel)
{
    const float clamped = std::min(std::max(channel, 0.0f), 1.0f);
    return static_cast<std::uint32_t>(std::nearbyint(clamped * 255.0f));
}
} // namespace

// Every control, asked through the controls' interface, gets its own parameter's light or dark
// colour as opaque bytes, following the theme.
TEST(ParameterColour, EveryControlGetsItsParametersAccentInTheCurrentTheme)
{
    ControlHost host;
    juce::ZebLookAndFeel lookAndFeel;
    const juce::ZebControl::LookAndFeelMethods& methods = lookAndFeel;
    for (const int theme : {1, 0})
    {
        lookAndFeel.setDarkMode(theme);
        for (unsigned index = 0; index < parameterCount; ++index)
        {
            const juce::ZebControl control(host.parameter(index), index, {}, {}, host.environment());
            const ColourRGB accent = theme == 1 ? parameterSpecs[index].darkColour : parameterSpecs[index].lightColour;
            const std::uint32_t expected = 0xFF000000u | byteOf(accent.red) << 16 | byteOf(accent.green) << 8 |
                                           byteOf(accent.blue);
            EXPECT_EQ(methods.getParameterColour(control), expected) << index << " theme " << theme;
        }
    }
}

}  // namespace parameter_colour_tests
