#include "ui/controls/tests/WidgetTestSupport.h"

#include "ui/foundation/ZebParagraph.h"
#include "ui/foundation/ZebTextStyle.h"
#include "ui/foundation/tests/support/TestDisplay.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// The X server takes the focus only once the window is mapped, and sends nothing the message
// loop would wake for when it refuses: a posted message wakes it for the next try. False.
bool keepPolling()
{
    wakeMessageLoop();
    return false;
}

std::optional<JuceDesktop>& desktopSlot()
{
    static std::optional<JuceDesktop> desktop;
    return desktop;
}

JuceDesktop& sharedDesktop()
{
    if (!desktopSlot())
        desktopSlot().emplace();
    return *desktopSlot();
}

// juce opens its X connection with the first thing that needs one (a widget's mouse cursor, made
// before its window) and never again, and it reads the server's events only when its message loop
// existed at that moment: a connection opened earlier is never watched, and no key, focus or
// clipboard request from the server reaches juce. So the server and juce's GUI start before any
// test makes a widget, and the GUI ends after the last test, before the program's statics that
// juce's shutdown still reaches are destroyed.
class DesktopBeforeTests : public ::testing::Environment
{
public:
    void SetUp() override { sharedDesktop(); }
    void TearDown() override { desktopSlot().reset(); }
};

[[maybe_unused]] ::testing::Environment* const desktopBeforeTests = ::testing::AddGlobalTestEnvironment(
    new DesktopBeforeTests);
} // namespace

WidgetWindow::WidgetWindow(juce::Component& widget, int width, int height) : desktop(sharedDesktop())
{
    window.setWantsKeyboardFocus(true);
    window.setBounds(0, 0, width + 20, height + 20);
    window.addAndMakeVisible(widget);
    widget.setBounds(10, 10, width, height);
    window.addToDesktop(0);
    window.setVisible(true);
    runMessagesUntil([this] { return window.isShowing() && window.getPeer() != nullptr; }, "the window to show");
}

WidgetWindow::~WidgetWindow()
{
    window.removeFromDesktop();
}

void WidgetWindow::focus(juce::Component& widget)
{
    runMessagesUntil(
        [&widget] {
            widget.grabKeyboardFocus();
            return widget.hasKeyboardFocus(false) || keepPolling();
        },
        "the widget's keyboard focus");
}

void WidgetWindow::unfocus(juce::Component& widget)
{
    runMessagesUntil(
        [this, &widget] {
            window.grabKeyboardFocus();
            return !widget.hasKeyboardFocus(false) || keepPolling();
        },
        "the widget to lose the keyboard focus");
}

RGBAImage WidgetWindow::composite()
{
    // The window's frame tick first: the widgets hand their new state to their painters.
    for (juce::Component* child : window.getChildren())
        if (auto* drawn = dynamic_cast<juce::ZebComponent*>(child))
            drawn->updateFrame(false);
    return softwareFrame(publishTree(window), window.getWidth(), window.getHeight());
}

juce::MouseEvent WidgetWindow::mouse(juce::Component& target, juce::Point<float> at, int modifiers, int clicks) const
{
    const juce::Time now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(modifiers),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &target, &target, now, at, now, clicks, false);
}

void WidgetWindow::click(juce::Point<float> at, int modifiers, int button, bool sameBurst)
{
    juce::ComponentPeer& peer = *window.getPeer();
    time += sameBurst ? 50 : 2000;
    const auto send = [&](int flags) {
        // juce takes the keyboard modifiers of mouse events from here, as the X peer sets them.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys(flags);
        peer.handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys(flags),
                              juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                              time);
    };
    send(modifiers);
    send(modifiers | button);
    time += 10;
    send(modifiers);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
}

float textWidth(const juce::String& text)
{
    juce::ZebParagraph paragraph;
    paragraph.reset(false);
    paragraph.addText(text.toStdString(), juce::ZebTextStyle(1, 0xffffffff, 0, 0xff111111, 0, 14.5f));
    paragraph.layout(10000);
    return paragraph.paragraph->getLongestLine();
}
