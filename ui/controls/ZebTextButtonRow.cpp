/*
 * Builds its buttons once, in the constructor, and then takes the size they need.
 */
#include "ui/controls/ZebTextButtonRow.h"

namespace juce
{
ZebTextButtonRow::ZebTextButtonRow()
{
    setInterceptsMouseClicks(false, true);
    for (int i = 0; i < buttonCount; ++i)
    {
        auto button = std::make_shared<ZebTextButton>(static_cast<unsigned>(i), 2u);
        button->setBounds(i * (buttonWidth + gap), topMargin, buttonWidth, buttonHeight);
        addAndMakeVisible(*button);
        children.push_back(button);
        buttons.push_back(std::move(button));
    }
    // With two buttons this comes to 166 by 40.
    setSize(buttonCount * buttonWidth + (buttonCount - 1) * gap, 2 * topMargin + buttonHeight);
}
} // namespace juce
