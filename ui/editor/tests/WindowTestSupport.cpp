#include "ui/editor/tests/WindowTestSupport.h"

namespace editortest
{
JuceDesktop& sharedDesktop()
{
    static JuceDesktop desktop;
    return desktop;
}

void clickThroughPeer(juce::Component& component, juce::Point<float> at)
{
    juce::ComponentPeer& peer = *component.getPeer();
    const juce::Point<float> inPeer = peer.getComponent().getLocalPoint(&component, at);
    static juce::int64 time = juce::Time::currentTimeMillis();
    time += 2000;
    for (const int buttons : {0, static_cast<int>(juce::ModifierKeys::leftButtonModifier), 0})
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys(buttons);
        peer.handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, inPeer, juce::ModifierKeys(buttons),
                              juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                              time);
        time += 10;
    }
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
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
    juce::Image image(juce::Image::ARGB, juce::roundToInt(static_cast<float>(component.getWidth()) * scale),
                      juce::roundToInt(static_cast<float>(component.getHeight()) * scale), true);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));
    component.paintEntireComponent(g, false);
    return image;
}
} // namespace editortest
