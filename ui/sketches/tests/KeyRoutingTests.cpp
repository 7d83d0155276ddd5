// Keys through the host: the widget that took the last press steps its parameter's control inside
// a keyboard gesture, and losing the focus ends what a held key opened.

#include "ui/controls/ZebSlider.h"
#include "ui/sketches/tests/SketchTestSupport.h"

#include <gtest/gtest.h>

namespace key_routing_tests {

namespace
{
// Speaker Angle, a slider.
constexpr unsigned angle = 2;

// A host with one probe widget and one real slider tied to the same parameter: the widget names it
// in keyParameter and the slider is entered under it in controlsByParameter, so that a key the
// widget takes has a control to step.
struct KeyedHost
{
    KeyedHost()
        : fixture([this](const std::shared_ptr<MeterMessaging>&) {
              return std::vector<std::shared_ptr<KRNSketch>>{stereoField};
          })
    {
        stereoField->keyParameter = angle;
        slider = std::make_shared<juce::ZebSlider>(parameter(), angle, 0, 28, fixture.environment());
        fixture.host.controlsByParameter[angle] = slider;
        fixture.host.createSketch({}, defaultSketchAudioParams());
    }

    // The cast is unchecked and relies on the processor's parameter at this index being a
    // ZebAudioParameter. The constructor already calls this, so the fixture must be built by then.
    juce::ZebAudioParameter& parameter() const
    {
        return *static_cast<juce::ZebAudioParameter*>(fixture.processor.getParameters()[static_cast<int>(angle)]);
    }

    void press()
    {
        // This point lies inside the probe's area, so the press gives it the keyboard; the release
        // leaves no mouse drag open when the keys arrive.
        const juce::Point<float> at{200, 100};
        fixture.host.dispatchMouse(SketchMouse::down, fixture.mouse(at, at));
        fixture.host.dispatchMouse(SketchMouse::up, fixture.mouse(at, at));
    }

    // Declared before the fixture because members are built in this order and the fixture's lambda
    // reads this one.
    std::shared_ptr<ProbeWidget> stereoField = std::make_shared<ProbeWidget>(0, std::vector<gfx::Color>{});
    SketchHostFixture fixture;
    std::shared_ptr<juce::ZebSlider> slider;
};
} // namespace

TEST(SketchKeyRouting, ArrowKeyStepsTheControlInsideOneKeyboardGesture)
{
    KeyedHost keyed;
    ZebSketchPublic& host = keyed.fixture.host;
    const HostListener& heard = keyed.fixture.processor.listener;
    // Before any press no widget has the keyboard.
    EXPECT_FALSE(host.keyPressed(juce::KeyPress(juce::KeyPress::upKey)));

    keyed.press();
    // Read after the press, so that only the key steps can account for a rise.
    const float before = keyed.parameter().getPlainValue();
    keyed.fixture.keysDown = {juce::KeyPress::upKey};
    EXPECT_TRUE(host.keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    // The same key again while it is held: it is handled a second time, yet begins keeps a single
    // entry.
    EXPECT_TRUE(host.keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    EXPECT_GT(keyed.parameter().getPlainValue(), before);
    EXPECT_EQ(heard.begins, (std::vector<int>{static_cast<int>(angle)}));
    EXPECT_TRUE(heard.ends.empty());

    // A release takes both steps: the key leaves keysDown, then keyStateChanged lets the host
    // notice and end the gesture.
    keyed.fixture.keysDown.clear();
    EXPECT_TRUE(host.keyStateChanged(false));
    EXPECT_EQ(heard.ends, (std::vector<int>{static_cast<int>(angle)}));
}

TEST(SketchKeyRouting, LosingFocusWhileAKeyIsHeldEndsItsGesture)
{
    KeyedHost keyed;
    ZebSketchPublic& host = keyed.fixture.host;
    keyed.press();
    keyed.fixture.keysDown = {juce::KeyPress::downKey};
    EXPECT_TRUE(host.keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    // keysDown still holds the key here, so the gesture's end comes from the focus loss and not
    // from a release.
    host.focusLost(juce::Component::focusChangedDirectly);
    EXPECT_EQ(keyed.fixture.processor.listener.ends, (std::vector<int>{static_cast<int>(angle)}));
    // The widget no longer has the keyboard.
    EXPECT_FALSE(host.keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
}

TEST(SketchKeyRouting, KeysOtherThanArrowsAreNotStepped)
{
    KeyedHost keyed;
    // With the keyboard given to the widget first, the refusal below is due to the key itself.
    keyed.press();
    EXPECT_FALSE(keyed.fixture.host.keyPressed(juce::KeyPress('a')));
    EXPECT_TRUE(keyed.fixture.processor.listener.begins.empty());
}

}  // namespace key_routing_tests
