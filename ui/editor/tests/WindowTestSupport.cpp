/*
 * Gives the window tests one juce GUI for the whole run and turns components into pixels.
 * sharedDesktop creates the GUI on its first call and keeps it in a googletest environment, whose
 * TearDown ends it after the tests; paintAtScale and toTestImage can be chained from component to
 * image to RGBA values.
 */
#include "ui/editor/tests/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace editortest
{
namespace
{
// Ends juce's GUI when the tests are done, before the program's static objects go that juce's
// shutdown still uses.
class DesktopEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { desktop.reset(); }

    std::unique_ptr<JuceDesktop> desktop;
};

DesktopEnvironment& environment()
{
    // Googletest owns and deletes the registered environment, so a plain pointer is enough here;
    // the function static registers it once.
    static auto* const registered = static_cast<DesktopEnvironment*>(
        ::testing::AddGlobalTestEnvironment(new DesktopEnvironment));
    return *registered;
}
} // namespace

JuceDesktop& sharedDesktop()
{
    if (environment().desktop == nullptr)
        environment().desktop = std::make_unique<JuceDesktop>();
    return *environment().desktop;
}

RGBAImage toTestImage(const juce::Image& image)
{
    RGBAImage result{image.getWidth(), image.getHeight(), {}};
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const juce::Colour c = image.getPixelAt(x, y);
            result.pixels.push_back({c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha()});
        }
    return result;
}

juce::Image paintAtScale(juce::Component& component, float scale)
{
    // The image starts out transparent, so pixels the component leaves unpainted keep alpha 0. A
    // width of 25 at scale 1.25 is 31.25 and gives 31 pixels.
    juce::Image image(juce::Image::ARGB, juce::roundToInt(static_cast<float>(component.getWidth()) * scale),
                      juce::roundToInt(static_cast<float>(component.getHeight()) * scale), true);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));
    component.paintEntireComponent(g, false);
    return image;
}
} // namespace editortest
