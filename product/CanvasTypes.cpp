/*
 * Converts the layout tables' fractional colours to opaque bytes.
 */
#include "product/CanvasTypes.h"

#include <cmath>

namespace
{
std::uint8_t channelByte(float channel)
{
    // The negated test also catches NaN, which must not reach the cast.
    if (!(channel > 0.0f))
        return 0;
    if (channel >= 1.0f)
        return 255;
    return static_cast<std::uint8_t>(std::nearbyint(channel * 255.0f));
}
} // namespace

ColourBytes colourBytes(const ColourRGB& colour)
{
    return {channelByte(colour.red), channelByte(colour.green), channelByte(colour.blue), 255};
}
