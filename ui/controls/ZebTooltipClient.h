#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
// The tooltip text a drawn control offers to the tooltip window. The widgets keep their text
// here and offer it only while the mouse is over them.
class ZebTooltipClient : public SettableTooltipClient
{
public:
    // The text to offer; while it is offered, the offered text follows at once.
    void setTooltipText(const String& text)
    {
        tooltipText = text;
        if (tooltipOffered)
            setTooltip(text);
    }
    const String& getTooltipText() const { return tooltipText; }

    // Offers the text to the tooltip window, or withdraws it.
    void offerTooltip(bool offer)
    {
        setTooltip(offer ? tooltipText : String());
        tooltipOffered = offer;
    }
    bool isTooltipOffered() const { return tooltipOffered; }

    bool tooltipHovered = false;

private:
    String tooltipText;
    bool tooltipOffered = false;
};
} // namespace juce
