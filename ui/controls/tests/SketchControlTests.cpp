// The sketch-driven control over a recording stand-in for the sketch host: where the sketch's
// region takes the pointer, every mouse event handed on in the host's coordinates, the focus on
// a click by the key-entry mode, the tooltip and the focus ring on the region.

#include "ui/controls/tests/ControlTestSupport.h"

#include "ui/controls/ZebSketchControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sketch_control_tests {

namespace
{
using M = juce::ModifierKeys;
// No parameter of the product is drawn by a sketch; any parameter serves.
constexpr unsigned amount = 1;

// Records the mouse events it receives, by kind and position.
class RecordingHost : public juce::Component
{
public:
    struct Received
    {
        std::string kind;
        juce::Point<float> at;
        bool operator==(const Received&) const = default;
    };

    void mouseMove(const juce::MouseEvent& e) override { record("move", e); }
    void mouseEnter(const juce::MouseEvent& e) override { record("enter", e); }
    void mouseExit(const juce::MouseEvent& e) override { record("exit", e); }
    void mouseDown(const juce::MouseEvent& e) override { record("down", e); }
    void mouseDrag(const juce::MouseEvent& e) override { record("drag", e); }
    void mouseUp(const juce::MouseEvent& e) override { record("up", e); }

    std::vector<Received> received;

private:
    void record(const char* kind, const juce::MouseEvent& e)
    {
        EXPECT_EQ(e.eventComponent, this);
        received.push_back({kind, e.position});
    }
};

// The window: wants the focus that a control in double-click mode gives away.
class Editor : public juce::AudioProcessorEditor
{
public:
    explicit Editor(juce::AudioProcessor& processor) : juce::AudioProcessorEditor(processor)
    {
        setWantsKeyboardFocus(true);
        setBounds(0, 0, 400, 300);
    }
};

class SketchFixture : public ::testing::Test
{
protected:
    SketchFixture()
        : editor(host.getProcessor()), control(host.parameter(amount), amount, sketchHost, host.environment())
    {
        editor.addAndMakeVisible(sketchHost);
        editor.addAndMakeVisible(control);
        sketchHost.setBounds(20, 20, 300, 200);
        control.setBounds(100, 50, 210, 30);
    }

    ControlHost host;
    Editor editor;
    RecordingHost sketchHost;
    juce::ZebSketchControl control;
};
} // namespace

TEST_F(SketchFixture, OnlyTheSketchsRoundedRegionTakesThePointer)
{
    EXPECT_FALSE(control.hitTest(0, 0));
    EXPECT_FALSE(control.hitTest(10, 10));

    control.setControlArea({0, 0}, {200, 20}, 0);
    EXPECT_TRUE(control.hitTest(199, 19));
    EXPECT_FALSE(control.hitTest(201, 10));
    EXPECT_EQ(control.getControlArea(), (ZebRect{0, 0, 200, 20}));

    // Rounded corners leave the corner pixels out.
    control.setControlArea({0, 0}, {200, 20}, 10);
    EXPECT_FALSE(control.hitTest(0, 0));
    EXPECT_TRUE(control.hitTest(10, 1));
    EXPECT_TRUE(control.hitTest(100, 10));

    const juce::ZebFocusRing::Data& ring = *control.focusRingData;
    EXPECT_EQ((CanvasRect{ring.x, ring.y, ring.width, ring.height}), (CanvasRect{0, 0, 200, 20}));
    EXPECT_EQ(ring.cornerRadius, 10.0f);
    EXPECT_EQ(ring.outset, 2.0f);
    EXPECT_TRUE(ring.ownRectangle);
    EXPECT_TRUE(control.takePublishNeeded());
}

TEST_F(SketchFixture, EveryMouseEventArrivesAtTheSketchHostInItsCoordinates)
{
    control.setControlArea({0, 0}, {200, 20}, 0);
    const juce::Point<float> at{5, 7};
    // (100 + 5, 50 + 7) in the editor is (85, 37) in the host.
    const juce::Point<float> inHost{85, 37};
    control.mouseEnter(host.mouse(control, 0, 1, at));
    control.mouseMove(host.mouse(control, 0, 1, at));
    control.mouseDown(host.mouse(control, M::leftButtonModifier, 1, at));
    control.mouseDrag(host.drag(control, M::leftButtonModifier, at));
    control.mouseUp(host.mouse(control, 0, 1, at));
    control.mouseExit(host.mouse(control, 0, 1, at));
    using R = RecordingHost::Received;
    EXPECT_EQ(sketchHost.received, (std::vector<R>{{"enter", inHost},
                                                   {"move", inHost},
                                                   {"down", inHost},
                                                   {"drag", inHost},
                                                   {"up", inHost},
                                                   {"exit", inHost}}));
    // The control itself changes nothing.
    EXPECT_TRUE(host.recorder.events.empty());
}

TEST_F(SketchFixture, ASingleClickFocusesOnlyInSingleClickModeElseTheEditorTakesTheFocus)
{
    control.setControlArea({0, 0}, {200, 20}, 0);
    control.mouseDown(host.mouse(control, M::leftButtonModifier, 1, {5, 5}));
    EXPECT_EQ(host.focused, &control);

    host.focused = nullptr;
    control.keyEntryMode = juce::ZebControl::KeyEntryMode::doubleClick;
    control.mouseDown(host.mouse(control, M::leftButtonModifier, 1, {5, 5}));
    EXPECT_EQ(host.focused, &editor);
    control.mouseDown(host.mouse(control, M::leftButtonModifier, 2, {5, 5}));
    EXPECT_EQ(host.focused, &control);
}

TEST_F(SketchFixture, TheTooltipIsTheNameUnlessTheValueIsShown)
{
    control.updatePainterData();
    EXPECT_EQ(control.getStoredTooltip(), juce::String("Amount"));
    control.showValueInTooltip = 1;
    control.updatePainterData();
    EXPECT_EQ(control.getStoredTooltip(), juce::String("Amount: 100"));

    // Shown on entering the region when tooltips are on, hidden on a press.
    control.tooltipsEnabled = true;
    control.mouseEnter(host.mouse(control, 0, 1, {5, 5}));
    EXPECT_EQ(control.getTooltip(), juce::String("Amount: 100"));
    control.mouseDown(host.mouse(control, M::leftButtonModifier, 1, {5, 5}));
    EXPECT_TRUE(control.getTooltip().isEmpty());
}

}  // namespace sketch_control_tests
