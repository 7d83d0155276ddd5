#pragma once

#include "signals/ZebSignals.h"
#include "ui/foundation/ZebSkiaComponent.h"

#include <memory>
#include <vector>

namespace juce
{
// A drawn component that the editor updates every frame and tells about closed popup menus.
class ZebComponent : public ZebSkiaComponent
{
public:
    // Called by the editor on the component a popup menu was shown for, once it has closed,
    // whatever was chosen.
    virtual void popupMenuDismissed() {}
    // The per-frame update (message thread, every editor tick): a component with new drawing
    // state publishes it to its painter, marks its scaffold dirty and answers true.
    virtual bool updateFrame([[maybe_unused]] bool force) { return false; }

    // Passed on to the parent, so clicks on drawn parts reach the container that handles them.
    void mouseDown(const MouseEvent& event) override;
    // Clicks reach the component and its children only while it and all its ancestors are
    // enabled; then enablementSignal is emitted.
    void enablementChanged() override;

    // Emitted after every change of the component's enablement. Destroyed first, before the
    // scaffold reference and the juce component.
    ZebSignals::Signal<void()> enablementSignal;
};

// A drawn container of drawn components that it owns.
class ZebMetaComponent : public ZebComponent
{
public:
    // Lays out every juce child again, in juce's child order.
    void resized() override;
    // Updates every child (force false), also when one answers true; skipped while the container
    // is not showing unless forced. True when a child had new drawing state.
    bool updateFrame(bool force) override;

    // The owned components, in the order they were added; released before anything else of the
    // container.
    std::vector<std::shared_ptr<ZebComponent>> children;
};

// The base of the containers that are drawn with a background of their own (modal viewer, preset
// view, preset section header); no behaviour of its own.
class ZebMetaComponentWithBackground : public ZebMetaComponent
{
};

// Whether the component and all its ancestors are visible and the outermost is on the desktop:
// juce's isShowing without its question whether the window is minimised, which on X11 is a window
// property read from the server, a round trip far too dear for every control on every tick.
bool isShownInWindow(const Component& component);

// The mouse and enablement behaviour that the drawn and the juce-painted families share.
void passMouseDownToParent(Component& component, const MouseEvent& event);
void applyEffectiveEnablement(Component& component, ZebSignals::Signal<void()>& enablementSignal);
} // namespace juce
