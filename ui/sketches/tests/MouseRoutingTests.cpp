// Mouse input through the host: which widget gets each event, the gestures and parameter changes
// that come of it, MIDI learn, and the control states handed to the frames.

#include "ui/sketches/tests/SketchTestSupport.h"

#include <gtest/gtest.h>

namespace mouse_routing_tests {

namespace
{
using namespace SketchMouse;

// A host with three probe widgets that record the events they receive. The lambda hands out the
// same three objects whenever it is called, so a test can go on reading a probe's record after the
// sketch has been replaced.
struct RoutedHost
{
    RoutedHost()
        : fixture([this](const std::shared_ptr<MeterMessaging>&) {
              return std::vector<std::shared_ptr<KRNSketch>>{stereoField, outputLevel, sidebar};
          })
    {
        // Different numbers let the listener's lists tell which widget caused a gesture. The
        // Output Level probe gets none, as no mouse event should reach it.
        stereoField->parameter = 1;
        sidebar->parameter = 2;
        // Without a sketch the host turns down every event these tests send, so it is created
        // before any test body runs.
        fixture.host.createSketch({}, defaultSketchAudioParams());
    }

    // A press at `from`, drags through `path`, the release at its last point.
    void dragAlong(juce::Point<float> from, const std::vector<juce::Point<float>>& path)
    {
        // The path must not be empty, since the release reads its last point. The second argument
        // of mouse stays at the press point throughout. The move before the press is what puts
        // enter and move ahead of down in the pressed widget's record.
        ZebSketchPublic& host = fixture.host;
        host.dispatchMouse(move, fixture.mouse(from, from));
        host.dispatchMouse(down, fixture.mouse(from, from));
        for (const auto& point : path)
            host.dispatchMouse(drag, fixture.mouse(point, from));
        host.dispatchMouse(up, fixture.mouse(path.back(), from));
    }

    // The probes are declared before the fixture so that they exist by the time its lambda can
    // read them.
    std::shared_ptr<ProbeWidget> stereoField = std::make_shared<ProbeWidget>(0, std::vector<gfx::Color>{0xff000000});
    std::shared_ptr<ProbeWidget> outputLevel = std::make_shared<ProbeWidget>(1, std::vector<gfx::Color>{0xff000000});
    std::shared_ptr<ProbeWidget> sidebar = std::make_shared<ProbeWidget>(2, std::vector<gfx::Color>{0xff000000});
    SketchHostFixture fixture;
};

// Reduces a probe's record to its event types, in order of arrival, so that a whole sequence can
// be compared at once.
std::vector<int> kinds(const ProbeWidget& widget)
{
    std::vector<int> result;
    for (const auto& event : widget.received)
        result.push_back(event.type);
    return result;
}
} // namespace

TEST(SketchMouseRouting, PressDragAndReleaseGoToThePressedWidget)
{
    RoutedHost routed;
    // From the Stereo Field (120, 0, 250 x 250) over the Sidebar (462, 64, 54 x 54).
    routed.dragAlong({200, 100}, {{300, 100}, {480, 80}, {490, 90}});
    // The drag to (480, 80) is already over the Sidebar, yet the Stereo Field keeps receiving: the
    // press binds the drag to its widget until the release.
    EXPECT_EQ(kinds(*routed.stereoField), (std::vector<int>{enter, move, down, drag, drag, drag, up}));
    EXPECT_TRUE(routed.sidebar->received.empty());
    // In the widget's own coordinates.
    EXPECT_EQ(routed.stereoField->received[2].position, juce::Point<float>(80, 100));
    // The area starts at x = 120, so 490 becomes 370. That is past its width of 250: positions
    // outside the widget are passed on unclamped.
    EXPECT_EQ(routed.stereoField->received.back().position, juce::Point<float>(370, 90));
}

TEST(SketchMouseRouting, MovingBetweenWidgetsExitsOneAndEntersTheOther)
{
    RoutedHost routed;
    ZebSketchPublic& host = routed.fixture.host;
    EXPECT_TRUE(host.dispatchMouse(move, routed.fixture.mouse({200, 100}, {200, 100})));
    EXPECT_TRUE(host.dispatchMouse(move, routed.fixture.mouse({480, 80}, {480, 80})));
    // No widget lies at (10, 10), so the result is false, but the Sidebar is still told that the
    // mouse left it.
    EXPECT_FALSE(host.dispatchMouse(move, routed.fixture.mouse({10, 10}, {10, 10})));
    // The qualifier is needed because the using-directive would leave a plain exit ambiguous with
    // the C library's function.
    EXPECT_EQ(kinds(*routed.stereoField), (std::vector<int>{enter, move, SketchMouse::exit}));
    EXPECT_EQ(kinds(*routed.sidebar), (std::vector<int>{enter, move, SketchMouse::exit}));
}

TEST(SketchMouseRouting, OutputLevelAreaTakesNoMouse)
{
    RoutedHost routed;
    ZebSketchPublic& host = routed.fixture.host;
    // Right of the Stereo Field, which ends at x = 370, and left of the Sidebar, which starts at
    // 462.
    const juce::Point<float> inOutputLevel{400, 200};
    EXPECT_FALSE(host.dispatchMouse(move, routed.fixture.mouse(inOutputLevel, inOutputLevel)));
    EXPECT_FALSE(host.dispatchMouse(down, routed.fixture.mouse(inOutputLevel, inOutputLevel)));
    EXPECT_TRUE(routed.outputLevel->received.empty());
}

TEST(SketchMouseRouting, DragOpensOneGesturePerParameterAndEndsItOnRelease)
{
    RoutedHost routed;
    routed.dragAlong({200, 100}, {{210, 100}, {220, 100}, {230, 100}});
    const HostListener& heard = routed.fixture.processor.listener;
    EXPECT_EQ(heard.begins, (std::vector<int>{1}));
    EXPECT_EQ(heard.ends, (std::vector<int>{1}));
    // The press and three drags each set the parameter.
    EXPECT_EQ(heard.values, (std::vector<int>{1, 1, 1, 1}));

    // The listener's lists are never cleared, so the second drag adds its entries after those of
    // the first.
    routed.dragAlong({480, 80}, {{490, 80}});
    EXPECT_EQ(heard.begins, (std::vector<int>{1, 2}));
    EXPECT_EQ(heard.ends, (std::vector<int>{1, 2}));
}

TEST(SketchMouseRouting, GestureOfADragSurvivesTheSketchBeingReplacedOrRemoved)
{
    RoutedHost routed;
    ZebSketchPublic& host = routed.fixture.host;
    const HostListener& heard = routed.fixture.processor.listener;
    const juce::Point<float> from{200, 100};
    host.dispatchMouse(down, routed.fixture.mouse(from, from));
    host.dispatchMouse(drag, routed.fixture.mouse({210, 100}, from));
    // The changed record replaces the sketch in mid-drag. The gesture must neither end and reopen
    // nor be lost, so the lists still hold one begin and one end after the release.
    auto replaced = defaultSketchAudioParams();
    replaced.latency = 32;
    host.createSketch({}, replaced);
    host.dispatchMouse(drag, routed.fixture.mouse({220, 100}, from));
    host.dispatchMouse(up, routed.fixture.mouse({220, 100}, from));
    EXPECT_EQ(heard.begins, (std::vector<int>{1}));
    EXPECT_EQ(heard.ends, (std::vector<int>{1}));

    host.dispatchMouse(down, routed.fixture.mouse(from, from));
    // With no input channels the host is left without a sketch. The release then finds no widget
    // and returns false, but the open gesture must still get its end, or the listener would be
    // left with an unmatched begin.
    replaced.inputChannels = 0;
    host.createSketch({}, replaced);
    EXPECT_FALSE(host.dispatchMouse(up, routed.fixture.mouse(from, from)));
    EXPECT_EQ(heard.begins, (std::vector<int>{1, 1}));
    EXPECT_EQ(heard.ends, (std::vector<int>{1, 1}));
}

TEST(SketchMouseRouting, MidiLearnBlocksEdits)
{
    RoutedHost routed;
    // The block covers the whole drag, from press to release. The six events counted below are
    // enter, move, down, two drags and up.
    routed.fixture.host.sketchEditsBlocked = true;
    routed.dragAlong({200, 100}, {{210, 100}, {220, 100}});
    const HostListener& heard = routed.fixture.processor.listener;
    EXPECT_TRUE(heard.begins.empty());
    EXPECT_TRUE(heard.values.empty());
    EXPECT_TRUE(heard.ends.empty());
    // The widget still sees the drag.
    EXPECT_EQ(routed.stereoField->received.size(), 6u);

    // No gesture is left open for the next drag.
    routed.fixture.host.sketchEditsBlocked = false;
    // A gesture left over from the blocked drag would show here as a missing or an extra entry.
    routed.dragAlong({200, 100}, {{210, 100}});
    EXPECT_EQ(heard.begins, (std::vector<int>{1}));
    EXPECT_EQ(heard.ends, (std::vector<int>{1}));
}

TEST(SketchMouseRouting, WithoutSketchEventsReturnFalse)
{
    // The bare fixture never calls createSketch, so there is no widget to take the mouse or the
    // keyboard.
    SketchHostFixture fixture;
    EXPECT_FALSE(fixture.host.dispatchMouse(down, fixture.mouse({200, 100}, {200, 100})));
    EXPECT_FALSE(fixture.host.keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
}

TEST(SketchMouseRouting, ControlStatesArePublishedOncePerChangeAndDimTheirSketch)
{
    RoutedHost routed;
    ZebSketchPublic& host = routed.fixture.host;
    auto window = gfx::Surface::MakeRaster(736, 382);
    // Control states reach the widgets when a frame is painted, so each check of a probe has to
    // follow a call of this.
    const auto frame = [&] { host.paintSketch(*window->getCanvas(), 1.0f); };

    EXPECT_TRUE(host.setSketchControlState(0, 5, true));
    frame();
    EXPECT_TRUE(routed.stereoField->dimmed);
    EXPECT_FALSE(routed.sidebar->dimmed);

    // The same state again publishes nothing: a frame leaves the widget as the test set it.
    routed.stereoField->controlState = false;
    host.setSketchControlState(0, 5, true);
    frame();
    EXPECT_FALSE(routed.stereoField->controlState);

    // Any parameter still true keeps the sketch dimmed.
    routed.stereoField->controlState = true;
    // Dimming follows the states of all the sketch's parameters together: with 6 true and 5 false
    // it stays, and it goes only once 6 is false as well.
    host.setSketchControlState(0, 6, true);
    host.setSketchControlState(0, 5, false);
    frame();
    EXPECT_TRUE(routed.stereoField->dimmed);
    host.setSketchControlState(0, 6, false);
    frame();
    EXPECT_FALSE(routed.stereoField->dimmed);
}

}  // namespace mouse_routing_tests
