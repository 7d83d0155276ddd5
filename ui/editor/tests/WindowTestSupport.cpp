#include "ui/editor/tests/WindowTestSupport.h"

#include "ui/foundation/tests/support/TestDisplay.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>
#include <stdexcept>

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

namespace
{
using Connection = std::unique_ptr<Display, int (*)(Display*)>;

Connection connect()
{
    Connection display(XOpenDisplay(testDisplay().c_str()), XCloseDisplay);
    if (display == nullptr)
        throw std::runtime_error("no connection to the test X server");
    return display;
}
} // namespace

void movePointer(juce::Point<int> screen)
{
    const Connection display = connect();
    XWarpPointer(display.get(), 0, DefaultRootWindow(display.get()), 0, 0, 0, 0, screen.x, screen.y);
    XSync(display.get(), False);
}

void focusWindow(juce::Component& window)
{
    const Connection display = connect();
    const auto handle = reinterpret_cast<Window>(window.getPeer()->getNativeHandle());
    // Focus goes only to a window the server shows.
    runMessagesUntil(
        [&] {
            XWindowAttributes attributes{};
            return XGetWindowAttributes(display.get(), handle, &attributes) != 0 && attributes.map_state == IsViewable;
        },
        "the window on the screen");
    XRaiseWindow(display.get(), handle);
    XSetInputFocus(display.get(), handle, RevertToParent, CurrentTime);
    XSync(display.get(), False);
    runMessagesUntil([] { return juce::Process::isForegroundProcess(); }, "the input focus in the window");
}

void clickThroughPeer(juce::Component& component, juce::Point<float> at)
{
    // The pointer itself goes there first: juce's menus follow the server's pointer position.
    movePointer(component.localPointToGlobal(at).roundToInt());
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
