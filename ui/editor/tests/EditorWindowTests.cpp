#include "ui/editor/tests/EditorTestSupport.h"

#include "ui/editor/ZebEditorTestSwitches.h"
#include "ui/foundation/tests/support/TestDisplay.h"
#include "ui/foundation/tests/support/TestImages.h"

#include <cmath>
#include <cstdlib>

namespace editor_window_tests {

namespace
{
// The window on the desktop, painted by OpenGL (Mesa's software rasteriser) or in software.
class EditorWindow : public EditorTest
{
protected:
    RGBAImage grab() const
    {
        const juce::Point<int> origin = editor->getScreenPosition();
        return grabScreen(origin.x, origin.y, editor->getWidth(), editor->getHeight());
    }

    // The window as the X server shows it once the area has detail in it (a painted panel with
    // controls, not a cleared or blank window) and nothing has changed for 300 ms (the controls'
    // start animations have ended).
    RGBAImage grabSettled(juce::Rectangle<int> area)
    {
        RGBAImage image;
        RGBAImage earlier;
        auto earlierTime = std::chrono::steady_clock::now();
        try
        {
            runMessagesUntil(
                [&] {
                    image = grab();
                    if (variance(image, area) <= 200.0)
                        return false;
                    const auto now = std::chrono::steady_clock::now();
                    if (now - earlierTime < std::chrono::milliseconds(300))
                        return false;
                    const bool settled = image.pixels == earlier.pixels;
                    earlier = image;
                    earlierTime = now;
                    return settled;
                },
                "the panels and controls on screen, settled", std::chrono::seconds(20));
        }
        catch (...)
        {
            saveTestImage(image, "unsettled");
            throw;
        }
        return image;
    }

    // The mean over the channels of the pixel variance of the area.
    static double variance(const RGBAImage& image, juce::Rectangle<int> area)
    {
        double sum[3] = {};
        double squares[3] = {};
        double count = 0.0;
        for (int y = area.getY(); y < area.getBottom() && y < image.height; ++y)
            for (int x = area.getX(); x < area.getRight() && x < image.width; ++x)
            {
                for (int c = 0; c < 3; ++c)
                {
                    const double v = image.at(x, y)[static_cast<std::size_t>(c)];
                    sum[c] += v;
                    squares[c] += v * v;
                }
                count += 1.0;
            }
        if (count == 0.0)
            return 0.0;
        double total = 0.0;
        for (int c = 0; c < 3; ++c)
            total += squares[c] / count - (sum[c] / count) * (sum[c] / count);
        return total / 3.0;
    }
};

// Areas on the 736 x 382 design at 100 %: the main panel, the strip, the advanced pane, and the
// Amount slider's track.
const juce::Rectangle<int> mainPanel{0, 0, 458, 330};
const juce::Rectangle<int> strip{458, 0, 62, 382};
const juce::Rectangle<int> advancedPane{520, 0, 216, 382};
const juce::Rectangle<int> amountSlider{0, 36, 60, 129};

TEST_F(EditorWindow, OpenGLPaintsThePanelsAndControlsAndMeasuresItsFrames)
{
    processor->windowLoad->armed = true;
    juce::ZebAudioProcessorEditor& window = show(false);
    runMessagesUntil([&] { return window.getRenderMode() == juce::ZebAudioProcessorEditor::openGL; },
                     "the first OpenGL frame", std::chrono::seconds(20));
    // A frame's time in percent of a 60 Hz frame, published by the renderer.
    runMessagesUntil([&] { return processor->windowLoad->mean.load() > 0.0f; }, "a rendering load",
                     std::chrono::seconds(20));
    const RGBAImage image = grabSettled(mainPanel);
    saveTestImage(image);
    EXPECT_EQ(image.width, 736);
    EXPECT_EQ(image.height, 382);
    for (const auto& area : {strip, advancedPane, amountSlider})
        EXPECT_GT(variance(image, area), 200.0) << area.toString();
}

TEST_F(EditorWindow, SoftwarePaintingShowsWhatOpenGLShows)
{
    RGBAImage drawnByGL;
    {
        juce::ZebAudioProcessorEditor& window = show(false);
        runMessagesUntil([&] { return window.getRenderMode() == juce::ZebAudioProcessorEditor::openGL; },
                         "the first OpenGL frame", std::chrono::seconds(20));
        drawnByGL = grabSettled(mainPanel);
        close();
    }
    juce::ZebAudioProcessorEditor& window = show(true);
    const RGBAImage drawnInSoftware = grabSettled(mainPanel);
    saveTestImage(drawnInSoftware, "software");
    EXPECT_EQ(window.getRenderMode(), juce::ZebAudioProcessorEditor::software);
    for (const auto& area : {strip, advancedPane, amountSlider})
        EXPECT_GT(variance(drawnInSoftware, area), 200.0) << area.toString();

    // Points in panel backgrounds, group labels and controls (the last in the inactive
    // Compensation box): both roads agree within rounding.
    const juce::Point<int> samples[] = {{200, 20}, {30, 60},   {90, 100},  {485, 222},
                                        {600, 30}, {560, 320}, {400, 200}, {388, 285}};
    for (const auto& point : samples)
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(drawnInSoftware.at(point.x, point.y)[c], drawnByGL.at(point.x, point.y)[c], 24)
                << "channel " << c << " at " << point.toString();
}
// Mesa limited to OpenGL 2.1, in a process of its own: Mesa reads the limit once per process, and
// the test display loads the driver as it starts, so the limit is in the environment the new
// process starts with (this process's driver has read it already and ignores it).
// The window gets no 3.2 context or a context below 3.2 and paints in software instead.
TEST_F(EditorWindow, WithoutOpenGL32TheWindowPaintsInSoftware)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::setenv("MESA_GL_VERSION_OVERRIDE", "2.1", 1);
    EXPECT_EXIT(
        {
            juce::ZebAudioProcessorEditor& window = show(false);
            runMessagesUntil([&] { return window.getRenderMode() == juce::ZebAudioProcessorEditor::software; },
                             "software painting", std::chrono::seconds(20));
            const RGBAImage image = grabSettled(mainPanel);
            saveTestImage(image);
            const bool painted = !window.getOpenGLContext().isAttached() && variance(image, advancedPane) > 200.0 &&
                                 variance(image, amountSlider) > 200.0;
            // Without destructors: juce's threads still run and would race them.
            std::_Exit(painted ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv("MESA_GL_VERSION_OVERRIDE");
}

TEST_F(EditorWindow, APressOnTheBackgroundTakesTheFocusFromAControl)
{
    juce::ZebAudioProcessorEditor& window = show(true);
    control(1).grabKeyboardFocus();
    ASSERT_TRUE(control(1).hasKeyboardFocus(false));
    ZebSketchPublic& background = window.getSketchHost();
    const juce::Point<float> at{200.0f, 340.0f};
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent press(juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 0.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, &background, &background, now, at, now, 1, false);
    background.mouseDown(press);
    EXPECT_TRUE(window.hasKeyboardFocus(false));
    EXPECT_FALSE(control(1).hasKeyboardFocus(false));
}
} // namespace

}  // namespace editor_window_tests
