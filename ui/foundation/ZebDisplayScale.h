#pragma once

namespace juce
{
class Component;
}

// How many physical pixels of its display one logical unit of the component covers: its width
// on the display (its own and its parents' transforms applied, times the display's scale),
// rounded up to whole pixels, over its own width. 0 for a null component, one that is not on
// screen, or one of width 0. Message thread.
float displayScaleForComponent(const juce::Component* component);
