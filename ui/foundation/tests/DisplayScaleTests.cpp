// Physical pixels per logical unit of a component, on the test's X server with JUCE's display
// scale set to 2; the screen's own pixels are the reference.

#include "ui/foundation/ZebDisplayScale.h"
#include "ui/foundation/tests/support/TestDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace display_scale_tests {

namespace
{
class Filled : public juce::Component
{
public:
    explicit Filled(juce::Colour colour_) : colour(colour_) {}
    void paint(juce::Graphics& g) override { g.fillAll(colour); }

private:
    juce::Colour colour;
};

// The length of the longest run of the colour in the row.
int longestRun(const RGBAImage& image, int row, const RGBAImage::Pixel& colour)
{
    int longest = 0, run = 0;
    for (int x = 0; x < image.width; ++x)
    {
        run = image.at(x, row) == colour ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}
} // namespace

TEST(DisplayScale, IsZeroWithoutAComponentOnScreen)
{
    testDisplay();
    const juce::ScopedJuceInitialiser_GUI gui;
    EXPECT_EQ(displayScaleForComponent(nullptr), 0.0f);
    juce::Component parent;
    Filled child(juce::Colours::red);
    parent.setBounds(0, 0, 200, 100);
    child.setBounds(10, 10, 100, 40);
    parent.addAndMakeVisible(child);
    EXPECT_EQ(displayScaleForComponent(&child), 0.0f);
    // The screen, with nothing on it.
    saveTestImage(grabScreen(0, 0, 320, 160));
}

// A 100-unit component in a window of scale 1 on a display of scale 2 covers 200 pixels; inside
// a parent scaled by 1.5 it covers 300.
TEST(DisplayScale, CountsThePixelsOfTheDisplayAndEveryTransform)
{
    testDisplay();
    const juce::ScopedJuceInitialiser_GUI gui;
    juce::Desktop::getInstance().setGlobalScaleFactor(2.0f);
    ASSERT_EQ(juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->scale, 2.0);

    Filled window(juce::Colours::white);
    Filled plain(juce::Colours::red);
    juce::Component scaledParent;
    Filled scaled(juce::Colours::blue);
    window.setBounds(10, 10, 400, 120);
    plain.setBounds(10, 10, 100, 40);
    scaledParent.setBounds(150, 10, 200, 100);
    scaledParent.setTransform(juce::AffineTransform::scale(1.5f));
    scaled.setBounds(0, 0, 100, 40);
    window.addAndMakeVisible(plain);
    window.addAndMakeVisible(scaledParent);
    scaledParent.addAndMakeVisible(scaled);
    window.setOpaque(true);
    window.addToDesktop(0);
    window.setVisible(true);

    EXPECT_EQ(displayScaleForComponent(&plain), 2.0f);
    EXPECT_EQ(displayScaleForComponent(&scaled), 3.0f);

    // Both components as the X server shows them: rows of physical pixels 2 and 3 times as long.
    const RGBAImage::Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    RGBAImage screen;
    runMessagesUntil(
        [&] {
            screen = grabScreen(0, 0, 840, 260);
            return screen.at(50, 50) == red && screen.at(600, 100) == blue;
        },
        "the window on the screen");
    saveTestImage(screen);
    EXPECT_EQ(longestRun(screen, 50, red), 200);
    EXPECT_EQ(longestRun(screen, 100, blue), 300);
    window.removeFromDesktop();
}

}  // namespace display_scale_tests
