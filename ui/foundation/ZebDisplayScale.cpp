/*
 * Measures a component's width in its peer's coordinates and converts it to physical pixels per
 * logical unit.
 */
#include "ui/foundation/ZebDisplayScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

float displayScaleForComponent(const juce::Component* component)
{
    if (component == nullptr || component->getWidth() == 0)
        return 0.0f;
    juce::ComponentPeer* peer = component->getPeer();
    const juce::Rectangle<int> onScreen = component->localAreaToGlobal(component->getLocalBounds());
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(onScreen, false);
    if (display == nullptr || peer == nullptr)
        return 0.0f;
    const float width = peer->getComponent().getLocalArea(component, component->getLocalBounds().toFloat()).getWidth();
    // A width of 101, untransformed at display scale 1.25, covers 126.25 pixels, rounded up to
    // 127; the result is 127 / 101, about 1.257.
    return std::ceil(width * static_cast<float>(display->scale)) / static_cast<float>(component->getWidth());
}
