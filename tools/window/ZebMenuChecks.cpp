#include "tools/window/ZebMenuChecks.h"

#include "ui/foundation/tests/support/TestDisplay.h"
#include "ui/foundation/tests/support/XClipboard.h"

#include <X11/keysym.h>

#include <stdexcept>

bool popupMenuOpen()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0;
}

void awaitMenu(ZebWindowCheckContext& check, bool open)
{
    check.waitUntil([open] { return popupMenuOpen() == open; }, open ? "a menu to open" : "the menu to close");
}

void chooseFromMenu(ZebWindowCheckContext& check, juce::Point<float> at, int button, std::initializer_list<KeySym> keys,
                    const std::string& step)
{
    check.input.click(check.onScreen(at), button);
    awaitMenu(check, true);
    // A menu opens under the pointer, and juce highlights the row under a resting pointer (and
    // opens its submenu): the pointer goes where no window is, and the keys alone choose.
    check.input.moveTo(juce::Desktop::getInstance().getDisplays().getTotalBounds(false).getBottomRight() -
                       juce::Point<int>{1, 1});
    check.handled();
    for (const KeySym key : keys)
        check.input.tap(key);
    if (!step.empty())
        menuScreenshot(check, step);
    check.input.tap(XK_Return);
    awaitMenu(check, false);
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
