#include "ui/editor/ZebClickFocus.h"

#include "ui/editor/ZebXEventQueue.h"

namespace juce
{
namespace
{
// Whether a click on the component gives it the keyboard focus (juce's rule for a component that
// takes the focus itself).
bool takesFocusOnClick(const Component& component)
{
    return component.getMouseClickGrabsKeyboardFocus() && component.getWantsKeyboardFocus() && component.isEnabled() &&
           component.isShowing();
}
} // namespace

ZebClickFocus::ZebClickFocus(Component& window_, std::function<void(Component*)> chosen_)
    : window(window_), chosen(std::move(chosen_))
{
}

Component* ZebClickFocus::focusedIn(Component& window)
{
    Component* focused = Component::getCurrentlyFocusedComponent();
    return focused != nullptr && (focused == &window || window.isParentOf(focused)) ? focused : nullptr;
}

void ZebClickFocus::mouseDown(const MouseEvent& event)
{
    ComponentPeer* peer = window.getPeer();
    if (peer == nullptr)
        return;
    // Keys then come to the window even in a host that keeps the X focus on its own window.
    if (!peer->isFocused())
        peer->grabFocus();
    Component* clicked = event.originalComponent;
    Component* focused = focusedIn(window);
    if (focused == nullptr && clicked != nullptr && takesFocusOnClick(*clicked))
    {
        clicked->grabKeyboardFocus();
        // The X server refused the focus: the click still picks the component.
        focused = focusedIn(window) != nullptr ? focusedIn(window) : clicked;
    }
    // A click that gave no component of the window the focus leaves the choice as it was.
    if (focused == nullptr)
        return;
    // The window's focus event comes after the click: juce is to give the focus back to the
    // click's component then, as if the window had lost the focus with it.
    if (focusedIn(window) == focused && focusInQueued(*peer))
    {
        peer->handleFocusLoss();
        peer->handleFocusGain();
    }
    chosen(focused);
}
} // namespace juce
