#include "ui/editor/ZebClickFocus.h"

#include "ui/controls/ZebControl.h"
#include "ui/controls/ZebFocusRing.h"
#include "ui/editor/ZebXEventQueue.h"

namespace juce
{
namespace
{
// Whether a click on the component gives it the keyboard focus (juce's rule for a component that
// takes the focus itself, and a control's for a double click).
bool takesFocusOnClick(const Component& component, const MouseEvent& event)
{
    const auto* control = dynamic_cast<const ZebControl*>(&component);
    const bool taken = component.getMouseClickGrabsKeyboardFocus() ||
                       (event.getNumberOfClicks() == 2 && control != nullptr && control->doubleClickTakesFocus());
    return taken && component.getWantsKeyboardFocus() && component.isEnabled() && component.isShowing();
}
} // namespace

ZebClickFocus::ZebClickFocus(Component& window_, std::function<void(Component*)> chosen_)
    : window(window_), chosen(std::move(chosen_))
{
    Desktop::getInstance().addFocusChangeListener(this);
}

ZebClickFocus::~ZebClickFocus()
{
    Desktop::getInstance().removeFocusChangeListener(this);
}

void ZebClickFocus::pickNone(ComponentPeer& peer, Component& clicked)
{
    auto* control = dynamic_cast<Component*>(dynamic_cast<ZebFocusRing*>(&clicked));
    if (control == nullptr)
        control = dynamic_cast<Component*>(clicked.findParentComponentOfClass<ZebFocusRing>());
    // On the window's coming focus event juce gives the focus back to the component that had it
    // when the window lost the X focus; a click on that one keeps it, as while the window has it.
    const bool focusComesBack = !peer.isFocused() || focusInQueued(peer);
    Component* restored = focusComesBack ? peer.getLastFocusedSubcomponent() : nullptr;
    if (control == nullptr || restored == control)
        return;
    if (restored != nullptr && restored != &peer.getComponent() && restored->getWantsKeyboardFocus())
        refused = restored;
    chosen(nullptr);
}

void ZebClickFocus::globalFocusChanged(Component* focused)
{
    if (focused == nullptr || focused != refused.getComponent())
        return;
    refused = nullptr;
    focused->giveAwayKeyboardFocus();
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
    refused = nullptr;
    Component* clicked = event.originalComponent;
    Component* focused = focusedIn(window);
    if (focused == nullptr && clicked != nullptr && takesFocusOnClick(*clicked, event))
    {
        clicked->grabKeyboardFocus();
        // The X server refused the focus: the click still picks the component.
        focused = focusedIn(window) != nullptr ? focusedIn(window) : clicked;
    }
    // A click that gave no component of the window the focus leaves the choice as it was, but for
    // a single click on a parameter's control in double-click entry mode.
    if (focused == nullptr)
    {
        if (doubleClickEntry && event.getNumberOfClicks() == 1 && clicked != nullptr)
            pickNone(*peer, *clicked);
        return;
    }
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
