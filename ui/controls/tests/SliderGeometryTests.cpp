// Where the product's sliders put their thumbs, their click zones, the thumb transform per role
// and style, and the thumb's hit area; expectations from the layout's own numbers.

#include "ui/controls/tests/ControlTestSupport.h"

#include "product/ParameterMapping.h"
#include "ui/controls/ZebSlider.h"
#include "ui/controls/tests/AnimationTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace slider_geometry_tests {

namespace
{
constexpr int left = juce::ModifierKeys::leftButtonModifier;
constexpr unsigned balance = 9;

struct Zone
{
    float value, from, to;
};

struct ProductSlider
{
    unsigned index;
    CanvasRect bounds;
    CanvasRect valueRect;
    int thumbSize;
    bool horizontal;
    std::vector<Zone> zones;
};

// The six sliders of the window, as laid out on the design canvas.
const std::vector<ProductSlider> productSliders = {
    {1, {0, 36, 60, 129}, {0, 18, 60, 78}, 40, false, {{0, 88, 104}, {150, 10, 26}, {100, 36, 52}, {50, 62, 78}}},
    {2,
     {60, 36, 60, 129},
     {0, 18, 60, 78},
     28,
     false,
     {{0, 88, 104}, {75, 10, 26}, {15, 72.4f, 88.4f}, {30, 56.8f, 72.8f}, {45, 41.2f, 57.2f}, {60, 25.6f, 41.6f}}},
    {3, {0, 201, 60, 129}, {0, 18, 60, 78}, 51, false, {{-15, 88, 104}, {15, 10, 26}, {0, 49, 65}}},
    {4, {60, 201, 60, 129}, {0, 18, 60, 78}, 51, false, {{-15, 88, 104}, {15, 10, 26}, {0, 49, 65}}},
    {9, {120, 250, 250, 80}, {25, 0, 200, 70}, 45, true, {{-100, 17, 33}, {0, 117, 133}, {100, 217, 233}}},
    {10,
     {370, 120, 88, 150},
     {0, 18, 88, 99},
     51,
     false,
     {{-36, 109, 125}, {12, 10, 26}, {0, 34.75f, 50.75f}, {-24, 84.25f, 100.25f}, {-12, 59.5f, 75.5f}}},
};

std::unique_ptr<juce::ZebSlider> makeSlider(ControlHost& host, const ProductSlider& s)
{
    auto slider = std::make_unique<juce::ZebSlider>(host.parameter(s.index), s.index, 0, s.thumbSize,
                                                    host.environment());
    slider->setBounds(static_cast<int>(s.bounds.x), static_cast<int>(s.bounds.y), static_cast<int>(s.bounds.width),
                      static_cast<int>(s.bounds.height));
    slider->refreshEnabledState();
    return slider;
}

void show(juce::ZebSlider& slider, float normalised)
{
    slider.setDisplayedValue(normalised);
    settleValueAnimation(slider);
}

// The thumb centre of a value: on the middle of the value rectangle across the axis, along the
// axis at the value's share of the rectangle (upwards for vertical sliders).
juce::Point<float> expectedCentre(const ProductSlider& s, float v)
{
    const CanvasRect& r = s.valueRect;
    if (s.horizontal)
        return {s.bounds.x + r.x + v * r.width, s.bounds.y + r.y + r.height / 2.0f};
    return {s.bounds.x + r.x + r.width / 2.0f, s.bounds.y + r.y + (1.0f - v) * r.height};
}
} // namespace

TEST(SliderGeometry, TheProductSlidersPlaceTheirThumbsAlongTheirValueRectangles)
{
    ControlHost host;
    for (const ProductSlider& s : productSliders)
    {
        SCOPED_TRACE(testing::Message() << "parameter " << s.index);
        const auto slider = makeSlider(host, s);
        const juce::ZebSlider::Geometry& g = slider->getGeometry();
        EXPECT_EQ(g.valueRect, s.valueRect);
        EXPECT_EQ(g.thumbSize, static_cast<float>(s.thumbSize));
        EXPECT_EQ(g.thumbHeight, 20.0f);
        EXPECT_EQ(g.gap, 0.0f);
        EXPECT_EQ(slider->getSpec().horizontal, s.horizontal);
        for (const float v : {0.0f, 0.25f, 0.6f, 1.0f})
        {
            SCOPED_TRACE(testing::Message() << "value " << v);
            show(*slider, v);
            const juce::Point<float> centre = slider->thumbCentreInParent();
            const juce::Point<float> expected = expectedCentre(s, v);
            EXPECT_NEAR(centre.x, expected.x, 1e-4f);
            EXPECT_NEAR(centre.y, expected.y, 1e-4f);
            EXPECT_EQ(slider->getThumb().width, static_cast<float>(s.thumbSize));
            EXPECT_EQ(slider->getThumb().height, 20.0f);
        }
    }
}

TEST(SliderGeometry, APressStrictlyInsideAClickZoneSetsItsValue)
{
    ControlHost host;
    for (const ProductSlider& s : productSliders)
    {
        const auto slider = makeSlider(host, s);
        const CanvasRect& r = s.valueRect;
        const float axisMiddle = s.horizontal ? r.x + r.width / 2.0f : r.y + r.height / 2.0f;
        for (const Zone& zone : s.zones)
        {
            SCOPED_TRACE(testing::Message() << "parameter " << s.index << " zone " << zone.value);
            const float along = (zone.from + zone.to) / 2.0f;
            // The thumb waits at the far end, away from the press.
            const bool towardsStart = along < axisMiddle;
            show(*slider, towardsStart == s.horizontal ? 1.0f : 0.0f);
            const juce::Point<float> at = s.horizontal ? juce::Point<float>{along, r.y + r.height / 2.0f}
                                                       : juce::Point<float>{r.x + r.width / 2.0f, along};
            ASSERT_FALSE(slider->hitValueArea(at));
            slider->mouseDown(host.press(*slider, left, at));
            slider->mouseUp(host.press(*slider, left, at));
            EXPECT_FLOAT_EQ(host.parameter(s.index).getPlainValue(), zone.value);
        }
    }
}

// Amount: 0..150 %, value rectangle (0, 18, 60, 78), thumb 40 x 20, normal step 1 %.
TEST(SliderGeometry, AmountPressesOffTheThumbHitZonesOrBringTheThumbUnderThePointer)
{
    const ProductSlider& amount = productSliders[0];
    constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
    const auto jumpFrom = [](float startPlain, float y, float step) {
        const float start = startPlain / 150.0f;
        const float centre = (1.0f - start) * 78.0f + 18.0f;
        const float v = start - (y - centre) / 78.0f;
        return std::round(v * 150.0f / step) * step;
    };
    struct Case
    {
        const char* name;
        float startPlain;
        float y;
        int modifiers;
        float expectedPlain;
    };
    const std::vector<Case> cases = {
        {"zone 100", 0, 40, 0, 100},
        {"zone 50", 0, 70, 0, 50},
        {"zone 0", 150, 96, 0, 0},
        {"zone 150", 0, 18, 0, 150},
        {"a zone's end is outside it: the thumb comes under the pointer", 0, 26, 0, jumpFrom(0, 26, 1)},
        {"Ctrl skips the zones", 0, 40, ctrl, jumpFrom(0, 40, 1)},
        {"Ctrl off the zones", 150, 80, ctrl, jumpFrom(150, 80, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ControlHost host;
        const auto slider = makeSlider(host, amount);
        show(*slider, c.startPlain / 150.0f);
        const juce::Point<float> at{30, c.y};
        ASSERT_FALSE(slider->hitValueArea(at));
        slider->mouseDown(host.press(*slider, left | c.modifiers, at));
        EXPECT_FLOAT_EQ(host.parameter(1).getPlainValue(), c.expectedPlain);
        EXPECT_EQ(host.recorder.openGestures(1), 1);
        slider->mouseUp(host.press(*slider, left | c.modifiers, at));
        EXPECT_EQ(host.recorder.openGestures(1), 0);
        EXPECT_EQ(host.recorder.count(GestureRecorder::Event::begin, 1), 1);
    }
}

TEST(SliderGeometry, BalanceTiltsItsThumbAboutItsCentreAndTakesPressesWithinAPixelOfIt)
{
    ControlHost host;
    const ProductSlider& s = productSliders[4];
    const auto slider = makeSlider(host, s);
    show(*slider, 0.5f);
    const ZebRect& thumb = slider->getThumb();
    const float cx = thumb.x + thumb.width / 2.0f;
    EXPECT_FLOAT_EQ(cx, 125.0f);

    // x' = cos t (x - cx) - sin t y + cx, y' = sin t (x - cx) + cos t y + 35 with t = -44 degrees.
    const double t = -44.0 * 3.14159265358979323846 / 180.0;
    const auto place = [&](double dx, double y) {
        return juce::Point<float>{static_cast<float>(std::cos(t) * dx - std::sin(t) * y + cx),
                                  static_cast<float>(std::sin(t) * dx + std::cos(t) * y + 35.0)};
    };
    const juce::AffineTransform transform = juce::thumbTransform(slider->getGeometry(), true, thumb.x, thumb.width,
                                                                 thumb.height, 80.0f);
    const juce::Point<float> corner = juce::Point<float>{thumb.x, thumb.y}.transformedBy(transform);
    EXPECT_NEAR(corner.x, place(-22.5, -10.0).x, 1e-4f);
    EXPECT_NEAR(corner.y, place(-22.5, -10.0).y, 1e-4f);

    // Offsets from the thumb's centre in its own frame; corners of radius 4.
    const double diagonal = 1.0 / std::sqrt(2.0);
    struct Case
    {
        const char* name;
        double dx, dy;
        bool hit;
    };
    const std::vector<Case> cases = {
        {"centre", 0, 0, true},
        {"0.9 px above the top edge", 0, -10.9, true},
        {"1.1 px above the top edge", 0, -11.1, false},
        {"0.9 px beyond the right edge", 23.4, 0, true},
        {"1.1 px beyond the right edge", 23.6, 0, false},
        {"0.9 px off the rounded corner", 18.5 + 4.9 * diagonal, -6.0 - 4.9 * diagonal, true},
        {"1.5 px off the rounded corner, inside the square one", 18.5 + 5.5 * diagonal, -6.0 - 5.5 * diagonal, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(slider->hitValueArea(place(c.dx, c.dy)), c.hit);
    }
}

TEST(SliderGeometry, RangeRolesStyleTenAndTheFlatMarkerMoveTheThumbTheirOwnWay)
{
    ParameterSpec spec = parameterSpecs[balance];
    spec.controlStyle = 10;
    const juce::ZebSlider::Geometry textThumb(spec, 0, 51.0f);
    EXPECT_EQ(textThumb.thumbHeight, 51.0f);
    // No tilt: a pure shift to the middle of the value rectangle.
    const juce::AffineTransform upright = juce::thumbTransform(textThumb, true, 100.0f, 51.0f, 51.0f, 80.0f);
    EXPECT_EQ(upright, juce::AffineTransform::translation(0.0f, 35.0f));
    // Near the ends the thumb is pulled in: margin V = min(25, 250 - 225) = 25 is below
    // W = ring outset 2 + 60 / 2 = 32, so the centre moves by (v - 0.5) * -2 * (W - V).
    for (const float v : {0.0f, 0.25f, 1.0f})
    {
        const ZebRect r = juce::thumbTarget(textThumb, v, 60.0f, 30.0f, 250.0f, 2.0f);
        EXPECT_FLOAT_EQ(r.x, v * 200.0f + 25.0f - 30.0f + (v - 0.5f) * -2.0f * 7.0f);
        EXPECT_FLOAT_EQ(r.y, -15.0f);
    }
    // A thumb that fits stays where the value puts it: W = 2 + 20 / 2 = 12 is below 25.
    EXPECT_FLOAT_EQ(juce::thumbTarget(textThumb, 1.0f, 20.0f, 19.0f, 250.0f, 2.0f).x, 215.0f);

    spec.controlStyle = 11;
    const juce::ZebSlider::Geometry marker(spec, 0, 45.0f);
    EXPECT_EQ(juce::thumbTransform(marker, true, 10.0f, 45.0f, 20.0f, 80.0f),
              juce::AffineTransform::translation(22.5f, 0.0f));

    // Range roles: a lean of thumb width * t * 0.165, t the thumb centre's distance from the
    // value rectangle's middle in half widths; ty beside the 11-pixel band around the midline.
    spec.controlStyle = 0;
    const juce::ZebSlider::Geometry lower(spec, 1, 45.0f);
    const juce::ZebSlider::Geometry upper(spec, 2, 45.0f);
    EXPECT_EQ(lower.gap, 11.0f);
    const float thumbX = 40.0f; // centre 62.5, middle 125: t = 62.5 / 100
    EXPECT_EQ(juce::thumbTransform(lower, true, thumbX, 45.0f, 20.0f, 35.0f),
              juce::AffineTransform::translation(45.0f * 0.625f * 0.165f, 35.0f - 5.5f - 5.0f - 20.0f / 4.0f));
    EXPECT_EQ(juce::thumbTransform(upper, false, thumbX, 45.0f, 20.0f, 35.0f),
              juce::AffineTransform::translation(0.0f, 5.5f + 5.0f + 20.0f / 4.0f));
}

}  // namespace slider_geometry_tests
