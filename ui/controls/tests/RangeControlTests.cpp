// A range pair built from a test description that links Bass Gain (lower) and Treble Gain
// (upper), both -15..15 dB: horizontal, value rectangle (20, 10, 200, 40), 30-pixel thumbs, the
// pair 240 x 60. Its hit bands, thumb centres and bar, focus ring, keys, focus order and clicks.

#include "ui/controls/tests/ControlTestSupport.h"

#include "platform/gfx/tests/Raster.h"
#include "ui/controls/ZebRangeControl.h"
#include "ui/controls/ZebRangePainter.h"
#include "ui/controls/tests/AnimationTestSupport.h"
#include "ui/foundation/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace range_control_tests {

namespace
{
using Event = GestureRecorder::Event;
// Indices into parameterSpecs and the host's parameters; the partner links below use the same
// numbers.
constexpr unsigned bassGain = 3, trebleGain = 4;
// All in the pair's coordinates. The midline is 30, where the lower slider ends and the upper one
// starts, and the gap centred on it makes a band from 24.5 to 35.5.
constexpr float midline = 10.0f + 40.0f / 2.0f, gap = 11.0f, thumbHeight = 20.0f;

// Works on a copy of the table's entry, so the product's own specs stay unlinked. The two copies
// point at each other: Bass Gain names 4 as its upper partner, Treble Gain names 3 as its lower
// one.
ParameterSpec linkedSpec(unsigned index)
{
    ParameterSpec spec = parameterSpecs[index];
    spec.horizontal = true;
    spec.controlStyle = 0;
    spec.bounds = {0, 0, 240, 60};
    // Values run along x from 20 to 220, which is what centreX assumes.
    spec.valueArea = {20, 10, 200, 40};
    spec.thumbWidth = 30;
    spec.scaleLabels.clear();
    if (index == bassGain)
        spec.rangeUpperPartner = static_cast<std::int32_t>(trebleGain);
    else
        spec.rangeLowerPartner = static_cast<std::int32_t>(bassGain);
    return spec;
}

// Counts the presses the pair hands upwards, which is how the right-click test sees them.
class Parent : public juce::Component
{
public:
    void mouseDown(const juce::MouseEvent&) override { ++presses; }
    int presses = 0;
};

// Member order matters: the specs are declared before the range that is constructed from them, and
// the parent before it too, so the range is destroyed while its parent still exists. The host is
// held by reference and must outlive the pair.
struct RangePair
{
    explicit RangePair(ControlHost& h)
        : host(h), lowerSpec(linkedSpec(bassGain)), upperSpec(linkedSpec(trebleGain)),
          range(h.parameter(bassGain), lowerSpec, h.parameter(trebleGain), upperSpec, h.environment())
    {
        parent.addAndMakeVisible(range);
        range.setBounds(0, 0, 240, 60);
        // Each slider's enabled state is brought in line with its parameter before a test starts;
        // tests that change a parameter's state repeat this call.
        range.getLower().refreshEnabledState();
        range.getUpper().refreshEnabledState();
    }

    // The editor's part: both sliders show their values, then the pair's frame update runs.
    bool settle(bool force = false)
    {
        // The sliders come first, so that the pair's update finds both thumbs at rest on their new
        // values instead of part way through an animation.
        for (auto [slider, index] : {std::pair{&range.getLower(), bassGain}, std::pair{&range.getUpper(), trebleGain}})
        {
            ControlHost::showParameterValue(*slider, host.parameter(index));
            settleValueAnimation(*slider);
        }
        // The result tells whether the pair has something new to draw; force is passed straight
        // on.
        return range.updateFrame(force);
    }

    // Takes plain dB values and leaves thumbs and pair settled. The upper value may lie at or
    // below the lower one, which the bar test relies on.
    void set(float lowerDb, float upperDb)
    {
        range.getLower().setFromDisplayValue(false, lowerDb);
        range.getUpper().setFromDisplayValue(false, upperDb);
        settle();
    }

    juce::ZebKeyHandler::KeyRecord key(int code, int modifiers = 0) const
    {
        // The method is const, so the range is const here, while the record takes a non-const
        // component; hence the cast.
        return {host.key(code, modifiers), host.clock, host.clock, false, const_cast<juce::ZebRangeControl*>(&range)};
    }

    ControlHost& host;
    ParameterSpec lowerSpec, upperSpec;
    Parent parent;
    juce::ZebRangeControl range;
};

// x of a thumb centre for a value in dB.
float centreX(float db)
{
    // Maps -15..15 dB onto 20..220: -9 dB gives 6 / 30 * 200 + 20 = 60, 0 dB gives 120 and 6 dB
    // gives 160.
    return (db + 15.0f) / 30.0f * 200.0f + 20.0f;
}
} // namespace

// The sliders' bounds meet at y = 30 without a space between them, so the free band comes from
// their hit tests alone. Whole pixels 25 to 35 belong to neither slider.
TEST(RangeControl, TheSlidersShareThePairAndLeaveTheBandAroundTheMidlineToIt)
{
    ControlHost host;
    RangePair p(host);
    EXPECT_EQ(p.range.getLower().getBounds(), juce::Rectangle<int>(0, 0, 240, 30));
    EXPECT_EQ(p.range.getUpper().getBounds(), juce::Rectangle<int>(0, 30, 240, 30));
    struct Case
    {
        int x, y; // in the pair
        bool lower, upper;
    };
    // The lower slider takes y < midline - gap / 2 = 24.5, the upper y >= midline + gap / 2 = 35.5.
    for (const Case& c : {Case{100, 0, true, false}, Case{100, 24, true, false}, Case{100, 25, false, false},
                          Case{100, 35, false, false}, Case{100, 36, false, true}, Case{0, 59, false, true},
                          Case{240, 10, false, false}, Case{239, 10, true, false}})
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(p.range.getLower().hitTest(c.x, c.y), c.lower);
        // A hit test takes the slider's own coordinates and the upper slider starts at y = 30, so
        // a pair y of 36 becomes 6.
        EXPECT_EQ(p.range.getUpper().hitTest(c.x, c.y - 30), c.upper);
    }
}

// With -9 and 6 dB the centres are at x = 60 and 160, so bar and ring both span 100 pixels across
// the 11-pixel band.
TEST(RangeControl, TheBarRunsBetweenTheThumbCentresAndTheRingOnlyWhileTheUpperThumbIsRightOfTheLower)
{
    ControlHost host;
    RangePair p(host);
    p.set(-9.0f, 6.0f);
    // A reference, as is the ring below: both are read again after later updates, so the pair has
    // to refresh these objects in place.
    const juce::ZebRangePainterData& data = p.range.getPainterData();
    // Beside the band: the lower thumb's centre at height - gap / 2 - 5 - thumb height / 4 of
    // the lower slider, the upper one's at gap / 2 + 5 + thumb height / 4 into the upper slider.
    const float lowerY = 30.0f - gap / 2.0f - 5.0f - thumbHeight / 4.0f;
    // The leading 30 is the upper slider's top here, whereas for the lower one it was the slider's
    // height. The results are 45.5 and 14.5, mirrored about the midline.
    const float upperY = 30.0f + gap / 2.0f + 5.0f + thumbHeight / 4.0f;
    EXPECT_FLOAT_EQ(data.lowerCentre[0], centreX(-9.0f));
    EXPECT_FLOAT_EQ(data.lowerCentre[1], lowerY);
    EXPECT_FLOAT_EQ(data.upperCentre[0], centreX(6.0f));
    EXPECT_FLOAT_EQ(data.upperCentre[1], upperY);
    // Left, top, right and bottom, here 60, 24.5, 160 and 35.5, compared exactly and not within a
    // float tolerance.
    EXPECT_EQ(data.bar,
              (std::array<float, 4>{centreX(-9.0f), midline - gap / 2.0f, centreX(6.0f), midline + gap / 2.0f}));
    // The pair is expected in the lower parameter's light accent, packed as opaque ARGB.
    const ColourRGB& c = p.lowerSpec.lightColour;
    const auto byte = [](float f) { return static_cast<std::uint32_t>(std::lround(f * 255.0f)); };
    EXPECT_EQ(data.colour, 0xFF000000u | byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue));

    const juce::ZebFocusRing::Data& ring = *p.range.focusRingData;
    EXPECT_TRUE(ring.ownRectangle);
    EXPECT_FLOAT_EQ(ring.x, centreX(-9.0f));
    EXPECT_FLOAT_EQ(ring.y, midline - gap / 2.0f);
    EXPECT_FLOAT_EQ(ring.width, centreX(6.0f) - centreX(-9.0f));
    EXPECT_FLOAT_EQ(ring.height, gap);
    EXPECT_EQ(ring.outset, 2.5f);

    // Equal values already drop the ring's own rectangle. At -12 dB the bar's right edge is 40,
    // left of its left edge at 60.
    for (const float upper : {-9.0f, -12.0f})
    {
        SCOPED_TRACE(upper);
        p.set(-9.0f, upper);
        EXPECT_FALSE(ring.ownRectangle);
        EXPECT_FLOAT_EQ(data.bar[2], centreX(upper)) << "the bar is still drawn";
    }
    // set() has already run the frame update for these values, so an unforced one finds no change.
    EXPECT_FALSE(p.range.updateFrame(false)) << "nothing new";
}

// The key press opens one gesture per parameter and the release closes both. One step is 0.5 dB
// here, and the left key undoes what the up key did.
TEST(RangeControl, ArrowKeysStepBothValuesTogetherInsideOneGestureEach)
{
    ControlHost host;
    RangePair p(host);
    p.set(-3.0f, 3.0f);
    host.focused = &p.range;
    EXPECT_TRUE(p.range.keyDown(p.key(juce::KeyPress::upKey)));
    EXPECT_FLOAT_EQ(host.parameter(bassGain).getPlainValue(), -2.5f);
    EXPECT_FLOAT_EQ(host.parameter(trebleGain).getPlainValue(), 3.5f);
    EXPECT_EQ(host.recorder.openGestures(bassGain), 1);
    EXPECT_EQ(host.recorder.openGestures(trebleGain), 1);
    EXPECT_TRUE(p.range.keyUp(p.key(juce::KeyPress::upKey)));
    EXPECT_EQ(host.recorder.openGestures(bassGain), 0);
    EXPECT_EQ(host.recorder.openGestures(trebleGain), 0);

    p.settle();
    EXPECT_TRUE(p.range.keyDown(p.key(juce::KeyPress::leftKey)));
    EXPECT_TRUE(p.range.keyUp(p.key(juce::KeyPress::leftKey)));
    EXPECT_FLOAT_EQ(host.parameter(bassGain).getPlainValue(), -3.0f);
    EXPECT_FLOAT_EQ(host.parameter(trebleGain).getPlainValue(), 3.0f);
    // A key the pair has no use for is reported as not handled.
    EXPECT_FALSE(p.range.keyDown(p.key('a')));
}

TEST(RangeControl, TabLeadsFromThePairToItsUpperSliderAndShiftTabOrBacktickToItsLower)
{
    ControlHost host;
    RangePair p(host);
    struct Case
    {
        const char* name;
        int code;
        int modifiers;
        juce::Component* expected;
    };
    const int backtick = '`';
    for (const Case& c :
         {Case{"Tab", juce::KeyPress::tabKey, 0, &p.range.getUpper()},
          Case{"Shift+Tab", juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, &p.range.getLower()},
          Case{"backtick", backtick, 0, &p.range.getLower()}})
    {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the previous one moved the focus to a slider.
        host.focused = &p.range;
        const juce::KeyPress key(c.code, juce::ModifierKeys(c.modifiers), static_cast<juce::juce_wchar>(c.code));
        EXPECT_TRUE(p.range.keyDown({key, host.clock, host.clock, false, &p.range}));
        EXPECT_EQ(host.focused, c.expected);
    }

    // The pair's own order only while the pair holds the focus; its default is the lower slider.
    host.focused = &p.range;
    auto traverser = p.range.createKeyboardFocusTraverser();
    EXPECT_EQ(traverser->getDefaultComponent(&p.range), &p.range.getLower());
    // Tab reached the upper slider above; with its parameter disabled and the slider refreshed,
    // the same step finds nothing.
    host.parameter(trebleGain).setEnabled(false);
    p.range.getUpper().refreshEnabledState();
    EXPECT_EQ(traverser->getNextComponent(&p.range), nullptr) << "a disabled slider takes no focus";

    host.focused = &p.range;
    EXPECT_TRUE(p.range.keyDown(p.key(juce::KeyPress::escapeKey)));
    EXPECT_EQ(host.focused, nullptr) << "no editor window: the focus is given away";
}

TEST(RangeControl, ADisabledValueDisablesTheWholePairAndARightClickInTheBandReachesTheParent)
{
    ControlHost host;
    RangePair p(host);
    bool onThis = false, onChildren = false;
    p.range.getInterceptsMouseClicks(onThis, onChildren);
    EXPECT_TRUE(onThis && onChildren);

    // y = 30 lies between 24.5 and 35.5, where neither slider takes the pointer.
    const juce::Point<float> band{120, 30};
    p.range.mouseDown(host.press(p.range, juce::ModifierKeys::rightButtonModifier, band));
    EXPECT_EQ(p.parent.presses, 1);
    // Uses up any redraw still pending, so that the next update's result comes from the left press
    // alone.
    p.settle();
    p.range.mouseDown(host.press(p.range, juce::ModifierKeys::leftButtonModifier, band));
    EXPECT_EQ(p.parent.presses, 1);
    EXPECT_TRUE(p.range.updateFrame(false)) << "a press in the band redraws";
    p.range.mouseUp(host.press(p.range, juce::ModifierKeys::leftButtonModifier, band));
    // The release asks for one more redraw, and the update after it has nothing left to do.
    EXPECT_TRUE(p.range.updateFrame(false));
    EXPECT_FALSE(p.range.updateFrame(false));

    // Each parameter is disabled on its own and enabled again before the next, showing that either
    // one is enough to switch off clicks on the pair and its children.
    for (const unsigned index : {bassGain, trebleGain})
    {
        SCOPED_TRACE(index);
        host.parameter(index).setEnabled(false);
        p.range.getLower().refreshEnabledState();
        p.range.getUpper().refreshEnabledState();
        p.range.getInterceptsMouseClicks(onThis, onChildren);
        EXPECT_FALSE(onThis || onChildren);
        host.parameter(index).setEnabled(true);
        p.range.getLower().refreshEnabledState();
        p.range.getUpper().refreshEnabledState();
        p.range.getInterceptsMouseClicks(onThis, onChildren);
        EXPECT_TRUE(onThis && onChildren);
    }
}

TEST(RangeControl, ThePairDrawsTheBarUnderItsSlidersThumbsAndFadesWithTheLowerSlider)
{
    ControlHost host;
    RangePair p(host);
    p.set(-9.0f, 6.0f);

    // The pair below, each slider's painter above it at its place, as the composition does.
    gfxtest::Raster raster(240, 60);
    gfx::Canvas& canvas = raster.canvas();
    // Drawn first, so that the thumbs cover the ends of the bar.
    p.range.getRangePainter()->paint(&canvas);
    for (juce::ZebSlider* slider : {&p.range.getLower(), &p.range.getUpper()})
    {
        // Each painter draws in its slider's own coordinates. Restoring afterwards keeps one
        // slider's offset from adding to the next.
        canvas.save();
        canvas.translate(static_cast<float>(slider->getX()), static_cast<float>(slider->getY()));
        slider->getPainter().paint(&canvas);
        canvas.restore();
    }
    RGBAImage image{240, 60, {}};
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 240; ++x)
        {
            const std::uint32_t px = raster.at(x, y);
            const unsigned a = px >> 24;
            // Raster pixels are premultiplied, so colour is divided by alpha: 32 at alpha 64
            // becomes 32 * 255 / 64 = 127. Zero alpha is caught first, as it would divide by zero.
            const auto un = [a](unsigned c) { return static_cast<std::uint8_t>(a == 0 ? 0 : c * 255 / a); };
            image.pixels.push_back(
                {un((px >> 16) & 0xFF), un((px >> 8) & 0xFF), un(px & 0xFF), static_cast<std::uint8_t>(a)});
        }
    saveTestImage(image);

    // The bar's middle: white mixed half way to the accent, at alpha 0x40.
    EXPECT_EQ(raster.alphaAt(static_cast<int>((centreX(-9.0f) + centreX(6.0f)) / 2.0f), 30), 0x40u);
    // The thumbs are drawn leaning 30 x t x 0.165 towards the middle (t the centre's distance from
    // it in half widths), their bodies in the accent colour, opaque, above their value texts.
    const ColourBytes accent = colourBytes(p.lowerSpec.lightColour);
    for (const auto& [x, y] : {std::pair{centreX(-9.0f), 14.5f}, std::pair{centreX(6.0f), 45.5f}})
    {
        // 120 is the middle of the value rectangle and 100 its half width. At x = 60 the lean is
        // 2.97, so pixel (62, 7) is read; at x = 160 it is -1.98, giving (158, 38).
        const float lean = 30.0f * (120.0f - x) / 100.0f * 0.165f;
        const std::uint32_t px = raster.at(static_cast<int>(x + lean), static_cast<int>(y - 7.0f));
        EXPECT_EQ(px >> 24, 255u);
        EXPECT_EQ(gfxtest::channelB(px), accent.blue);
    }

    // Inactive, the pair takes 1 - 0.6 of its opacity, in whole 8-bit steps.
    host.parameter(bassGain).setEnabled(false);
    p.range.getLower().refreshEnabledState();
    // Forces the pair's update after the lower slider alone was disabled.
    p.settle(true);
    // 0.4 * 255 is 102, so the expected alpha is 102 / 255.
    EXPECT_FLOAT_EQ(p.range.getAlpha(), static_cast<float>(std::lround(0.4 * 255.0)) / 255.0f);
}

}  // namespace range_control_tests
