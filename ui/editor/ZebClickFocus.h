#pragma once

// A click in the window picks the component it gives the keyboard focus, whether or not the host
// handed the window X's input focus. juce gives a component the focus only while its window holds
// the X focus, and when it handles the window's taking the X focus in, it gives the focus back to
// the component that had it when the window last lost it. A window manager that focuses the
// host's window on every click (openbox) takes the X focus away just before the click reaches the
// plug-in's window, and a popup menu holds it while it is open: juce then handled the click's
// focus first and the window's focus event after it, and the focus went back to an older
// component. This listener hears every click in the window after juce and the clicked component
// handled it, asks for the X focus when the window lacks it, as an embedded X window does, and
// makes the click's component the one juce gives the focus back to. In double-click entry mode a
// single click on another parameter's control than the focused one picks none, also after the
// window's focus event, on which juce would give the focus back. Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace juce
{
class ZebClickFocus : public MouseListener, private FocusChangeListener
{
public:
    // `chosen` hears the component a click gave the keyboard focus, null when it picked none.
    ZebClickFocus(Component& window, std::function<void(Component*)> chosen);
    ~ZebClickFocus() override;
    ZebClickFocus(const ZebClickFocus&) = delete;
    ZebClickFocus& operator=(const ZebClickFocus&) = delete;

    void mouseDown(const MouseEvent& event) override;

    // The component of the window that holds juce's keyboard focus; null for none.
    static Component* focusedIn(Component& window);

    // Double-click entry mode: a single click gives a control no keyboard focus.
    bool doubleClickEntry = false;

private:
    void pickNone(ComponentPeer& peer, Component& clicked);
    void globalFocusChanged(Component* focused) override;

    Component& window;
    const std::function<void(Component*)> chosen;
    // What juce is to give the focus back to on the window's coming focus event, after a click
    // that picked none: it gives the focus away again.
    Component::SafePointer<Component> refused;
};
} // namespace juce
