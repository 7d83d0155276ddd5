#include "tools/window/ZebMenuChecks.h"

#include "ui/foundation/tests/support/TestDisplay.h"
#include "ui/foundation/tests/support/XClipboard.h"
#include "ui/foundation/tests/support/XHostWindow.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <stdexcept>

bool popupMenuOpen()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0;
}

namespace
{
// Whether the X input focus is on the host's window or on juce's window in it.
bool hostHoldsTheFocus(ZebWindowCheckContext& check, const XHostWindow& host)
{
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(check.input.display, &focus, &revert);
    const juce::ComponentPeer* peer = check.host.getWindow().getPeer();
    return focus == host.handle() || (peer != nullptr && focus == reinterpret_cast<::Window>(peer->getNativeHandle()));
}

// A click opens a menu of the window. Embedded in a host's window, the click lands once the
// window manager has given that window the focus back after a menu closed: a window manager
// focusing it on the click itself takes the focus from juce's window just after the menu opened,
// and juce closes a menu whose application lost the focus.
void clickForMenu(ZebWindowCheckContext& check, juce::Point<float> at, int button)
{
    awaitHostFocus(check);
    check.input.click(check.onScreen(at), button);
}
} // namespace

void awaitHostFocus(ZebWindowCheckContext& check)
{
    if (const XHostWindow* host = check.host.getHostWindow())
        check.waitUntil([&] { return hostHoldsTheFocus(check, *host); }, "the host's window to hold the focus");
}

void awaitMenu(ZebWindowCheckContext& check, bool open)
{
    check.waitUntil([open] { return popupMenuOpen() == open; }, open ? "a menu to open" : "the menu to close");
}

void chooseFromMenu(ZebWindowCheckContext& check, juce::Point<float> at, int button, std::initializer_list<KeySym> keys,
                    const std::string& step)
{
    // A menu opens under the pointer, and juce highlights the row under a resting pointer (and
    // opens its submenu): the pointer goes where no window is before juce has even read the
    // click, and the keys alone choose.
    clickForMenu(check, at, button);
    check.input.moveTo(juce::Desktop::getInstance().getDisplays().getTotalBounds(false).getBottomRight() -
                       juce::Point<int>{1, 1});
    awaitMenu(check, true);
    // One key at a time: a key that opens a submenu is handled before the next one is read.
    for (const KeySym key : keys)
    {
        check.input.tap(key);
        check.handled();
    }
    if (!step.empty())
        menuScreenshot(check, step);
    check.input.tap(XK_Return);
    awaitMenu(check, false);
}

namespace
{
// The showing row of an open menu whose text is the one given (as juce tells assistive
// technology), or null.
juce::Component* findMenuRow(juce::Component& parent, const juce::String& text)
{
    for (juce::Component* child : parent.getChildren())
    {
        if (const juce::AccessibilityHandler* handler = child->getAccessibilityHandler();
            handler != nullptr && child->isShowing() && handler->getTitle() == text)
            return child;
        if (juce::Component* row = findMenuRow(*child, text))
            return row;
    }
    return nullptr;
}

juce::Component* findMenuRow(const juce::String& text)
{
    juce::Desktop& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (juce::Component* row = findMenuRow(*desktop.getComponent(i), text))
            return row;
    return nullptr;
}
} // namespace

juce::Rectangle<int> chooseFromMenu(ZebWindowCheckContext& check, juce::Point<float> at,
                                    std::initializer_list<const char*> path, const std::string& step, int button)
{
    clickForMenu(check, at, button);
    awaitMenu(check, true);
    juce::Point<int> centre;
    for (const char* text : path)
    {
        check.waitUntil(
            [&] {
                const juce::Component* row = findMenuRow(juce::String::fromUTF8(text));
                if (row != nullptr)
                    centre = row->getScreenBounds().getCentre();
                return row != nullptr;
            },
            std::string("the menu entry \"") + text + "\"");
        check.input.moveTo(centre);
    }
    if (!step.empty())
        menuScreenshot(check, step);
    // juce takes no choice from a button released within 250 ms of a menu's opening.
    check.letTimePass(std::chrono::milliseconds(300));
    const juce::Rectangle<int> covered = openMenusArea(check);
    check.input.click(centre);
    awaitMenu(check, false);
    return covered;
}

juce::Rectangle<int> openMenusArea(ZebWindowCheckContext& check)
{
    juce::Desktop& desktop = juce::Desktop::getInstance();
    juce::Rectangle<int> area;
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (juce::Component* window = desktop.getComponent(i); window->isShowing() && window != &check.host.getWindow())
            area = area.isEmpty() ? window->getScreenBounds() : area.getUnion(window->getScreenBounds());
    return area;
}

void menuScreenshot(ZebWindowCheckContext& check, const std::string& step)
{
    // Menus are windows of their own, so the window's pixels do not show them.
    check.handled();
    juce::Desktop& desktop = juce::Desktop::getInstance();
    juce::Rectangle<int> area = check.editor().getScreenBounds();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (juce::Component* window = desktop.getComponent(i); window->isShowing())
        {
            area = area.getUnion(window->getScreenBounds());
            if (juce::ComponentPeer* peer = window->getPeer())
                peer->performAnyPendingRepaintsNow();
        }
    check.handled();
    area = area.getIntersection(desktop.getDisplays().getTotalBounds(false));
    saveTestImage(grabScreen(area.getX(), area.getY(), area.getWidth(), area.getHeight()), step);
}

juce::String awaitClipboardChange(ZebWindowCheckContext& check, const juce::String& before)
{
    juce::String text = before;
    check.waitUntil(
        [&] {
            try
            {
                text = readClipboard();
            }
            catch (const std::runtime_error&)
            {
                // Nobody owns the clipboard yet.
            }
            return text != before;
        },
        "the clipboard to change from \"" + before.toStdString() + "\"");
    return text;
}
