#pragma once

#include "product/CanvasTypes.h"
#include "product/ParameterSpec.h"
#include "ui/foundation/ZebRectExchange.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace juce
{
// Where a slider's thumb sits. The thumb is kept in a "thumb space" of its own, centred on the
// value axis; the thumb transform carries it into the slider: across to the middle of the value
// rectangle for vertical sliders, tilted about its centre for horizontal ones, next to the
// midline for the two sliders of a range pair.
struct ZebSliderGeometry
{
    enum RangeRole : std::int32_t
    {
        none = 0,
        lower = 1,
        upper = 2,
    };

    const ParameterSpec& spec;
    std::int32_t rangeRole = none;
    float thumbSize = 0.0f;
    float thumbHeight = 0.0f; // square for style 10, a 20-pixel bar otherwise
    CanvasRect valueRect{};
    float gap = 0.0f; // the band left free around a range pair's midline

    ZebSliderGeometry(const ParameterSpec& spec, std::int32_t rangeRole, float thumbSize);

    bool isInRangePair() const { return rangeRole == lower || rangeRole == upper; }
};

// The slider styles.
enum ZebSliderStyle : std::int32_t
{
    standardThumb = 0,
    outlinedThumb = 1,
    textThumb = 10, // shows its value text on demand and grows to fit it
    flatMarker = 11,
};

// The tilt of the horizontal slider's thumb (-44 degrees).
inline constexpr float sliderThumbTilt = -0.767944872f;

// The thumb's transform. The tilt flag leans a range pair's thumbs towards the middle (hit tests
// and drawing); centre queries leave it off.
AffineTransform thumbTransform(const ZebSliderGeometry& geometry, bool tilt, float thumbX, float thumbWidth,
                               float thumbHeight, float sliderHeight);

// The thumb rectangle (thumb space) for a normalised value and thumb size. `controlWidth` and
// `ringOutset` pull a style-10 thumb inwards near the ends of a horizontal slider.
ZebRect thumbTarget(const ZebSliderGeometry& geometry, float value, float width, float height, float controlWidth,
                    float ringOutset);

// Whether a point (slider coordinates) lies on the transformed thumb's rounded rectangle or
// within `tolerance` pixels of it.
bool isOnThumb(const ZebSliderGeometry& geometry, const ZebRect& thumb, float sliderHeight, Point<float> point,
               float tolerance);
} // namespace juce
