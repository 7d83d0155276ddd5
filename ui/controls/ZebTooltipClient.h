#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
// The tooltip text a drawn control offers to the tooltip window.
class ZebTooltipClient : public SettableTooltipClient
{
};
} // namespace juce
