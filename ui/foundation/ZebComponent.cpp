/*
 * Passes events and per-frame work through the tree of drawn components. Clicks climb to the
 * parent, an enablement change sets click interception before the signal goes out, and a container
 * hands layout and frame updates down to its children. Layout walks juce's child list, while frame
 * updates walk the owned list.
 */
#include "ui/foundation/ZebComponent.h"

namespace juce
{
void ZebComponent::mouseDown(const MouseEvent& event)
{
    passMouseDownToParent(*this, event);
}

void ZebComponent::enablementChanged()
{
    applyEffectiveEnablement(*this, enablementSignal);
}

void ZebMetaComponent::resized()
{
    for (Component* child : getChildren())
        child->resized();
}

bool ZebMetaComponent::updateFrame(bool force)
{
    if (!isShownInWindow(*this) && !force)
        return false;
    bool updated = false;
    // The call stands left of ||, so short-circuiting cannot skip later children once one has
    // answered true.
    for (const auto& child : children)
        updated = child->updateFrame(false) || updated;
    return updated;
}

bool isShownInWindow(const Component& component)
{
    for (const Component* shown = &component;; shown = shown->getParentComponent())
    {
        if (!shown->isVisible())
            return false;
        if (shown->getParentComponent() == nullptr)
            return shown->isOnDesktop();
    }
}

void passMouseDownToParent(Component& component, const MouseEvent& event)
{
    if (Component* parent = component.getParentComponent())
        parent->mouseDown(event);
}

void applyEffectiveEnablement(Component& component, ZebSignals::Signal<void()>& enablementSignal)
{
    // juce's isEnabled is false as soon as the component or an ancestor is disabled.
    const bool enabled = component.isEnabled();
    component.setInterceptsMouseClicks(enabled, enabled);
    enablementSignal.emit();
}
} // namespace juce
