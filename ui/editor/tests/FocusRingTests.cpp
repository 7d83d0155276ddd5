// The keyboard-focus ring: the outline of each shape measured against lengths worked out here,
// the dash stretched to whole periods, the marching phase, the overlay's placement and repaints,
// and rings too short for one period.

#include "platform/gfx/tests/Raster.h"
#include "ui/editor/ZebFocusRingParent.h"
#include "ui/editor/ZebFocusRingPath.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <numbers>

namespace focus_ring_tests {

namespace
{
using Ring = juce::ZebFocusRing::Data;

Ring ringOf(int shape, float x, float y, float w, float h, float radius, float outset)
{
    Ring ring;
    ring.shape = shape;
    ring.x = x;
    ring.y = y;
    ring.width = w;
    ring.height = h;
    ring.cornerRadius = radius;
    ring.outset = outset;
    ring.ownRectangle = true;
    return ring;
}

// The arc length of the rational quadratic from p0 over p1 to p2 with weight w, summed over many
// chords.
double conicLength(double x0, double y0, double x1, double y1, double x2, double y2, double w)
{
    constexpr int steps = 200000;
    double length = 0, px = x0, py = y0;
    for (int i = 1; i <= steps; ++i)
    {
        const double t = static_cast<double>(i) / steps, u = 1 - t;
        const double d = u * u + 2 * w * u * t + t * t;
        const double x = (u * u * x0 + 2 * w * u * t * x1 + t * t * x2) / d;
        const double y = (u * u * y0 + 2 * w * u * t * y1 + t * t * y2) / d;
        length += std::hypot(x - px, y - py);
        px = x;
        py = y;
    }
    return length;
}

// A component with a ring record, as the controls are.
class RingBox : public juce::Component, public juce::ZebFocusRing
{
public:
    RingBox() : juce::ZebFocusRing(5) {}
};
} // namespace

TEST(FocusRing, OutlineLengthsOfEveryShape)
{
    const double pi = std::numbers::pi;
    // Rounded rectangle 40 x 20, radius 4, grown by 3: 46 x 26 with corners of radius 7.
    const double rounded = 2 * (46 + 26) - 8 * 7 + 2 * pi * 7;
    // With square corners the grown rectangle stays square.
    const double square = 2 * (46 + 26);
    const double line = std::hypot(40.0, 20.0);
    // The bracket: the top and bottom runs, the right side and two corners of weight 0.5.
    const double corner = conicLength(0, 0, 4, 0, 4, 4, 0.5);
    const double bracket = 2 * (40 + 3 - 4) + (20 + 6 - 8) + 2 * corner;
    const double twoLines = 2 * (40 + 3);
    struct Case
    {
        const char* what;
        Ring ring;
        double length;
    };
    const Case cases[] = {
        {"rounded rectangle", ringOf(0, 2, 3, 40, 20, 4, 3), rounded},
        {"square rectangle", ringOf(0, 2, 3, 40, 20, 0, 3), square},
        {"line", ringOf(1, 2, 3, 40, 20, 4, 3), line},
        {"bracket", ringOf(2, 2, 3, 40, 20, 4, 3), bracket},
        {"two lines", ringOf(3, 2, 3, 40, 20, 4, 3), twoLines},
        {"any other shape is a line", ringOf(7, 0, 0, 30, 40, 0, 0), 50},
    };
    // The corner is shorter than a circle's quarter (2 pi) and longer than its chord.
    EXPECT_GT(corner, 4 * std::sqrt(2.0));
    EXPECT_LT(corner, 2 * pi);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(juce::pathLength(juce::focusRingPath(c.ring)), c.length, 0.01);
    }
}

TEST(FocusRing, TheDashIsStretchedToWholePeriods)
{
    struct Case
    {
        float length, on, off, phase;
        bool solid;
        float dashOn, dashOff, offset;
    };
    // clang-format off
    const Case cases[] = {
        {100, 4, 3, 0,     false, 400.0f / 98, 300.0f / 98, 0},            // 14.29 periods: 14
        {100, 4, 3, -0.5f, false, 400.0f / 98, 300.0f / 98, -350.0f / 98},
        {10.5f, 4, 3, 0,   false, 3, 2.25f, 0},                             // 1.5 rounds up to 2
        {3.5f, 4, 3, -0.25f, false, 2, 1.5f, -0.875f},                      // half a period: one
        {3.4f, 4, 3, 0,    true, 0, 0, 0},                                  // under half: solid
        {0, 4, 3, -0.5f,   true, 0, 0, 0},
        {20, 0, 0, 0,      true, 0, 0, 0},                                  // no pattern
        {27, 3, 2, -0.1f,  false, 27.0f / 5 * 3 / 5, 27.0f / 5 * 2 / 5, -0.54f},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.length << " " << c.on << "+" << c.off);
        const juce::RingDash dash = juce::stretchedRingDash(c.length, c.on, c.off, c.phase);
        EXPECT_EQ(dash.solid, c.solid);
        if (c.solid)
            continue;
        EXPECT_NEAR(dash.intervals[0], c.dashOn, 1e-4);
        EXPECT_NEAR(dash.intervals[1], c.dashOff, 1e-4);
        EXPECT_NEAR(dash.phase, c.offset, 1e-4);
    }
}

TEST(FocusRing, ThePhaseWrapsEveryNinetyFrames)
{
    juce::ZebFocusRingParent::Painter painter;
    painter.ring = ringOf(0, 0, 0, 40, 20, 4, 3);
    gfxtest::Raster raster(56, 36);
    for (int frame = 1; frame <= 180; ++frame)
    {
        painter.paint(&raster.canvas());
        const float phase = painter.phase;
        ASSERT_LE(phase, 0.0f);
        ASSERT_GT(phase, -1.0f);
        // One ninetieth of a period per frame, modulo a whole period.
        const double expected = -std::fmod(frame / 90.0, 1.0);
        const double apart = std::fabs(phase - expected);
        EXPECT_LT(std::min(apart, 1.0 - apart), 1e-4) << frame;
    }
    // An invisible ring is not drawn and does not march.
    painter.ring.ownRectangle = false;
    const float phase = painter.phase;
    painter.paint(&raster.canvas());
    EXPECT_EQ(painter.phase, phase);
}

TEST(FocusRing, TheRingIsDrawnAroundTheRecordsRectangle)
{
    juce::ZebFocusRingParent::Painter painter;
    painter.ring = ringOf(0, 0, 0, 40, 20, 0, 3);
    painter.ring.colour = {1, 0, 0, 1};
    gfxtest::Raster raster(56, 36);
    painter.paint(&raster.canvas());
    // The grown rectangle (-3, -3, 46, 26) moved into the 8-pixel margin, stroked 2 wide.
    unsigned left = 56, right = 0, top = 36, bottom = 0, strongest = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 56; ++x)
            if (raster.alphaAt(x, y) > 0)
            {
                left = std::min(left, static_cast<unsigned>(x));
                right = std::max(right, static_cast<unsigned>(x));
                top = std::min(top, static_cast<unsigned>(y));
                bottom = std::max(bottom, static_cast<unsigned>(y));
                strongest = std::max(strongest, raster.alphaAt(x, y));
            }
    EXPECT_EQ(left, 4u);
    EXPECT_EQ(right, 51u);
    EXPECT_EQ(top, 4u);
    EXPECT_EQ(bottom, 31u);
    // 65 % of the record's opaque red.
    EXPECT_NEAR(strongest, 166, 1);
    // Dashes: the top edge has gaps.
    int gaps = 0;
    for (int x = 6; x < 50; ++x)
        gaps += raster.alphaAt(x, 5) == 0 && raster.alphaAt(x - 1, 5) > 0 ? 1 : 0;
    EXPECT_GE(gaps, 4);
}

TEST(FocusRing, RingsShorterThanHalfAPeriodAreDrawnSolidWithoutDividingByZero)
{
    // A 1 x 1 control whose ring has no length at all, and one just short of half a period.
    const Ring rings[] = {ringOf(1, 0, 0, 0, 0, 0, 0), ringOf(0, 0.5f, 0.5f, 0, 0, 0, 0), ringOf(1, 0, 0, 3, 0, 0, 0)};
    for (const Ring& ring : rings)
    {
        juce::ZebFocusRingParent::Painter painter;
        painter.ring = ring;
        painter.ring.colour = {0, 0, 1, 1};
        gfxtest::Raster raster(17, 17);
        std::feclearexcept(FE_ALL_EXCEPT);
        const juce::RingDash dash = juce::stretchedRingDash(juce::pathLength(juce::focusRingPath(ring)), 4, 3, -0.3f);
        EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID));
        EXPECT_TRUE(dash.solid);
        EXPECT_TRUE(std::isfinite(dash.intervals[0]) && std::isfinite(dash.intervals[1]) && std::isfinite(dash.phase));
        painter.paint(&raster.canvas());
    }
    // The short line is drawn solid: every pixel along it.
    juce::ZebFocusRingParent::Painter painter;
    painter.ring = rings[2];
    painter.ring.colour = {0, 0, 1, 1};
    painter.ring.strokeWidth = 2;
    gfxtest::Raster raster(17, 17);
    painter.paint(&raster.canvas());
    for (int x = 8; x < 11; ++x)
        EXPECT_GT(raster.alphaAt(x, 8), 100u) << x;
}

TEST(FocusRing, TheOverlayCoversTheFocusedControlWithAnEightPixelMargin)
{
    JuceDesktop desktop;
    juce::Component root;
    root.setBounds(0, 0, 736, 382);
    juce::Component panel;
    root.addAndMakeVisible(panel);
    panel.setBounds(520, 0, 216, 382);
    RingBox box;
    panel.addAndMakeVisible(box);
    box.setBounds(10, 40, 108, 72);
    juce::Component plain;
    root.addAndMakeVisible(plain);
    plain.setBounds(5, 5, 20, 20);
    juce::ZebFocusRingParent overlay;
    root.addAndMakeVisible(overlay);

    EXPECT_FALSE(overlay.updateFrame(false)) << "no record, no repaint";
    overlay.placeRing(&box);
    EXPECT_EQ(overlay.getBounds(), juce::Rectangle<int>(530 - 8, 40 - 8, 108 + 16, 72 + 16));
    // A present record repaints every frame: the dashes march.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(overlay.updateFrame(false));

    // Focus on a component without a ring: one more frame, then none; the overlay stays put.
    overlay.placeRing(&plain);
    EXPECT_EQ(overlay.getBounds(), juce::Rectangle<int>(522, 32, 124, 88));
    EXPECT_TRUE(overlay.updateFrame(false));
    EXPECT_FALSE(overlay.updateFrame(false));
    EXPECT_TRUE(overlay.updateFrame(true));
    overlay.placeRing(nullptr);
    EXPECT_FALSE(overlay.updateFrame(false));

    // The painter gets the record when it differs from the one drawn last, defaults without one.
    overlay.placeRing(&box);
    box.focusRingData->ownRectangle = true;
    box.focusRingData->width = 108;
    overlay.handOverRecord();
    EXPECT_TRUE(overlay.painter->ring == *box.focusRingData);
    overlay.placeRing(nullptr);
    overlay.handOverRecord();
    EXPECT_TRUE(overlay.painter->ring == Ring{});

    bool self = true, children = true;
    overlay.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_FALSE(overlay.getWantsKeyboardFocus());
    EXPECT_EQ(juce::ZebFocusRingParent::recordOf(&box), box.focusRingData);
    EXPECT_EQ(juce::ZebFocusRingParent::recordOf(&plain), nullptr);
}

}  // namespace focus_ring_tests
